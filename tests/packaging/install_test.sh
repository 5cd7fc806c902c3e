#!/usr/bin/env bash
# install_test.sh BUILD_DIR: after scripts/run has built into BUILD_DIR, `cmake --install` puts
# every file of the package under a prefix of the user's, and the caches the README says to
# refresh then open checksum lists with VELK.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
status=0
VELK_BUILD_DIR=$build "$here/../../scripts/run" --cli --version >/dev/null || { echo "FAIL: scripts/run"; exit 1; }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install stopped"; status=1; }
while read -r file; do
  [ -f "$prefix/$file" ] || { echo "FAIL: the install lacks $file"; status=1; }
done < <(grep -v '^#' "$here/installed_files")

XDG_DATA_DIRS=$prefix/share update-mime-database "$prefix/share/mime"
grep -qix '[0-9]*:text/x-velk-checksum-list:sha256sums' "$prefix/share/mime/globs2" ||
  { echo "FAIL: update-mime-database gives SHA256SUMS no checksum-list type"; status=1; }
update-desktop-database "$prefix/share/applications"
grep -qx 'text/x-velk-checksum-list=app.velk.Velk.desktop;' "$prefix/share/applications/mimeinfo.cache" ||
  { echo "FAIL: update-desktop-database opens checksum lists with no VELK"; status=1; }
[ $status -eq 0 ] && echo "cmake --install after scripts/run puts every file in place"
exit $status
