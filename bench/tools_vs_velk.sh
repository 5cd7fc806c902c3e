#!/usr/bin/env bash
# The command-line tools people use, single-threaded, beside velk-cli with one worker on the same
# page-cached file of random bytes, in MB/s (10^6 bytes per second, as velk-bench reports), then
# velk-bench's kernel figures for BLAKE3 and xxHash.
# Usage: bench/tools_vs_velk.sh [BUILD_DIR] (default build; velk-bench must be built there).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
size_mib=${SIZE_MIB:-512}
runs=${RUNS:-5}

. bench/random_file.sh
make_random_file "$size_mib" tools

# Best of $runs by wall time, and the processor time (user + system) of that run: on a busy
# machine the second shows the tool's own speed better.
rate() {
  local name=$1
  shift
  "$@" "$file" >/dev/null 2>&1
  local best_wall=0 best_cpu=0 times
  times=$(mktemp)
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f "%e %U %S" -o "$times" "$@" "$file" >/dev/null 2>&1
    read -r wall user sys <"$times"
    if awk -v w="$wall" -v b="$best_wall" 'BEGIN { exit !(b == 0 || w < b) }'; then
      best_wall=$wall
      best_cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
    fi
  done
  rm -f "$times"
  awk -v n="$name" -v b="$((size_mib * 1048576))" -v w="$best_wall" -v c="$best_cpu" \
    'BEGIN { printf "%-28s %8.0f MB/s wall %8.0f MB/s processor\n", n, b / w / 1e6, b / c / 1e6 }'
}

echo "tools on ${size_mib} MiB, best of ${runs}:"
rate "b3sum --num-threads 1" b3sum --num-threads 1
rate "xxhsum -H0 (xxHash-32)" xxhsum -H0
rate "xxhsum -H1 (xxHash-64)" xxhsum -H1
rate "xxhsum -H3 (xxHash3-64)" xxhsum -H3
rate "xxhsum -H2 (xxHash3-128)" xxhsum -H2
rate "sha256sum" sha256sum
rate "sha1sum" sha1sum
rate "md5sum" md5sum
rate "rhash --sha3-256" rhash --sha3-256
echo
cli="$build/src/velk-cli"
for algorithm in BLAKE3 xxHash-32 xxHash-64 xxHash3-64 xxHash3-128 SHA-256 SHA-1 MD5 SHA3-256; do
  rate "velk-cli -j1 -a $algorithm" "$cli" -j 1 -a "$algorithm"
done
echo
echo "velk-bench, 4 MiB blocks:"
"$build/bench/velk-bench" --benchmark_filter='(BLAKE3|xxHash)' --benchmark_format=json 2>/dev/null |
  python3 bench/ratio_table.py
