#!/usr/bin/env bash
# A hundred thousand small files: 100 folders of 1,000 files of 0-4 KiB (made from a fixed
# seed), page-cached, SHA-256. velk-cli with one and with every worker, the window with the
# same counts, and the tools a user would otherwise run, in the same run; median of 3 wall
# times each, and the ratios the goals are stated in.
# Usage: bench/small_files.sh [BUILD_DIR] (velk-cli and velk-bench-window-run built there).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-3}
tree=${TREE:-/tmp/velk-small-files}
workers=$(nproc)

. bench/small_tree.sh
. bench/timing.sh
make_small_tree "$tree"
find "$tree" -type f -exec cat {} + >/dev/null  # into the page cache


cli_one=$(median : "$build/src/velk-cli" -j1 -a SHA-256 "$tree")
cli_all=$(median : "$build/src/velk-cli" -j"$workers" -a SHA-256 "$tree")
window_one=$(median : "$build/bench/velk-bench-window-run" 1 "$tree")
window_all=$(median : "$build/bench/velk-bench-window-run" "$workers" "$tree")
rhash_one=$(median : rhash --sha256 -r "$tree")
xargs_one=$(median : sh -c "find '$tree' -type f -print0 | xargs -0 sha256sum")
cpu_all=$(processor_seconds "$build/src/velk-cli" -j"$workers" -a SHA-256 "$tree")

printf '%-48s %8s\n' "command" "wall s"
printf '%-48s %8s\n' "velk-cli -j1 -a SHA-256" "$cli_one"
printf '%-48s %8s\n' "velk-cli -a SHA-256 ($workers workers)" "$cli_all"
printf '%-48s %8s\n' "window, 1 worker" "$window_one"
printf '%-48s %8s\n' "window, $workers workers" "$window_all"
printf '%-48s %8s\n' "rhash --sha256 -r (one thread)" "$rhash_one"
printf '%-48s %8s\n' "find | xargs -0 sha256sum" "$xargs_one"
echo "velk-cli -j1 / rhash:            $(ratio "$cli_one" "$rhash_one")  (goal <= 1.0)"
echo "velk-cli $workers workers / rhash:      $(ratio "$cli_all" "$rhash_one")  (goal <= 0.6)"
# No run with every worker can beat its processor time spread evenly over the cores: on a
# machine with few cores that floor, not the scheduling, bounds the ratio.
floor_all=$(awk -v c="$cpu_all" -v n="$workers" 'BEGIN { printf "%.3f", c / n }')
echo "  floor here: processor time $cpu_all s / $workers cores = $floor_all s, $(ratio "$floor_all" "$rhash_one") of rhash"
echo "window / velk-cli, 1 worker:     $(ratio "$window_one" "$cli_one")  (goal <= 1.1)"
echo "window / velk-cli, $workers workers:    $(ratio "$window_all" "$cli_all")  (goal <= 1.1)"
