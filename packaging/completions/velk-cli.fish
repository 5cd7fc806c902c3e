# fish completion for velk-cli

# True when the command line so far holds -c, --check or --update: the paths are then checksum lists.
function __velk_cli_checking
    for word in (commandline -opc)[2..-1]
        test "$word" = -- && return 1
        contains -- $word -c --check --update && return 0
    end
    return 1
end

# Checksum lists (the SUMS names in any letter case, also with .txt, and the list extensions)
# first, then folders, below the path typed so far; every path when no list is there, as a list
# may have any name.
function __velk_cli_lists
    set -l token (commandline -ct)
    # Each path without the description after its tab, which the patterns would not match.
    set -l paths (__fish_complete_path $token | string replace -r -- '\t.*' '')
    set -l lists
    set -l folders
    for file in $paths
        set -l base (string lower -- (basename -- $file))
        if string match -qr -- '/$' $file
            set -a folders $file
        else if string match -qr -- '^(md5|sha1|sha224|sha256|sha384|sha512|b2|b3)sums(\.txt)?$' $base
            or string match -qr -- '\.(md5|sha1|sha|sha224|sha256|sha384|sha512|sha3|blake3|bk3|xxh32|xxh64|xxh3)$' $base
            set -a lists $file
        end
    end
    if set -q lists[1]
        printf '%s\n' $lists $folders
    else
        printf '%s\n' $paths
    end
end

# The spellings -a takes, from the program itself: the catalogue's names and the tools' (sha256,
# b3, xxh3).
complete -c velk-cli -s a -l algorithm -x -d 'Algorithm (default SHA-256)' \
    -a '(velk-cli --list-algorithm-spellings 2>/dev/null)'
complete -c velk-cli -s e -l encoding -x -d 'Digest encoding' -a 'hex base32 base64 base64url'
complete -c velk-cli -l lowercase -d 'Hex and Base32 digests in lower case (--format velk)'
complete -c velk-cli -l format -x -d 'Form of the lines (default gnu)' -a 'gnu velk'
complete -c velk-cli -l gnu -d 'Write lines as sha256sum and b3sum do (--format gnu)'
complete -c velk-cli -s j -l jobs -x -d 'Number of worker threads'
complete -c velk-cli -s o -l output -r -F -d 'Write a checksum list to FILE'
complete -c velk-cli -l csv -d 'Write a CSV table (--csv=excel or --csv=plain)'
complete -c velk-cli -s c -l check -d 'Verify the files the checksum lists name (standard input without one)'
complete -c velk-cli -l ignore-missing -d 'With -c, skip files that do not exist'
complete -c velk-cli -l quiet -d 'With -c, no line for a file that verified'
complete -c velk-cli -l status -d 'With -c, nothing on standard output'
complete -c velk-cli -l strict -d 'With -c, lines that are no checksum lines fail'
complete -c velk-cli -l warn -d 'With -c, name each line that is no checksum line'
complete -c velk-cli -l signature -r -F -d "With -c, the list's detached signature"
complete -c velk-cli -l signed-by -r -F -d 'With -c, the key that must have signed the list (fingerprint or key file)'
complete -c velk-cli -l require-signature -d 'With -c, check nothing without a good signature'
complete -c velk-cli -l audit -d 'With -c, report the files new, missing and moved since the list was made'
complete -c velk-cli -l audit-dir -x -a '(__fish_complete_directories)' -d "With --audit, walk this folder instead of the list's"
complete -c velk-cli -l ignore-new -d 'With --audit, new files are no lines'
complete -c velk-cli -l update -d 'Append the lines of the files the lists do not name'
complete -c velk-cli -l prune -d 'With --update, drop the lines of files that do not exist'
complete -c velk-cli -l sign -x -d 'Sign the -o file with your OpenPGP key (FILE.asc)'
complete -c velk-cli -l clearsign -d 'With --sign, the -o file is the clear-signed list'
complete -c velk-cli -l list-algorithms -d 'Print the algorithm names'
complete -c velk-cli -l version -d 'Print the version'
complete -c velk-cli -s h -l help -d 'Print the help'
# While checking, the lists first, in that order (-k), as bash offers them: fish's own file
# names, which it would mix in sorted, are turned off (-f).
complete -c velk-cli -n __velk_cli_checking -f
complete -c velk-cli -n __velk_cli_checking -k -a '(__velk_cli_lists)'
