#!/usr/bin/env bash
# Many workers asked for few files: velk-cli -j 1024 on one small file beside -j 1, and on a
# folder of a few files, in the same run; median of the wall and processor times. A run starts
# no more workers than it has rows, and a worker waiting for the walk sleeps, so asking for
# many workers costs next to nothing.
# Usage: bench/many_workers.sh [BUILD_DIR] (velk-cli built there).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-5}
workers=${WORKERS:-1024}
folder=$(mktemp -d /tmp/velk-many-workers.XXXXXX)
trap 'rm -rf "$folder"' EXIT

. bench/timing.sh
head -c 4096 /dev/urandom >"$folder/one"
mkdir "$folder/few"
for i in 1 2 3 4 5 6 7 8; do head -c 65536 /dev/urandom >"$folder/few/$i"; done

cli=$build/src/velk-cli
one_file_1=$(median : "$cli" -j1 "$folder/one")
one_file_n=$(median : "$cli" -j"$workers" "$folder/one")
few_1=$(median : "$cli" -j1 "$folder/few")
few_n=$(median : "$cli" -j"$workers" "$folder/few")
cpu_1=$(processor_seconds "$cli" -j1 "$folder/one")
cpu_n=$(processor_seconds "$cli" -j"$workers" "$folder/one")

printf '%-40s %8s %8s\n' "command" "wall s" "cpu s"
printf '%-40s %8s %8s\n' "velk-cli -j1 one-file" "$one_file_1" "$cpu_1"
printf '%-40s %8s %8s\n' "velk-cli -j$workers one-file" "$one_file_n" "$cpu_n"
printf '%-40s %8s\n' "velk-cli -j1 folder-of-8" "$few_1"
printf '%-40s %8s\n' "velk-cli -j$workers folder-of-8" "$few_n"
echo "-j$workers / -j1, one file:    $(ratio "$one_file_n" "$one_file_1")  (goal <= 1.2)"
echo "-j$workers / -j1, 8 files:     $(ratio "$few_n" "$few_1")"
