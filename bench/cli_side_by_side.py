#!/usr/bin/env python3
"""Whole-process CPU time of orvanta-cli commands, each side by side with a yardstick.

Each command (A) and its yardstick (B) run in turn, A B A B ..., so that a drift of the
machine's speed moves both; a run's CPU time is the user + system time the kernel accounts to
the finished child (os.wait4), and the ratio A/B is taken pair by pair. Printed: the medians
of A and B in milliseconds and the median ratio.

Yardsticks: /bin/true for the short commands (what starting any process costs), and for the
whole-range lunar sweep the floor program: printf of as many lines of the same width,
computing nothing.

Usage: bench/cli_side_by_side.py [--build BUILD] [--runs N] [--only NAME ...]
"""

import argparse
import os
import statistics
import subprocess
import sys

SWEEP = ["lunar", "1900-01-31", "2101-12-31"]


def commands(cli):
    """(name, command A, yardstick B) for every measured command."""
    now_at = ["now", "--at", "2026-12-17 10:00:00"]
    rows = [
        ("now", [cli, "now"], ["/bin/true"]),
        ("now --at", [cli] + now_at, ["/bin/true"]),
        ("day", [cli, "day", "2024-02-04"], ["/bin/true"]),
        ("month", [cli, "month", "2024", "2"], ["/bin/true"]),
    ]
    for system in range(5):
        rows.append((f"week --system {system}",
                     [cli, "week", "2024-02-04", "--system", str(system)], ["/bin/true"]))
    rows += [
        ("find --days 366", [cli, "find", "LU9", "--date", "2024-01-01", "--days", "366"],
         ["/bin/true"]),
        ("next", [cli, "next", "LU9", "--at", "2024-02-04 10:00:00"], ["/bin/true"]),
        ("--version", [cli, "--version"], ["/bin/true"]),
    ]
    return rows


def cpu_of(argv):
    """User + system seconds of one run, its output thrown away."""
    with open(os.devnull, "wb") as null:
        proc = subprocess.Popen(argv, stdout=null, stderr=null, stdin=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"{' '.join(argv)}: exit status {proc.returncode}")
    return usage.ru_utime + usage.ru_stime


def side_by_side(a, b, runs):
    cpu_of(a)  # warm the file cache
    cpu_of(b)
    ta, tb, ratios = [], [], []
    for _ in range(runs):
        x = cpu_of(a)
        y = cpu_of(b)
        ta.append(x)
        tb.append(y)
        ratios.append(x / y if y > 0 else float("inf"))
    return statistics.median(ta), statistics.median(tb), statistics.median(ratios)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="BUILD")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--only", nargs="*", help="names of the commands to measure")
    args = parser.parse_args()
    cli = os.path.join(args.build, "bin", "orvanta-cli")
    rows = commands(cli)
    # The floor of the sweep: printf of as many lines, computing nothing (bench/lunar_floor.cpp).
    floor = os.path.join(args.build, "bench", "lunar_floor")
    if not os.path.exists(floor):
        sys.exit(f"{floor} is missing: build the target lunar_floor")
    rows.append(("lunar sweep", [cli] + SWEEP, [floor]))
    print(f"{'command':<22} {'A ms':>9} {'B ms':>9} {'A/B':>7}  (B: yardstick)")
    for name, a, b in rows:
        if args.only and name not in args.only:
            continue
        ma, mb, ratio = side_by_side(a, b, args.runs)
        print(f"{name:<22} {ma * 1000:9.2f} {mb * 1000:9.2f} {ratio:7.2f}  ({os.path.basename(b[0])})")


if __name__ == "__main__":
    main()
