#!/usr/bin/env bash
# velk-cli -c on lists of 1,000,000 and 10,000,000 lines, made by naming the 1,000 files of one
# folder of the small tree over and over (page-cached, SHA-256): the peak memory (goal: at most
# 64 MB at any length) and the wall time, median of 3. Given a second velk-cli (the one to
# compare with, say main's), both run in turn and the time ratio is printed (goal: at most 1.05).
# The shortest list is also checked once with a terminal on standard error (through script), where
# a progress line is drawn: its totals come from a first pass, so the memory is the same.
# Usage: bench/cli_list_memory.sh [BUILD_DIR] [OTHER_VELK_CLI]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
other=${2:-}
runs=${RUNS:-3}
tree=${TREE:-/tmp/velk-small-files}
lines=${LINES_LIST:-1000000 10000000}

. bench/small_tree.sh
make_small_tree "$tree"
cat "$tree"/d000/* >/dev/null  # into the page cache
names=$(cd "$tree" && sha256sum d000/*)

# peak_and_wall CLI LIST [terminal]: "peak-MB wall-s" of one check, its output thrown away.
peak_and_wall() {
  local report
  report=$(mktemp)
  if [ -n "${3:-}" ]; then
    /usr/bin/time -v -o "$report" script -qfec "$1 -c $2" /dev/null >/dev/null 2>&1 || true
  else
    /usr/bin/time -v -o "$report" "$1" -c "$2" >/dev/null 2>&1 || true
  fi
  awk '/Maximum resident set size/ { kb = $NF }
       /Elapsed \(wall clock\)/ { n = split($NF, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
       END { printf "%.1f %.2f\n", kb / 1024, s }' "$report"
  rm -f "$report"
}

median_of() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

printf '%-12s %-10s %10s %10s\n' "lines" "velk-cli" "peak MB" "wall s"
for count in $lines; do
  list="$tree/list-$count.sha256"
  if [ ! -f "$list" ]; then
    for ((i = 0; i < count / 1000; i++)); do printf '%s\n' "$names"; done >"$list.part"
    mv "$list.part" "$list"
  fi
  peaks=() walls=() other_peaks=() other_walls=()
  for ((r = 0; r < runs; r++)); do
    read -r peak wall < <(peak_and_wall "$build/src/velk-cli" "$list")
    peaks+=("$peak") walls+=("$wall")
    if [ -n "$other" ]; then
      read -r peak wall < <(peak_and_wall "$other" "$list")
      other_peaks+=("$peak") other_walls+=("$wall")
    fi
  done
  peak=$(median_of "${peaks[@]}") wall=$(median_of "${walls[@]}")
  printf '%-12s %-10s %10s %10s\n' "$count" "this" "$peak" "$wall"
  echo "  peak memory: $peak MB (goal <= 64 MB)"
  if [ -n "$other" ]; then
    other_peak=$(median_of "${other_peaks[@]}") other_wall=$(median_of "${other_walls[@]}")
    printf '%-12s %-10s %10s %10s\n' "$count" "other" "$other_peak" "$other_wall"
    echo "  time / other's: $(awk -v a="$wall" -v b="$other_wall" 'BEGIN { printf "%.3f", a / b }') (goal <= 1.05)"
  fi
  if [ "$count" = "${lines%% *}" ] && command -v script >/dev/null; then
    read -r peak wall < <(peak_and_wall "$build/src/velk-cli" "$list" terminal)
    printf '%-12s %-10s %10s %10s\n' "$count" "terminal" "$peak" "$wall"
    echo "  peak memory with a progress line: $peak MB (goal <= 64 MB)"
  fi
done
