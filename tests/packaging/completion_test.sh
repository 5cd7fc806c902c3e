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

# The spellings -a takes, as the program lists them for the completions: the catalogue's names
# and the tools'.
spellings=$("$velk_cli" --list-algorithm-spellings)
blake=$(grep -i '^bl' <<<"$spellings")
grep -qx 'BLAKE3' <<<"$blake" && grep -qx 'blake2b512' <<<"$blake" ||
  fail "velk-cli --list-algorithm-spellings lacks BLAKE3 or blake2b512"
expect "-a bl: the BLAKE spellings in any letter case" "$blake" "$(bash_complete 'velk-cli -a bl')"
expect "--algorithm BLA: the spellings after the long option" "$blake" "$(bash_complete 'velk-cli --algorithm BLA')"
expect "-a sha2: the tools' spellings" $'sha224\nsha256' "$(bash_complete 'velk-cli -a sha2')"
expect "-a xxh1: the tool's name" $'xxh128' "$(bash_complete 'velk-cli -a xxh1')"
expect "-a b: the tools' short names too" "$(grep -i '^b' <<<"$spellings")" "$(bash_complete 'velk-cli -a b')"
grep -qx b3 <<<"$(bash_complete 'velk-cli -a b')" || fail "-a b does not offer b3"
# The values after "--option=", as after "--option ".
expect "--algorithm=sha2: the spellings" $'sha224\nsha256' "$(bash_complete 'velk-cli --algorithm=sha2')"
expect "--encoding=base6: the Base64 encodings" $'base64\nbase64url' "$(bash_complete 'velk-cli --encoding=base6')"
expect "--format=: the forms" $'gnu\nvelk' "$(bash_complete 'velk-cli --format=')"
expect "--csv=: the forms" $'excel\nplain' "$(bash_complete 'velk-cli --csv=')"
expect "--alg: the option in both forms" $'--algorithm\n--algorithm=' "$(bash_complete 'velk-cli --alg')"
expect "--lowercase=: no value to offer" "" "$(bash_complete 'velk-cli --lowercase=')"
expect "-e: the encodings" $'hex\nbase32\nbase64\nbase64url' "$(bash_complete 'velk-cli -e ')"
expect "-e base6: the Base64 encodings" $'base64\nbase64url' "$(bash_complete 'velk-cli -e base6')"
options=$(bash_complete 'velk-cli --')
for option in --algorithm --encoding --gnu --check --ignore-missing --audit --audit-dir= --update --prune --list-algorithms --help; do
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
expect "--update: the lists" $'SHA256SUMS\nb3sums.txt\nphotos.sha256\nsub' "$(bash_complete 'velk-cli --update ')"
mkdir nolists && touch nolists/a.iso
expect "--audit-dir: the folders alone" $'nolists\nsub' "$(bash_complete 'velk-cli -c SHA256SUMS --audit --audit-dir ')"
expect "-c where no list is: every file" $'nolists/a.iso' "$(bash_complete 'velk-cli -c nolists/')"

fish_complete() { fish -c "source $completions/velk-cli.fish; complete -C '$1'" | cut -f1; }
expect "fish -a bl: the BLAKE spellings" "$blake" "$(fish_complete 'velk-cli -a bl')"
expect "fish -a sha2: the tools' spellings" $'sha224\nsha256' "$(fish_complete 'velk-cli -a sha2')"
expect "fish --algorithm=xxh1: the tool's name" '--algorithm=xxh128' "$(fish_complete 'velk-cli --algorithm=xxh1')"
# In this order, as given: the lists, then the folders, and no other file.
lists_first=$(fish_complete 'velk-cli -c ')
[ "$lists_first" = $'SHA256SUMS\nb3sums.txt\nphotos.sha256\nnolists/\nsub/' ] ||
  fail "fish -c: the lists first, then the folders; got: $(tr '\n' ' ' <<<"$lists_first")"
expect "fish -c where no list is: every file" 'nolists/a.iso' "$(fish_complete 'velk-cli -c nolists/')"
expect "fish -e: the encodings" $'hex\nbase32\nbase64\nbase64url' "$(fish_complete 'velk-cli -e ')"
expect "fish --format: the forms" $'gnu\nvelk' "$(fish_complete 'velk-cli --format ')"
zsh -n "$completions/_velk-cli" || fail "the zsh completion does not parse"

[ $failures -eq 0 ] && echo "all completions as expected"
exit $((failures > 0))
