#!/usr/bin/env python3
"""Benchmark: filing jobs on A4 colour pages at 200 dpi that the virtual scanner
reads from BMP files, against the tools a user would otherwise script on the
same files (ImageMagick's convert, joined by tiffcp for TIFF and by img2pdf for
PDF). Prints pages per second, the ratio ours/reference and Quillet's peak
resident size for 10 and for 50 pages; asserts nothing.

Run after ./run test (it uses that build):  python3 bench/job_throughput.py
"""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import bench_setup  # noqa: F401  (a display and the harness's paths first)

sys.path.insert(0, os.path.join(bench_setup.ROOT, "quillet", "jobs", "tests"))
from harness import ARCH, to_windows_path  # noqa: E402
from job_runner import TITLE, JobRunner  # noqa: E402
from test_jobs import job_file, pdf_pages  # noqa: E402

PAGES, FEW_PAGES = 50, 10
WIDTH, HEIGHT, DPI = 1654, 2339, 200
QUALITY = 75  # JPEG quality of every file made, ours and the reference's
WORDS = ("invoice order total amount customer account number date delivery address payment due tax "
         "reference item quantity price discount balance period statement signed received").split()


def make_pages(folder, count):
    """Pages that look like documents: a heading, text lines and a picture."""
    rng = random.Random(count)
    paths = []
    for n in range(1, count + 1):
        text = ["\n".join(" ".join(rng.choice(WORDS) for _ in range(rng.randint(8, 13))) for _ in range(lines))
                for lines in (22, 5)]
        path = os.path.join(folder, f"page{n:03}.bmp")
        subprocess.run(["convert", "-size", f"{WIDTH}x{HEIGHT}", "xc:white",
                        "-seed", str(n), "(", "-size", "760x520", "plasma:", ")",
                        "-geometry", "+160+1480", "-composite", "-fill", "black",
                        "-pointsize", "56", "-annotate", "+160+220", f"Page {n}",
                        "-pointsize", "30", "-interline-spacing", "12", "-annotate", "+160+340", text[0],
                        "-annotate", "+160+2080", text[1], "-units", "PixelsPerInch", "-density", str(DPI),
                        "-type", "TrueColor", "BMP3:" + path], check=True)
        paths.append(path)
    return paths


class PeakMemory(threading.Thread):
    """Samples a process's peak resident size (VmHWM) until it ends."""

    def __init__(self, pid):
        super().__init__(daemon=True)
        self.status = f"/proc/{pid}/status"
        self.kib = 0
        self.start()

    def run(self):
        while True:
            try:
                with open(self.status) as status:
                    peak = re.search(r"^VmHWM:\s+(\d+) kB", status.read(), re.M)
            except OSError:
                return
            if not peak:  # ended: a zombie has no memory
                return
            self.kib = max(self.kib, int(peak.group(1)))
            time.sleep(0.05)


def run_ours(runner, pages_folder, count, format_values, pages_made):
    """Seconds from `Quillet.exe /B` to the job's end, and Quillet's peak KiB."""
    runner.device(Page_Folder=to_windows_path(pages_folder))
    out, win = runner.folder("bench")
    job = runner.write_job(job_file("filing", win, extra="Date And Time=0\nString Prefix=Page",
                                    mode_section=format_values))
    start = time.monotonic()
    process = runner.start_job(1, job)
    memory = PeakMemory(process.pid)
    runner.wine.ui("wait", title=TITLE, timeout_ms=900 * 1000)
    seconds = time.monotonic() - start
    runner.finish(process)
    memory.join()
    made = pages_made(out)
    if made != count:
        sys.exit(f"the job made {made} pages of {count}")
    return seconds, memory.kib


def convert_jpeg(pages, out):
    for page in pages:
        name = os.path.splitext(os.path.basename(page))[0] + ".jpg"
        subprocess.run(["convert", page, "-quality", str(QUALITY), os.path.join(out, name)], check=True)


def convert_tiff(pages, out):
    # Debian's ImageMagick policy caps its pixel cache below 50 such pages in
    # one convert: a script converts page by page and joins with tiffcp.
    tiffs = []
    for page in pages:
        tiffs.append(os.path.join(out, os.path.splitext(os.path.basename(page))[0] + ".tif"))
        subprocess.run(["convert", page, tiffs[-1]], check=True)
    subprocess.run(["tiffcp", "-c", f"jpeg:{QUALITY}", *tiffs, os.path.join(out, "pages.tif")], check=True)


def make_pdf(pages, out):
    convert_jpeg(pages, out)
    jpegs = sorted(os.path.join(out, n) for n in os.listdir(out))
    subprocess.run(["img2pdf", *jpegs, "-o", os.path.join(out, "pages.pdf")], check=True)


def tiff_pages(path):
    out = subprocess.run(["identify", "-ping", "-format", "%p\n", path], capture_output=True, text=True, check=True)
    return len(out.stdout.split())


# Each job: its name, its format values, the pages a reader counts in its
# output, and the reference tool with what it makes of the same pages.
JOBS = [
    ("single JPEG files", f"Format=2\nJPEG Image Quality={QUALITY}\n",
     lambda out: len([n for n in os.listdir(out) if n.endswith(".jpg")]), "convert", convert_jpeg),
    ("one multi-page TIFF", f"Format=6\nTIFF Image Quality={QUALITY}\n",
     lambda out: sum(tiff_pages(os.path.join(out, n)) for n in os.listdir(out)), "convert+tiffcp", convert_tiff),
    ("one PDF", f"Format=5\nPDF Single File=1\nJPEG Image Quality={QUALITY}\n",
     lambda out: sum(pdf_pages(os.path.join(out, n)) for n in os.listdir(out)), "convert+img2pdf", make_pdf),
]


def time_reference(make, pages, scratch):
    out = os.path.join(scratch, "reference")
    os.mkdir(out)
    start = time.monotonic()
    make(pages, out)
    seconds = time.monotonic() - start
    shutil.rmtree(out)
    return seconds


def main():
    with tempfile.TemporaryDirectory(prefix="quillet-bench-") as scratch:
        pages_folder, few_folder = os.path.join(scratch, "pages"), os.path.join(scratch, "few pages")
        os.mkdir(pages_folder)
        os.mkdir(few_folder)
        pages = make_pages(pages_folder, PAGES)
        for page in pages[:FEW_PAGES]:
            os.link(page, os.path.join(few_folder, os.path.basename(page)))
        runner = JobRunner("bench-jobs")
        try:
            rows = []
            for name, format_values, pages_made, tool, make in JOBS:
                _, few_peak = run_ours(runner, few_folder, FEW_PAGES, format_values, pages_made)
                seconds, peak = run_ours(runner, pages_folder, PAGES, format_values, pages_made)
                reference = time_reference(make, pages, scratch)
                rows.append((name, PAGES / seconds, PAGES / reference, tool, reference / seconds,
                             few_peak / 1024, peak / 1024))
        finally:
            runner.shutdown()
    print(f"Filing jobs on {PAGES} A4 colour pages at {DPI} dpi ({WIDTH}x{HEIGHT}, 24-bit BMP), "
          f"JPEG quality {QUALITY}, {ARCH} build under Wine")
    print(f"{'job':<20} {'ours p/s':>9} {'reference p/s':>14} {'tool':<15} {'ours/ref':>8} "
          f"{'peak MiB ' + str(FEW_PAGES) + ' p':>14} {str(PAGES) + ' p':>6}")
    for name, ours, reference, tool, ratio, few_peak, peak in rows:
        print(f"{name:<20} {ours:>9.2f} {reference:>14.2f} {tool:<15} {ratio:>8.2f} {few_peak:>14.1f} {peak:>6.1f}")
    print("Ours: from `Quillet.exe /B` to the job's end, start-up included; peak: resident size of the Quillet process.")
    print("Goal: the peak of the single-file and TIFF jobs does not grow with the page count.")


if __name__ == "__main__":
    main()
