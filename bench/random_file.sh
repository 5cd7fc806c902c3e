# Sourced by the benchmark scripts that hash one large file.
# make_random_file MIB NAME: sets $file to a new file of MIB MiB of random bytes in /tmp (its
# name starting velk-NAME), read once into the page cache and removed when the script exits.
make_random_file() {
  file=$(mktemp "/tmp/velk-$2.XXXXXX")
  trap 'rm -f "$file"' EXIT
  head -c $(($1 * 1048576)) /dev/urandom >"$file"
  cat "$file" >/dev/null
}
