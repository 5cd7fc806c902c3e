#!/usr/bin/env python3
"""Reads Google Benchmark JSON on standard input and prints one table: algorithm, VELK MB/s,
reference MB/s and the ratio VELK / reference, for every "velk/NAME" beside its "ref/NAME/WHO".
With --benchmark_repetitions each figure is the best repetition, the one least disturbed by
other load on the machine (add --benchmark_enable_random_interleaving to mix the runs).

Arguments NAME>=RATIO name goals: after the table, each one's ratio from the same run is printed
beside its goal, as the other benchmarks print theirs."""
import json
import sys


def main():
    goals = [arg.split(">=") for arg in sys.argv[1:]]
    data = json.load(sys.stdin)
    velk, refs = {}, {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        mbs = b["bytes_per_second"] / 1e6
        # Names such as "SHA-512/224" hold a "/"; Google Benchmark appends "min_time:0.500".
        parts = [p for p in b["name"].split("/") if ":" not in p]
        if parts[0] == "velk":
            name = "/".join(parts[1:])
            velk[name] = max(velk.get(name, 0.0), mbs)
        elif parts[0] == "ref":
            who = refs.setdefault("/".join(parts[1:-1]), {})
            who[parts[-1]] = max(who.get(parts[-1], 0.0), mbs)
    print(f"{'algorithm':<16} {'VELK MB/s':>10} {'reference':<22} {'ref MB/s':>10} {'ratio':>6}")
    for name, mbs in sorted(velk.items(), key=lambda item: item[0].lower()):
        for who, ref in refs.get(name, {"-": None}).items():
            if ref is None:
                print(f"{name:<16} {mbs:>10.0f} {'-':<22} {'-':>10} {'-':>6}")
            else:
                print(f"{name:<16} {mbs:>10.0f} {who:<22} {ref:>10.0f} {mbs / ref:>6.2f}")
    for name, goal in goals:
        for who, ref in refs.get(name, {}).items():
            if name in velk:
                label = f"{name}, VELK / {who}:"
                print(f"{label:<32} {velk[name] / ref:.2f}  (goal >= {goal})")


if __name__ == "__main__":
    main()
