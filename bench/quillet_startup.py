#!/usr/bin/env python3
"""Benchmark: Quillet's start-up time until its tray instance waits in its
message loop with its buttons read, their plug-ins attached and its tray icon
shown, and its peak working set then, over repeated runs in a fresh prefix
with an installed product (nine templates, four buttons); then the time from
a press of the scanner's button 1 (vscan press 1) to the first file of a
one-page JPEG job. For scale, the same start-up measure of the framework's
one-dialog sample program: what any program's start costs under Wine.
Prints the figures; asserts nothing.

Run after ./run test (it uses that build):  python3 bench/quillet_startup.py [RUNS]
"""
import os
import shutil
import statistics
import sys
import time

import bench_setup  # noqa: F401,E402  (a display and the harness's paths first)
import harness  # noqa: E402
from harness import BIN, to_windows_path  # noqa: E402
from harness import wait_until  # noqa: E402
from job_throughput import sectors_written  # noqa: E402
from product import DEVICE, QUILLET_EXE, installed_prefix, manager_key, program_folder, title  # noqa: E402

PRODUCT = "Bench Scanner"


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    load = os.getloadavg()
    disk_before = sectors_written(BIN)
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
        sample = reference(wine, runs)
        print(f"Quillet's start over the one-dialog program's, medians: {statistics.median(times) / sample:.2f} "
              f"(goal: at most 1.50)")
        button_press(wine, runs)
    finally:
        wine.shutdown()
    end = os.getloadavg()
    disk_after = sectors_written(BIN)
    disk = "-" if disk_before is None or disk_after is None else f"{(disk_after - disk_before) / 2**20:.0f} MiB"
    print(f"load average at start {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}, at end {end[0]:.2f} {end[1]:.2f} "
          f"{end[2]:.2f}; {os.cpu_count()} cores; the disk wrote {disk} over the run (every program's writes)")


def reference(wine, runs):
    """The same measure for the smallest program of ours with a window (the
    framework's dialog sample): what starting any program costs under Wine."""
    sample = to_windows_path(os.path.join(BIN, "dialog_sample.exe"))
    times = []
    for _ in range(runs + 1):
        out = wine.run(os.path.join(BIN, "startup_probe.exe"), sample, "-", "Dialog Sample", timeout=120)
        fields = out.stdout.split()
        if out.returncode != 0 or len(fields) != 4:
            sys.exit(f"a reference run failed: {out.stdout}{out.stderr}")
        times.append(float(fields[1]))
    times = times[1:]
    print(f"Reference: a one-dialog program of ours, {runs} runs")
    print(f"  time ms: min {min(times):.1f}  median {statistics.median(times):.1f}  max {max(times):.1f}")
    return statistics.median(times)


def button_press(wine, runs):
    """Times a press of button 1 until its job's first file exists."""
    settings = manager_key(PRODUCT, "HKCU") + r"\filing\1"
    wine.reg_set(settings + r"\Folder", "1", r"C:\Bench Scans")
    wine.reg_set(settings + r"\Color", "Format", 2)  # JPEG
    wine.reg_set(DEVICE, "Pages", 1)
    # The scan library notes there when a press reaches it.
    log = wine.drive_c("press.log")
    wine.reg_set(DEVICE, "Page Log", "C:\\press.log")
    folder = wine.drive_c("Bench Scans")
    quillet = program_folder(wine, PRODUCT, QUILLET_EXE)
    tray = wine.start(quillet)
    wine.ui("wait", title=title(PRODUCT), timeout_ms=60000)
    wait_until(lambda: wine.ui("trayicons"), timeout=30, what="the tray icon")
    vscan = os.path.join(BIN, "vscan.exe")
    # What starting vscan itself costs, to read the figures below by.
    started = time.monotonic()
    wine.run(vscan, "counters")
    vscan_ms = 1000 * (time.monotonic() - started)
    times, arrived = [], []
    for _ in range(runs + 1):
        shutil.rmtree(folder, ignore_errors=True)
        if os.path.exists(log):
            os.remove(log)
        started = time.monotonic()
        wine.run(vscan, "press", "1")
        wait_until(lambda: os.path.isdir(folder) and os.listdir(folder), timeout=120, interval=0.005,
                   what="the job's first file")
        times.append(1000 * (time.monotonic() - started))
        # The page is written under another name and renamed once complete:
        # the JPEG's modification time is its last write, set against the
        # press's arrival in the scan library.
        wait_until(lambda: [n for n in os.listdir(folder) if n.lower().endswith(".jpg")], timeout=30,
                   what="the job's JPEG file")
        first = os.path.join(folder, [n for n in os.listdir(folder) if n.lower().endswith(".jpg")][0])
        wait_until(lambda: press_time(log) is not None, timeout=30, what="the press in the log")
        arrived.append((os.stat(first).st_mtime_ns - press_time(log)) / 1e6)
        # The next press counts only once this job is over.
        time.sleep(2)
    times, arrived = times[1:], arrived[1:]
    wine.run(quillet, "/q")
    wine.wait_exit(tray)
    print(f"vscan press 1 until the first file of a one-page JPEG job exists, {runs} runs")
    print(f"  time ms: min {min(times):.1f}  median {statistics.median(times):.1f}  max {max(times):.1f}"
          f"  (starting vscan.exe alone: {vscan_ms:.0f} ms)")
    print(f"the press reaching the scan library until that file is complete (goal: at most 250 ms)")
    print(f"  time ms: min {min(arrived):.1f}  median {statistics.median(arrived):.1f}  max {max(arrived):.1f}")


def press_time(log):
    """Unix ns of the press the scan library noted, or None before it did."""
    try:
        with open(log) as lines:
            for line in lines:
                fields = line.split()
                if len(fields) == 4 and fields[0] == "press":
                    return (int(fields[3]) - 116444736000000000) * 100
    except OSError:
        pass
    return None


if __name__ == "__main__":
    main()
    harness.finish(passed=True)
