#!/usr/bin/env bash
# completion_test.sh VELK_CLI COMPLETIONS_FOLDER: runs the bash completion function on partial
# command lines and fish's completer on some of the same, and checks what they offer.
set -uo pipefail
velk_cli=$(realpath "$1")
completions=$(cd "$2" && pwd)
PATH=$(dirname "$velk_cli"):$PATH
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# expect NAME EXPECTED ACTUAL: both as lines, compared as sorted sets.
expect() {
  if [ "$(sort <<<"$2")" != "$(sort <<<"$3")" ]; then
    fail "$1"; echo "  expected: $(tr '\n' ' ' <<<"$2")"; echo "  got:      $(tr '\n' ' ' <<<"$3")"
  fi
}

source /usr/share/bash-completion/bash_completion
source "$completions/velk-cli.bash"
# bash_complete LINE: what Tab offers at the end of LINE, one a line.
bash_complete() {
  COMP_LINE=$1
  COMP_POINT=${#1}
  read -ra COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _velk_cli velk-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}"
}

blake=$("$velk_cli" --list-algorithms | grep '^BLAKE')
[ -n "$blake" ] || fail "velk-cli --list-algorithms names no BLAKE algorithm"
expect "-a bl: the BLAKE names in any letter case" "$blake" "$(bash_complete 'velk-cli -a bl')"
expect "--algorithm BLA: the names after the long option" "$blake" "$(bash_complete 'velk-cli --algorithm BLA')"
expect "-e: the encodings" $'hex\nbase32\nbase64\nbase64url' "$(bash_complete 'velk-cli -e ')"
expect "-e base6: the Base64 encodings" $'base64\nbase64url' "$(bash_complete 'velk-cli -e base6')"
options=$(bash_complete 'velk-cli --')
for option in --algorithm --encoding --gnu --check --ignore-missing --list-algorithms --help; do
  grep -qx -- "$option" <<<"$options" || fail "-- does not offer $option"
done
[ "$(sort <<<"$options")" = "$(sort -u <<<"$options")" ] || fail "-- offers an option twice"
expect "-j: no file names for a number" "" "$(bash_complete 'velk-cli -j ')"
expect "--format: the forms" $'gnu\nvelk' "$(bash_complete 'velk-cli --format ')"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch SHA256SUMS b3sums.txt photos.sha256 notes.txt
mkdir sub
expect "-c: the lists and folders" $'SHA256SUMS\nb3sums.txt\nphotos.sha256\nsub' "$(bash_complete 'velk-cli -c ')"
expect "-c after an option: still the lists" $'SHA256SUMS\nb3sums.txt\nphotos.sha256\nsub' \
  "$(bash_complete 'velk-cli -c --quiet ')"
expect "paths: every file" $'SHA256SUMS\nb3sums.txt\nphotos.sha256\nnotes.txt\nsub' "$(bash_complete 'velk-cli ')"
mkdir nolists && touch nolists/a.iso
expect "-c where no list is: every file" $'nolists/a.iso' "$(bash_complete 'velk-cli -c nolists/')"

fish_complete() { fish -c "source $completions/velk-cli.fish; complete -C '$1'" | cut -f1; }
expect "fish -a bl: the BLAKE names" "$blake" "$(fish_complete 'velk-cli -a bl')"
expect "fish -e: the encodings" $'hex\nbase32\nbase64\nbase64url' "$(fish_complete 'velk-cli -e ')"
expect "fish --format: the forms" $'gnu\nvelk' "$(fish_complete 'velk-cli --format ')"
zsh -n "$completions/_velk-cli" || fail "the zsh completion does not parse"

[ $failures -eq 0 ] && echo "all completions as expected"
exit $((failures > 0))
