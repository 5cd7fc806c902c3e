#!/usr/bin/env bash
# How long a stop takes while a large file is hashed from slow storage with a cold page cache.
# Makes a loop device with an ext4 file system, puts a file on it, and throttles reading from it
# to RATE bytes a second for the processes of one control group (io.max of cgroup v2, else
# blkio.throttle.read_bps_device of cgroup v1). For each algorithm and each moment it drops the
# page cache, starts a run in that group, stops it AFTER seconds in and prints the seconds until
# it has ended:
#   engine  the worker's hashing with one thread to spare (velk-bench-stop-latency --file), as
#           the window's Stop and close wait for it: the large BLAKE3 and BLAKE2 tree files take
#           their shared paths, SHA-256 the one-thread path
#   stop    the window (offscreen) hashing the file with two threads, its Stop given
#   close   the same, closed (Ctrl+Q): the close stops the run, hides the window and waits
#   cli     velk-cli hashing the file, ended by SIGINT
# and the window's Stop and close while it hashes a folder of ten files of 20 MB, where the
# read-ahead stage asks for the next files.
# Needs root: it makes and mounts a loop device, writes the control group and drops the cache.
# Usage: bench/slow_storage_stop.sh [BUILD_DIR] [RATE] [MEGABYTES] (velk-cli,
# velk-bench-stop-latency and, for the window's rows, velk-bench-window-stop built there).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" != 0 ]; then
  echo "slow_storage_stop.sh needs root: it makes and mounts a loop device, throttles it in a" >&2
  echo "control group and drops the page cache." >&2
  exit 2
fi
build=$(realpath "${1:-build}")
rate=${2:-500000}
megabytes=${3:-200}
cli=$build/src/velk-cli
engine=$build/bench/velk-bench-stop-latency
window=$build/bench/velk-bench-window-stop
for tool in "$cli" "$engine"; do
  [ -x "$tool" ] || { echo "missing $tool: build velk-cli and velk-bench-stop-latency" >&2; exit 2; }
done
[ -x "$window" ] || echo "no $window: the window is not timed" >&2

work=$(mktemp -d /tmp/velk-slow-stop.XXXXXX)
loop=
groups=()
cleanup() {
  set +e
  for group in "${groups[@]}"; do
    xargs -r kill -9 <"$group/cgroup.procs" 2>/dev/null
  done
  sleep 0.5
  for group in "${groups[@]}"; do rmdir "$group" 2>/dev/null; done
  mountpoint -q "$work/mnt" && umount "$work/mnt"
  [ -n "$loop" ] && losetup -d "$loop"
  rm -rf "$work"
}
trap cleanup EXIT

truncate -s $((megabytes + 264))M "$work/image"
loop=$(losetup -f --show "$work/image")
mkfs.ext4 -q "$loop"
mkdir "$work/mnt"
mount "$loop" "$work/mnt"
file=$work/mnt/big.bin
head -c "${megabytes}M" /dev/urandom >"$file"
folder=$work/mnt/folder
mkdir "$folder"
for i in 0 1 2 3 4 5 6 7 8 9; do head -c 20M /dev/urandom >"$folder/f$i.bin"; done
sync
device=$(stat -c '%t:%T' "$loop")
device=$((16#${device%:*})):$((16#${device#*:}))

# Each run gets a control group of its own, throttled on the loop device: what a stopped run
# left queued in its group's throttle would hold up the next run's reads behind it.
unified=$(awk '$3 == "cgroup2" { print $2; exit }' /proc/mounts)
if [ -n "$unified" ] && grep -qw io "$unified/cgroup.controllers" 2>/dev/null; then
  echo "+io" >"$unified/cgroup.subtree_control"
  base=$unified/velk-slow-stop.$$
  limit=io.max
  setting="$device rbps=$rate"
  how="cgroup v2 io.max rbps=$rate"
elif [ -d /sys/fs/cgroup/blkio ]; then
  base=/sys/fs/cgroup/blkio/velk-slow-stop.$$
  limit=blkio.throttle.read_bps_device
  setting="$device $rate"
  how="cgroup v1 blkio.throttle.read_bps_device $rate"
else
  echo "no io controller of cgroup v2 and no blkio controller of cgroup v1: cannot throttle" >&2
  exit 1
fi

# Makes the next run's group.
new_group() {
  group=$base.${#groups[@]}
  mkdir "$group"
  echo "$setting" >"$group/$limit"
  groups+=("$group")
}

# Runs the command in the current group, with a cold page cache, as this shell's child.
in_group() {
  sync
  echo 3 >/proc/sys/vm/drop_caches
  echo $BASHPID >"$group/cgroup.procs"
  exec "$@"
}

seconds() { date +%s.%N; }

echo "$(grep -m1 'model name' /proc/cpuinfo)"
echo "loop device $loop ($device), read_ahead_kb $(cat /sys/block/$(basename "$loop")/queue/read_ahead_kb)," \
  "$how, file of $megabytes MB"
printf '%-9s %-6s %7s %s\n' algorithm run after 'seconds to end'
for algorithm in BLAKE3 BLAKE2bp BLAKE2sp SHA-256; do
  for after in 1.1 2.6 4.3; do
    new_group
    printf '%-9s %-6s %7s %s\n' "$algorithm" engine "$after" \
      "$( (in_group "$engine" --file "$file" "$algorithm" "$after") || echo failed)"
  done
  for ending in stop close; do
    [ -x "$window" ] || break
    for after in 1.1 2.6 4.3; do
      new_group
      printf '%-9s %-6s %7s %s\n' "$algorithm" "$ending" "$after" \
        "$( (in_group "$window" "$ending" "$file" "$algorithm" "$after" 2>/dev/null) || echo failed)"
    done
  done
  for after in 1.1 2.6 4.3; do
    new_group
    # SIGINT as from a terminal: a command started in the background ignores it otherwise.
    (in_group env --default-signal=INT "$cli" -a "$algorithm" "$file" >/dev/null 2>&1) &
    pid=$!
    sleep "$after"
    start=$(seconds)
    kill -INT "$pid"
    wait "$pid" || true
    printf '%-9s %-6s %7s %.3f\n' "$algorithm" cli "$after" "$(echo "$(seconds) - $start" | bc)"
  done
done
[ -x "$window" ] || exit 0
for algorithm in BLAKE3 SHA-256; do
  for ending in stop close; do
    for after in 2.6 4.3; do
      new_group
      printf '%-9s %-6s %7s %s\n' "$algorithm" "$ending" "$after" \
        "$( (in_group "$window" "$ending" "$folder" "$algorithm" "$after" 2>/dev/null) || echo failed) (folder)"
    done
  done
done
