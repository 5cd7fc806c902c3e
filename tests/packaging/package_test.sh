#!/usr/bin/env bash
# package_test.sh PACKAGE.deb: the package holds every file a desktop and the shells look for,
# names the Debian sources compiled into it at the versions installed, and lintian --pedantic
# finds neither an error nor a warning in it.
set -uo pipefail
deb=$1
status=0
files=$(dpkg -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
expected=(
  /usr/bin/velk /usr/bin/velk-cli
  /usr/share/applications/app.velk.Velk.desktop
  /usr/share/metainfo/app.velk.Velk.metainfo.xml
  /usr/share/mime/packages/app.velk.Velk.xml
  /usr/share/icons/hicolor/scalable/apps/app.velk.Velk.svg
  /usr/share/kio/servicemenus/app.velk.Velk.hash.desktop
  /usr/share/kio/servicemenus/app.velk.Velk.verify.desktop
  /usr/share/man/man1/velk.1.gz /usr/share/man/man1/velk-cli.1.gz
  /usr/share/bash-completion/completions/velk-cli
  /usr/share/zsh/vendor-completions/_velk-cli
  /usr/share/fish/vendor_completions.d/velk-cli.fish
  /usr/share/doc/velk/copyright
)
for size in 16 22 24 32 48 64 128 256 512; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/app.velk.Velk.png")
done
for file in "${expected[@]}"; do
  grep -qxF "$file" <<<"$files" || { echo "FAIL: $deb lacks $file"; status=1; }
done
control=$(dpkg-deb --field "$deb")
grep -q '^Depends:.*libqt6core6' <<<"$control" || { echo "FAIL: no library dependencies"; status=1; }
# The BLAKE3 C sources and xxHash's header are compiled in from these packages.
built_using=$(grep '^Built-Using:' <<<"$control")
for package in librust-blake3-dev libxxhash-dev; do
  source=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' "$package")
  grep -qF "$source" <<<"$built_using" || { echo "FAIL: Built-Using does not name $source"; status=1; }
done
verdict=$(lintian --pedantic "$deb" 2>/dev/null)
if grep -q '^[EW]:' <<<"$verdict"; then
  echo "FAIL: lintian finds errors or warnings:"; grep '^[EW]:' <<<"$verdict"; status=1
fi
[ -z "$verdict" ] || { echo "lintian says:"; echo "$verdict"; }
[ $status -eq 0 ] && echo "$deb holds every file, and lintian finds no error or warning"
exit $status
