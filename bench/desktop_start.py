#!/usr/bin/env python3
"""Start-up time of the desktop program: from the process's start to the main window shown with
the current points, as the program itself reports it (--startup-report), over several starts.

Each start runs `orvanta --skip-about --startup-report` on the offscreen platform (or on the
display given with --platform xcb), reads the reported milliseconds and ends the program.
Printed: the minimum, median and maximum in milliseconds, and the CPU time of the starts.

Usage: bench/desktop_start.py [--build BUILD] [--runs N] [--platform offscreen|xcb]
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

REPORT = re.compile(rb"main window with current points after (\d+) ms")


def one_start(program, platform, config):
    env = dict(os.environ, QT_QPA_PLATFORM=platform, XDG_CONFIG_HOME=config)
    proc = subprocess.Popen([program, "--skip-about", "--startup-report"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    line = b""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        line = proc.stderr.readline()
        if not line or REPORT.search(line):
            break
    # CPU up to the report, near enough: the program idles once the window is shown.
    with open(f"/proc/{proc.pid}/stat", "rb") as f:
        fields = f.read().rsplit(b")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    cpu = (int(fields[11]) + int(fields[12])) / ticks
    proc.kill()
    proc.wait()
    found = REPORT.search(line)
    if not found:
        sys.exit(f"{program}: no start-up report ({line!r})")
    return int(found.group(1)), cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="BUILD")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--platform", default="offscreen")
    args = parser.parse_args()
    program = os.path.join(args.build, "bin", "orvanta")
    with tempfile.TemporaryDirectory() as config:
        one_start(program, args.platform, config)  # warm the file cache
        runs = [one_start(program, args.platform, config) for _ in range(args.runs)]
    wall = [w for w, _ in runs]
    cpu = [c * 1000 for _, c in runs]
    print(f"desktop start ({args.platform}, {args.runs} starts): "
          f"min {min(wall)} ms, median {statistics.median(wall)} ms, max {max(wall)} ms; "
          f"CPU median {statistics.median(cpu):.0f} ms")


if __name__ == "__main__":
    main()
