#!/usr/bin/env bash
# Trees and files that are not in memory: the page cache is dropped before every timed run.
# velk-cli with its defaults beside rhash (one thread) on 100 folders of 1,000 files of 0-4 KiB,
# SHA-256, then a 1 GiB file cold and warm; with BASE_CLI=path/to/another/velk-cli, that build
# is timed in the same run too, so a change is measured against what came before it.
# Dropping the cache needs root; otherwise the script says so and the figures are warm ones.
# Usage: bench/cold_tree.sh [BUILD_DIR] (velk-cli built there).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-3}
tree=${TREE:-/tmp/velk-small-files}
big=${BIG:-/tmp/velk-cold-1g}
cli="$build/src/velk-cli"
base=${BASE_CLI:-}

. bench/small_tree.sh
. bench/timing.sh
make_small_tree "$tree"
[ -f "$big" ] || head -c $((1024 * 1048576)) /dev/urandom >"$big"

if [ -w /proc/sys/vm/drop_caches ]; then
  cold() { sync && echo 3 >/proc/sys/vm/drop_caches; }
else
  echo "cannot drop the page cache (run as root): the 'cold' figures below are warm" >&2
  cold() { :; }
fi
warm() { cat "$@" >/dev/null; }

row() { printf '%-44s %8s\n' "$1" "$2"; }

# figures CLI: the cold tree, the cold and the warm 1 GiB file with that velk-cli, as
# "tree cold-big warm-big".
figures() {
  local tree_s big_cold_s
  tree_s=$(median cold "$1" -a SHA-256 "$tree")
  big_cold_s=$(median cold "$1" -a SHA-256 "$big")
  warm "$big"
  echo "$tree_s $big_cold_s $(median : "$1" -a SHA-256 "$big")"
}

read -r tree_velk big_cold big_warm < <(figures "$cli")
tree_rhash=$(median cold rhash --sha256 -r "$tree")

row "command (median of $runs, wall s)" ""
row "cold tree: velk-cli -a SHA-256" "$tree_velk"
row "cold tree: rhash --sha256 -r" "$tree_rhash"
row "cold 1 GiB: velk-cli -a SHA-256" "$big_cold"
row "warm 1 GiB: velk-cli -a SHA-256" "$big_warm"
if [ -n "$base" ]; then
  read -r base_tree base_big_cold base_big_warm < <(figures "$base")
  row "cold tree: base velk-cli" "$base_tree"
  row "cold 1 GiB: base velk-cli" "$base_big_cold"
  row "warm 1 GiB: base velk-cli" "$base_big_warm"
fi
echo "cold tree, velk-cli / rhash:   $(ratio "$tree_velk" "$tree_rhash")  (goal <= 0.45)"
if [ -n "$base" ]; then
  echo "cold tree, velk-cli / base:    $(ratio "$tree_velk" "$base_tree")"
  echo "cold 1 GiB, velk-cli / base:   $(ratio "$big_cold" "$base_big_cold")  (goal <= 1.03)"
  echo "warm 1 GiB, velk-cli / base:   $(ratio "$big_warm" "$base_big_warm")  (goal <= 1.03)"
fi
