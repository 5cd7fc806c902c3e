#!/usr/bin/env bash
# velk-cli -c --audit against -c alone: the small-file tree (100 folders of 1,000 files of
# 0-4 KiB), a list of every file made before 100 new files were added, page-cached, SHA-256 on
# every processor; and hashdeep's audit of the same tree against its own list of it, where
# hashdeep is installed. Median of 3 wall times each, the ratios the goals are stated in, and
# the counts each tool gives.
# Usage: bench/audit_tree.sh [BUILD_DIR] (velk-cli built there).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-3}
tree=${AUDIT_TREE:-/tmp/velk-audit-files}
cli=$(realpath "$build/src/velk-cli")

. bench/small_tree.sh
. bench/timing.sh
known=$tree.hashdeep  # hashdeep's list of the tree, in its own form, kept outside it
# The tree, its lists, then the new files; made once, as the lists take a while.
if [ ! -f "$tree.made" ]; then
  make_small_tree "$tree"
  (cd "$tree" && "$cli" --gnu -a SHA-256 . >"$tree.list" && mv "$tree.list" SHA256SUMS)
  if command -v hashdeep >/dev/null; then
    (cd "$tree" && hashdeep -c sha256 -r -l . | grep -v '/SHA256SUMS$' >"$known")
  fi
  mkdir -p "$tree/new"
  for i in $(seq 1 100); do head -c $((i * 37)) /dev/urandom >"$tree/new/n$i.bin"; done
  touch "$tree.made"
fi
find "$tree" -type f -exec cat {} + >/dev/null  # into the page cache

check=$(median : "$cli" -c "$tree/SHA256SUMS")
audit=$(median : "$cli" -c "$tree/SHA256SUMS" --audit)
printf '%-48s %8s\n' "command" "wall s"
printf '%-48s %8s\n' "velk-cli -c" "$check"
printf '%-48s %8s\n' "velk-cli -c --audit" "$audit"
echo "--audit / -c:                    $(ratio "$audit" "$check")  (goal <= 1.1)"
echo "velk-cli -c --audit says:        $("$cli" -c "$tree/SHA256SUMS" --audit 2>&1 | tail -1)"
if command -v hashdeep >/dev/null; then
  # hashdeep's list names every file but SHA256SUMS, which it counts as new, VELK's list as none.
  deep=$(median : sh -c "cd '$tree' && hashdeep -c sha256 -r -l -a -k '$known' .")
  printf '%-48s %8s\n' "hashdeep -r -a -k LIST" "$deep"
  echo "velk-cli --audit / hashdeep:     $(ratio "$audit" "$deep")  (goal <= 0.5, on $(nproc) processors: $(sed -n 's/^model name[^:]*: //p' /proc/cpuinfo | head -1))"
  echo "hashdeep -a -vv says:            $(cd "$tree" && hashdeep -c sha256 -r -l -a -vv -k "$known" . 2>&1 |
    grep -E 'Files (matched|partially|moved)|New files|Known files not found' | tr -s ' ' | paste -sd';')"
fi
