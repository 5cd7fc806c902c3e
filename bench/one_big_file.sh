#!/usr/bin/env bash
# One large page-cached file of random bytes hashed with BLAKE3 by velk-cli with its defaults
# (one worker per processor: the worker shares the file with the threads the others leave idle)
# beside b3sum with its defaults and beside cat, the read limit. The three take turns in each
# round; median of the rounds' wall and processor times, and the ratios the goals are stated in.
# Usage: bench/one_big_file.sh [BUILD_DIR] (velk-cli built there).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-5}
size_mib=${SIZE_MIB:-1024}

. bench/random_file.sh
make_random_file "$size_mib" big

if [ "$("$build/src/velk-cli" -a BLAKE3 "$file" | cut -c1-64 | tr A-F a-f)" != "$(b3sum --no-names "$file")" ]; then
  echo "velk-cli and b3sum disagree on $file" >&2
  exit 1
fi

# One run: its wall time and its processor time (user and system, every thread), in seconds.
timed() {
  local out
  out=$(mktemp)
  /usr/bin/time -f "%e %U %S" -o "$out" "$@" >/dev/null 2>&1
  awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$out"
  rm -f "$out"
}
# The median of column $1 over the lines read.
median_of() { sed '/^$/d' | cut -d' ' -f"$1" | sort -n | sed -n "$(((runs + 1) / 2))p"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

velk="" b3="" cats=""
for ((i = 0; i < runs; i++)); do
  velk+="$(timed "$build/src/velk-cli" -a BLAKE3 "$file")"$'\n'
  b3+="$(timed b3sum "$file")"$'\n'
  cats+="$(timed cat "$file")"$'\n'
done
echo "${size_mib} MiB, page-cached, $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2-), median of ${runs} turns:"
# Other work on the machine takes processors from all three alike, but skews the wall times.
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-24s %8s %12s\n' "command" "wall s" "processor s"
row() { printf '%-24s %8s %12s\n' "$1" "$(median_of 1 <<<"$2")" "$(median_of 2 <<<"$2")"; }
row "velk-cli -a BLAKE3" "$velk"
row "b3sum" "$b3"
row "cat > /dev/null" "$cats"
v=$(median_of 1 <<<"$velk") b=$(median_of 1 <<<"$b3") c=$(median_of 1 <<<"$cats")
echo "velk-cli / b3sum: $(ratio "$v" "$b")  (goal <= 0.9)"
echo "velk-cli / cat:   $(ratio "$v" "$c")  (goal <= 1.1)"
# Wall times need idle processors; on a machine shared with other work the processor times
# still compare the two (both hash the file's mapped pages on every core).
echo "processor time, velk-cli / b3sum: $(ratio "$(median_of 2 <<<"$velk")" "$(median_of 2 <<<"$b3")")"
