#!/usr/bin/env bash
# manual_test.sh PROGRAM MANUAL.1.gz: man renders the page without a warning, with the sections a
# reader looks for and every option PROGRAM's --help names.
set -uo pipefail
program=$1
page=$2
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
text=$(MANWIDTH=100 MAN_KEEP_FORMATTING= man --warnings -l "$page" 2>"$errors" | col -b)
status=0
if [ -s "$errors" ]; then
  echo "FAIL: man warns about $page:"; cat "$errors"; status=1
fi
for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" ENVIRONMENT FILES EXAMPLES "SEE ALSO"; do
  grep -qx "$section" <<<"$text" || { echo "FAIL: $page has no section $section"; status=1; }
done
for option in $("$program" --help | grep -oE -- '(^|[ ,])--?[a-z][a-z-]+' | tr -d ' ,' | sort -u); do
  grep -qe "$option\\b" <<<"$text" || { echo "FAIL: $page does not name $option"; status=1; }
done
for tool in 'sha256sum(1)' 'b3sum(1)' 'rhash(1)'; do
  grep -qF "$tool" <<<"$text" || { echo "FAIL: $page does not refer to $tool"; status=1; }
done
[ $status -eq 0 ] && echo "$page renders with every section"
exit $status
