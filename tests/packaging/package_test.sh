#!/usr/bin/env bash
# package_test.sh PACKAGE.deb: the package holds every file a desktop and the shells look for,
# names the Debian sources compiled into it at the versions installed, and lintian --pedantic
# finds neither an error nor a warning in it.
set -uo pipefail
deb=$1
status=0
files=$(dpkg -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
while read -r file; do
  grep -qxF "/usr/$file" <<<"$files" || { echo "FAIL: $deb lacks /usr/$file"; status=1; }
done < <(grep -v '^#' "$(dirname "$0")/installed_files")
control=$(dpkg-deb --field "$deb")
grep -q '^Depends:.*libqt6core6' <<<"$control" || { echo "FAIL: no library dependencies"; status=1; }
# libcrypto checks signify's and minisign's signatures: the package must pull it in.
grep -q '^Depends:.*libssl3' <<<"$control" || { echo "FAIL: Depends does not name libssl3"; status=1; }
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
