# bash completion for velk-cli

# The files a checksum list can be named as, for -c: the SUMS names in any letter case (also
# with .txt) and the list extensions.
_velk_cli_list_files() {
  local -a lists=()
  local file base
  _filedir
  for file in "${COMPREPLY[@]}"; do
    base=${file##*/}
    base=${base,,}
    case $base in
      md5sums | sha1sums | sha224sums | sha256sums | sha384sums | sha512sums | b2sums | b3sums | \
        md5sums.txt | sha1sums.txt | sha224sums.txt | sha256sums.txt | sha384sums.txt | \
        sha512sums.txt | b2sums.txt | b3sums.txt | \
        *.md5 | *.sha1 | *.sha | *.sha224 | *.sha256 | *.sha384 | *.sha512 | *.sha3 | *.blake3 | \
        *.bk3 | *.xxh32 | *.xxh64 | *.xxh3)
        lists+=("$file")
        ;;
      *) [[ -d $file ]] && lists+=("$file") ;;
    esac
  done
  # Lists and folders when there are lists; otherwise every file, as a list may have any name.
  local listed=0
  for file in "${lists[@]}"; do
    [[ -d $file ]] || listed=1
  done
  ((listed)) && COMPREPLY=("${lists[@]}")
}

# The long options that take a value, as "--option=": those the help shows with one
# ("--algorithm NAME").
_velk_cli_valued_options() {
  "$1" --help 2>/dev/null | sed -n 's/^ *\(-[^ ,]*, \)\{0,1\}\(--[a-z-]*\) [A-Z][A-Z]*.*/\2=/p'
}

_velk_cli() {
  local cur prev words cword split
  # -s: "--algorithm=sh" completes as "--algorithm sh" would.
  _init_completion -s || return

  case $prev in
    -a | --algorithm)
      # The spellings come from the program itself: the catalogue's names, the tools' (sha256,
      # b3, xxh3), so a new algorithm or spelling needs no edit here. -a takes them in any
      # letter case, so they are matched so too.
      local name lower=${cur,,}
      COMPREPLY=()
      while IFS= read -r name; do
        [[ ${name,,} == "$lower"* ]] && COMPREPLY+=("$name")
      done < <("${words[0]}" --list-algorithm-spellings 2>/dev/null)
      return
      ;;
    -e | --encoding)
      COMPREPLY=($(compgen -W 'hex base32 base64 base64url' -- "${cur,,}"))
      return
      ;;
    --format)
      COMPREPLY=($(compgen -W 'gnu velk' -- "${cur,,}"))
      return
      ;;
    --csv)
      # --csv takes its form only as "--csv=FORM": "--csv " is followed by a path.
      if $split; then
        COMPREPLY=($(compgen -W 'excel plain' -- "${cur,,}"))
        return
      fi
      ;;
    -j | --jobs)
      return
      ;;
    # --signed-by takes a fingerprint or a signify or minisign key file.
    -o | --output | --signature | --signed-by)
      _filedir
      return
      ;;
    --sign)
      return
      ;;
    --audit-dir)
      _filedir -d
      return
      ;;
  esac
  # A value of an option no case above knows: nothing to offer.
  $split && return

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '$( (_parse_help "${words[0]}"; _velk_cli_valued_options "${words[0]}") | sort -u)' -- "$cur"))
    # "--algorithm=" waits for its value on the same word.
    [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace
    return
  fi

  local word
  for word in "${words[@]:1:cword-1}"; do
    [[ $word == -- ]] && break
    if [[ $word == -c || $word == --check || $word == --update ]]; then
      _velk_cli_list_files
      return
    fi
  done
  _filedir
} &&
  complete -F _velk_cli velk-cli
