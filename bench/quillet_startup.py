#!/usr/bin/env python3
"""Benchmark: Quillet's start-up time until its tray instance waits in its
message loop, and its peak working set, over repeated runs in a fresh prefix
with an installed product. Prints the figures; asserts nothing.

Run after ./run test (it uses that build):  python3 bench/quillet_startup.py [RUNS]
"""
import os
import statistics
import sys

import bench_setup  # noqa: F401,E402  (a display and the harness's paths first)
from harness import BIN  # noqa: E402
from product import QUILLET_EXE, installed_prefix, title  # noqa: E402

PRODUCT = "Bench Scanner"


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    wine = installed_prefix("bench-startup", PRODUCT)
    try:
        # Where the set-up installed it, as the prefix's programs name it.
        program = f"C:\\Program Files\\Oskarin\\{PRODUCT}\\{QUILLET_EXE}"
        times, peaks = [], []
        for _ in range(runs + 1):
            out = wine.run(os.path.join(BIN, "startup_probe.exe"), program, PRODUCT + "1031", title(PRODUCT),
                           timeout=120)
            fields = out.stdout.split()
            if out.returncode != 0 or len(fields) != 4:
                sys.exit(f"a run failed: {out.stdout}{out.stderr}")
            times.append(float(fields[1]))
            peaks.append(int(fields[3]))
        times, peaks = times[1:], peaks[1:]  # the first run warms the prefix's caches
        print(f"Quillet start-up until its message loop waits, {runs} runs ({os.environ['QUILLET_ARCH']} build under Wine)")
        print(f"  time ms: min {min(times):.1f}  median {statistics.median(times):.1f}  max {max(times):.1f}")
        print(f"  peak working set KiB: min {min(peaks)}  median {statistics.median(peaks):.0f}  max {max(peaks)}")
    finally:
        wine.shutdown()


if __name__ == "__main__":
    main()
