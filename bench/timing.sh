# Sourced by the benchmark scripts, with $runs set.
# median PREPARE COMMAND...: runs PREPARE (":" for nothing) and then COMMAND, $runs times, and
# prints the median wall time of COMMAND in seconds.
median() {
  local prepare=$1 times=()
  shift
  for ((i = 0; i < runs; i++)); do
    $prepare
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

# ratio A B: A / B with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# processor_seconds COMMAND...: runs COMMAND $runs times and prints the median of its processor
# time (user and system, every thread) in seconds.
processor_seconds() {
  local times=() TIMEFORMAT='%3U %3S' spent
  for ((i = 0; i < runs; i++)); do
    spent=$({ time "$@" >/dev/null 2>&1; } 2>&1)
    times+=("$(awk '{ printf "%.3f", $1 + $2 }' <<<"$spent")")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}
