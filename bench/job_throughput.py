#!/usr/bin/env python3
"""Benchmark: filing jobs on A4 colour pages at 200 dpi that the virtual scanner
reads from BMP files, against the tools a user would otherwise script on the
same files. Prints, per format: ours in pages per second, each reference in
pages per second and the ratio ours/reference, the latency of a page (from the
scan library's page callback to the page's file being complete: median and
maximum), Quillet's peak resident size at a few page counts, and what the
disk wrote for each of our jobs (a temporary page that goes to disk before it
is deleted costs the disk for nothing). Asserts nothing; it is no test.

Bitmaps show what the scan itself costs (its pages are bitmaps already,
as are the temporary pages a PDF is joined from), against a plain copy of
the files. References: `cjpeg` once per page (the JPEG encoder's own limit, start-up
included), `tiffcp` from uncompressed TIFF copies of the pages (libtiff's
encoder), ImageMagick's `mogrify` and a Pillow loop (Debian's python3-pil),
each one process for the whole batch, and `img2pdf`'s module in one Python
process to join JPEG pages into PDFs. All at JPEG quality 75; PNG at zlib level 6 with adaptive filters
(libpng's default, what the Image Library writes).

Ours: from `Quillet.exe /B` to the job's end, start-up included. A user's
tray instance runs from logon on, so by default one runs here too and the
job's process ends with its job; `--no-tray` times the job without one, when
its process goes on as the tray instance and the job ends once that
instance's window is up (the instance's start counted in). Latency:
the virtual scanner's "Page Log" gives when each page was handed to the
job; a single file is complete at its last write (its modification time), a
PDF's pages at the PDF's, and a page appended to a multi-page TIFF when the
callback returns (the append is written before it returns). Flat cost is
shown twice: whole jobs at two page counts, and the job's own pace (from the
first page's hand-over to the last page's file complete), which leaves out
the fixed cost of a process's start and exit under Wine, so that a cost that
grows with every page shows there alone.

Busy rows: the 50- and 500-page jobs run once more with another program
writing to the same disk beside them (`dd` of --busy-mib MiB, 6 GiB by
default, as a copy or a backup would), and each job's pages per second are
set against the single JPEG job's in the same conditions of the same run.

Run after ./run test (it uses that build):
    python3 bench/job_throughput.py [--pages N] [--flat-pages M] [--quick] [--no-tray]
QUILLET_BIN=<folder> measures another build's programs.
"""
import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import bench_setup  # noqa: F401  (a display and the harness's paths first)

sys.path.insert(0, os.path.join(bench_setup.ROOT, "quillet", "jobs", "tests"))
import harness  # noqa: E402
from harness import ARCH, BIN  # noqa: E402
from job_runner import QUILLET_EXE, TITLE, JobRunner  # noqa: E402
from test_jobs import job_file, pdf_pages  # noqa: E402

WIDTH, HEIGHT, DPI = 1654, 2339, 200
QUALITY = 75  # JPEG quality of every file made, ours and the references'
GROUP = 10  # pages per PDF of the "Pages2PDF" job
PAGE_CACHE = os.path.join(os.path.expanduser("~"), ".cache", "quillet-bench-pages", f"{WIDTH}x{HEIGHT}")
SYSTEM_PYTHON = "/usr/bin/python3"  # Debian's, which has python3-pil
WORDS = ("invoice order total amount customer account number date delivery address payment due tax "
         "reference item quantity price discount balance period statement signed received").split()


def make_page(path, n):
    """A page that looks like a document: a heading, text lines and a picture."""
    rng = random.Random(n)
    text = ["\n".join(" ".join(rng.choice(WORDS) for _ in range(rng.randint(8, 13))) for _ in range(lines))
            for lines in (22, 5)]
    subprocess.run(["convert", "-size", f"{WIDTH}x{HEIGHT}", "xc:white",
                    "-seed", str(n), "(", "-size", "760x520", "plasma:", ")",
                    "-geometry", "+160+1480", "-composite", "-fill", "black",
                    "-pointsize", "56", "-annotate", "+160+220", f"Page {n}",
                    "-pointsize", "30", "-interline-spacing", "12", "-annotate", "+160+340", text[0],
                    "-annotate", "+160+2080", text[1], "-units", "PixelsPerInch", "-density", str(DPI),
                    "-type", "TrueColor", "BMP3:" + path + ".part"], check=True)
    os.replace(path + ".part", path)


def distinct_pages(count):
    """Paths of `count` distinct page bitmaps, made once and kept in a cache."""
    os.makedirs(PAGE_CACHE, exist_ok=True)
    paths = []
    for n in range(1, count + 1):
        path = os.path.join(PAGE_CACHE, f"page{n:04}.bmp")
        if not os.path.exists(path):
            make_page(path, n)
        paths.append(path)
    return paths


def page_folder(scratch, distinct, count):
    """A folder of `count` pages: hard links to the distinct pages in turn."""
    folder = os.path.join(scratch, f"pages-{count}")
    if not os.path.isdir(folder):
        os.mkdir(folder)
        for n in range(count):
            os.link(distinct[n % len(distinct)], os.path.join(folder, f"page{n + 1:04}.bmp"))
    return folder


class PeakMemory(threading.Thread):
    """Samples a process's peak resident size (VmHWM) until it ends: for a
    process that goes on after its job, which cannot be waited for."""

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


def wait_with_peak(process, timeout):
    """Waits for a process to end and answers its peak resident size in KiB,
    as the kernel counted it, so a peak right before the exit (a PDF joined
    at the end of a short job) is not missed between two samples."""
    ended = {}

    def wait():
        _, ended["status"], ended["usage"] = os.wait4(process.pid, 0)

    waiter = threading.Thread(target=wait, daemon=True)
    waiter.start()
    waiter.join(timeout)
    if waiter.is_alive():
        process.kill()
        waiter.join()
        sys.exit(f"the job did not end within {timeout} s")
    process.returncode = os.waitstatus_to_exitcode(ended["status"])
    return ended["usage"].ru_maxrss  # KiB on Linux


def sectors_written(path):
    """Bytes the disk holding path has written since boot (its block device's
    statistics), or None where the device has none."""
    device = os.stat(path).st_dev
    try:
        with open(f"/sys/dev/block/{os.major(device)}:{os.minor(device)}/stat") as stat:
            return int(stat.read().split()[6]) * 512
    except (OSError, IndexError, ValueError):
        return None


def disk_rate(folder, mib=2048):
    """The disk's own sequential write rate in MiB/s: `dd` of mib MiB into
    folder, flushed to the disk before it ends (other programs' writes share
    the disk meanwhile)."""
    path = os.path.join(folder, "disk-rate.bin")
    os.sync()
    started = time.monotonic()
    subprocess.run(["dd", "if=/dev/zero", f"of={path}", "bs=4M", f"count={mib // 4}", "conv=fdatasync"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seconds = time.monotonic() - started
    os.remove(path)
    return mib / seconds


def dirty_limit_text():
    """What the kernel lets writers leave unwritten in the file cache before it
    throttles them (vm.dirty_ratio or vm.dirty_bytes)."""
    try:
        with open("/proc/sys/vm/dirty_bytes") as f:
            limit = int(f.read())
        if limit:
            return f"{limit / 2**30:.1f} GiB"
        with open("/proc/sys/vm/dirty_ratio") as f:
            ratio = int(f.read())
        with open("/proc/meminfo") as f:
            available = next(int(line.split()[1]) for line in f if line.startswith("MemAvailable:"))
        return f"{ratio} % of the available memory (about {available * ratio / 100 / 2**20:.1f} GiB now)"
    except (OSError, ValueError, StopIteration):
        return "an unknown amount"


class BusyWriter:
    """Another program writing to the same disk beside a job (a copy, a backup, an
    update): `dd` of a stated size into the scratch folder, started right
    before the job; stopped and its file deleted after the job. Answers the
    MiB it wrote while the job ran."""

    def __init__(self, folder, mib):
        self.path = os.path.join(folder, "busy-writer.bin")
        self.process = subprocess.Popen(["dd", "if=/dev/zero", f"of={self.path}", "bs=4M", f"count={mib // 4}"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The job starts once the writer has begun filling the page cache.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and (not os.path.exists(self.path) or os.path.getsize(self.path) < 64 << 20):
            if self.process.poll() is not None:
                break
            time.sleep(0.01)

    def stop(self):
        written = os.path.getsize(self.path) if os.path.exists(self.path) else 0
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        if os.path.exists(self.path):
            os.remove(self.path)
        return written / 2**20


# ---------------------------------------------------------------- our jobs

def unix_ns(filetime):
    return (filetime - 116444736000000000) * 100


def read_page_log(path):
    """[(callback ns, returned ns)] in page order, or None without a log."""
    if not os.path.exists(path):
        return None
    times = []
    with open(path) as log:
        for line in log:
            fields = line.split()
            if len(fields) == 6 and fields[0] == "page":
                times.append((unix_ns(int(fields[3])), unix_ns(int(fields[5]))))
    return times or None


def files_with(out, ext):
    return sorted(os.path.join(out, n) for n in os.listdir(out) if n.lower().endswith(ext))


def tiff_pages(path):
    out = subprocess.run(["identify", "-ping", "-format", "%p\n", path], capture_output=True, text=True, check=True)
    return len(out.stdout.split())


def single_files(ext):
    """Pages made and per-page completion times of a job writing one file a page."""
    def made(out, log, count):
        files = files_with(out, ext)
        return len(files), [os.stat(f).st_mtime_ns for f in files]
    return made


def multi_page_tiff(out, log, count):
    files = files_with(out, ".tif")
    pages = sum(tiff_pages(f) for f in files)
    return pages, [returned for _, returned in log] if log else []


def pdf_files(group):
    def made(out, log, count):
        files = files_with(out, ".pdf")
        pages = [pdf_pages(f) for f in files]
        done = []
        for f, n in zip(files, pages):
            done += [os.stat(f).st_mtime_ns] * n
        return sum(pages), done
    return made


# name, format values of the job file's mode section, what the output holds
JOBS = [
    ("BMP single files", "Format=1\n", single_files(".bmp")),
    ("JPEG single files", f"Format=2\nJPEG Image Quality={QUALITY}\n", single_files(".jpg")),
    ("TIFF single files", f"Format=3\nTIFF Image Quality={QUALITY}\n", single_files(".tif")),
    ("multi-page TIFF", f"Format=6\nTIFF Image Quality={QUALITY}\n", multi_page_tiff),
    ("PNG single files", "Format=4\n", single_files(".png")),
    ("PDF single file", f"Format=5\nPDF Single File=1\nJPEG Image Quality={QUALITY}\n", pdf_files(0)),
    (f"PDF {GROUP}-page groups", f"Format=5\nPDF Single File=0\nPages2PDF={GROUP}\nJPEG Image Quality={QUALITY}\n",
     pdf_files(GROUP)),
    # What a new button does: "Pages2PDF" 1, a PDF for every page.
    ("PDF one per page", f"Format=5\nPDF Single File=0\nPages2PDF=1\nJPEG Image Quality={QUALITY}\n",
     pdf_files(1)),
]


class Ours:
    def __init__(self, runner, tray):
        self.runner = runner
        self.log_linux = runner.wine.drive_c("out", "pages.log")
        os.makedirs(os.path.dirname(self.log_linux), exist_ok=True)
        self.tray = None
        if tray:
            self.tray = runner.wine.start(runner.program_folder(QUILLET_EXE))
            runner.wine.ui("wait", title=TITLE, timeout_ms=60 * 1000)

    def close(self):
        if self.tray:
            self.runner.quit()
            self.runner.wine.wait_exit(self.tray, timeout=60)
            self.tray = None

    def run(self, folder, count, format_values, made, busy=None):
        """(seconds, peak KiB, [latency ms] or None, where the time went or None,
        bytes the disk wrote from the job's start until its files were on disk, or None,
        the job's own pace in pages/s or None, seconds from the last page's hand-over
        to the last file complete or None, MiB the busy writer wrote or None).
        busy: (folder, MiB) of a writer that runs beside the job."""
        runner = self.runner
        from harness import to_windows_path
        if os.path.exists(self.log_linux):
            os.remove(self.log_linux)
        runner.device(Page_Folder=to_windows_path(folder), Page_Log="C:\\out\\pages.log")
        out, win = runner.folder("bench")
        job = runner.write_job(job_file("filing", win, extra="Date And Time=0\nString Prefix=Page\nPad=4",
                                        mode_section=format_values))
        os.sync()  # what earlier runs left in the file cache is not this job's
        disk_before = sectors_written(os.path.dirname(self.log_linux))
        writer = BusyWriter(*busy) if busy else None
        start, wall_start = time.monotonic(), time.time()
        process = runner.start_job(1, job)
        if self.tray:
            # The tray instance's window is up all along: the job's process ends with its job.
            peak_kib = wait_with_peak(process, timeout=1800)
        else:
            memory = PeakMemory(process.pid)
            runner.wine.ui("wait", title=TITLE, timeout_ms=1800 * 1000)
        seconds, wall_end = time.monotonic() - start, time.time()
        if not self.tray:
            runner.finish(process)
            memory.join()
            peak_kib = memory.kib
        busy_mib = writer.stop() if writer else None
        os.sync()  # the job's files that are still in the file cache go to disk as well
        disk_after = sectors_written(os.path.dirname(self.log_linux))
        disk = None if disk_before is None or disk_after is None else disk_after - disk_before
        log = read_page_log(self.log_linux)
        pages, done = made(out, log, count)
        if pages != count:
            sys.exit(f"the job made {pages} pages of {count}")
        latency = steady = tail = None
        if log and len(log) == count and len(done) == count:
            latency = [(d - c) / 1e6 for (c, _), d in zip(log, done)]
            # The job's own pace: from the first page's hand-over until the
            # last page's file is complete, without the process's start and exit.
            steady = count / ((max(done) - log[0][0]) / 1e9)
            # What the user waits for once the feeder stops (a PDF's join).
            tail = (max(done) - log[-1][0]) / 1e9
        return seconds, peak_kib, latency, phases(log, wall_start, wall_end), disk, steady, tail, busy_mib


def phases(log, wall_start, wall_end):
    """Where a job's time went: (seconds to the first page, the scanner's own
    ms per page between callbacks, ours in the callback per page (median),
    seconds from the last page to the job's end, ours in the callback at the
    90th percentile and on average), or None without a log."""
    if not log or len(log) < 2:
        return None
    gaps = [(later[0] - earlier[1]) / 1e6 for earlier, later in zip(log, log[1:])]
    inside = [(returned - handed) / 1e6 for handed, returned in log]
    return (log[0][0] / 1e9 - wall_start, statistics.median(gaps), statistics.median(inside),
            wall_end - log[-1][1] / 1e9, sorted(inside)[len(inside) * 9 // 10], statistics.mean(inside))


# ---------------------------------------------------------------- references

def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)


def stem(page):
    return os.path.splitext(os.path.basename(page))[0]


def copy_pages(pages, out):
    copies = [os.path.join(out, stem(page) + ".bmp") for page in pages]
    for page, copy in zip(pages, copies):
        shutil.copyfile(page, copy)
    return copies


def cjpeg_pages(pages, out):
    jpegs = []
    for page in pages:
        jpegs.append(os.path.join(out, stem(page) + ".jpg"))
        run("cjpeg", "-quality", str(QUALITY), "-outfile", jpegs[-1], page)
    return jpegs


def mogrify(pages, out, ext, *options):
    run("mogrify", "-path", out, "-format", ext, *options, *pages)
    return [os.path.join(out, stem(p) + "." + ext) for p in pages]


def pillow(pages, out, script):
    """One Python process saving every page as `script` says (variables page, name, Image, pages, out)."""
    program = ("import sys, os\nfrom PIL import Image\nout = sys.argv[1]\npages = sys.argv[2:]\n" + script)
    run(SYSTEM_PYTHON, "-c", program, out, *pages)


PILLOW_EACH = ("for page in pages:\n    name = os.path.join(out, os.path.splitext(os.path.basename(page))[0])\n"
               "    Image.open(page).save(name + {ext!r}, **{options})\n")


def pillow_each(ext, **options):
    return lambda pages, out: pillow(pages, out, PILLOW_EACH.format(ext=ext, options=options))


def img2pdf_groups(jpegs, out, group):
    """The JPEG files joined `group` at a time (0: all in one PDF) by one Python process with img2pdf's module,
    so a PDF for every page does not pay a process start for each."""
    program = ("import sys, os, img2pdf\nout, size = sys.argv[1], int(sys.argv[2])\njpegs = sys.argv[3:]\n"
               "for k in range(0, len(jpegs), size):\n"
               "    with open(os.path.join(out, f'pages{k // size:04}.pdf'), 'wb') as pdf:\n"
               "        pdf.write(img2pdf.convert(jpegs[k:k + size]))\n")
    run(SYSTEM_PYTHON, "-c", program, out, str(group or len(jpegs)), *jpegs)


def tiff_copies(pages, scratch):
    """Uncompressed TIFF copies of the pages (made before timing): tiffcp's input."""
    folder = os.path.join(scratch, "tiff-copies")
    if not os.path.isdir(folder):
        os.mkdir(folder)
        run("mogrify", "-path", folder, "-format", "tif", "-compress", "none", *pages)
    return [os.path.join(folder, stem(p) + ".tif") for p in pages]


def references(scratch):
    """Per job: [(name, make(pages, out))]."""
    tiffcp = ["tiffcp", "-c", f"jpeg:{QUALITY}", "-r", "64"]

    def tiffcp_each(pages, out):
        for source in tiff_copies(pages, scratch):
            run(*tiffcp, source, os.path.join(out, os.path.basename(source)))

    def tiffcp_batch(pages, out):
        run(*tiffcp, *tiff_copies(pages, scratch), os.path.join(out, "pages.tif"))

    def pillow_multi(pages, out):
        pillow(pages, out, "first, *rest = [Image.open(p) for p in pages]\n"
                           f"first.save(os.path.join(out, 'pages.tif'), save_all=True, append_images=rest, "
                           f"compression='jpeg', quality={QUALITY})\n")

    def pdf_with(make, group):
        return lambda pages, out: img2pdf_groups(make(pages, out), out, group)

    mogrify_jpeg = lambda pages, out: mogrify(pages, out, "jpg", "-quality", str(QUALITY))  # noqa: E731
    return {
        "BMP single files": [("copy per page", copy_pages)],
        "JPEG single files": [("cjpeg per page", cjpeg_pages), ("mogrify", mogrify_jpeg),
                              ("Pillow", pillow_each(".jpg", quality=QUALITY))],
        "TIFF single files": [("tiffcp per page", tiffcp_each),
                              ("mogrify", lambda p, o: mogrify(p, o, "tif", "-compress", "JPEG",
                                                               "-quality", str(QUALITY))),
                              ("Pillow", pillow_each(".tif", compression="jpeg", quality=QUALITY))],
        "multi-page TIFF": [("tiffcp", tiffcp_batch), ("Pillow", pillow_multi)],
        "PNG single files": [("Pillow", pillow_each(".png", compress_level=6)),
                             ("mogrify", lambda p, o: mogrify(p, o, "png", "-quality", "65"))],
        "PDF single file": [("cjpeg+img2pdf", pdf_with(cjpeg_pages, 0)),
                            ("mogrify+img2pdf", pdf_with(mogrify_jpeg, 0))],
        f"PDF {GROUP}-page groups": [("cjpeg+img2pdf", pdf_with(cjpeg_pages, GROUP)),
                                     ("mogrify+img2pdf", pdf_with(mogrify_jpeg, GROUP))],
        "PDF one per page": [("cjpeg+img2pdf", pdf_with(cjpeg_pages, 1)),
                             ("mogrify+img2pdf", pdf_with(mogrify_jpeg, 1))],
    }


def time_reference(make, pages, scratch):
    out = os.path.join(scratch, "reference")
    shutil.rmtree(out, ignore_errors=True)
    os.mkdir(out)
    start = time.monotonic()
    make(pages, out)
    seconds = time.monotonic() - start
    shutil.rmtree(out)
    return seconds


# ---------------------------------------------------------------- main

def latency_text(latency):
    if not latency:
        return "n/a"
    return f"{statistics.median(latency):.0f}/{max(latency):.0f}"


def goals(rows, counts, args):
    """The figures the goals are read from, side by side from this one run."""
    by_name = {name: result for name, result, _ in rows}
    jpeg = by_name.get("JPEG single files")
    big = [c for c in counts if c != args.few_pages or len(counts) == 1]
    if jpeg:
        print(f"\nAgainst single JPEG files (pages per second of the job over the JPEG job's in the same "
              f"conditions; whole job / own pace); busy: a writer of {args.busy_mib} MiB beside the job")
        head = "".join(f" {f'{c}p quiet':>13} {f'{c}p busy':>13}" for c in big)
        print(f"{'job':<20}{head}")
        for name, result in by_name.items():
            cells = ""
            for c in big:
                for key in (c, ("busy", c)):
                    if key in result and key in jpeg and result[key][5] and jpeg[key][5]:
                        whole = (c / result[key][0]) / (c / jpeg[key][0])
                        cells += f" {whole:>6.2f}/{result[key][5] / jpeg[key][5]:<6.2f}"
                    else:
                        cells += f" {'-':>13}"
            print(f"{name:<20}{cells}")
    print("\nPer page count (quiet): the job's own pace p/s, the page callback's ms (median/90th percentile/mean), "
          "peak MiB; the pace "
          "at the largest count over each smaller one (flat: within 0.90-1.10); from the last page's hand-over to "
          "the last file complete (a PDF's join: what the user waits for after the feeder stops); what the disk "
          "wrote and its rate over the job")
    print(f"{'job':<20} {'pages':>6} {'pace p/s':>9} {'callback ms':>16} {'peak MiB':>9} {'pace ratio':>11} "
          f"{'last->done s':>13} {'disk MiB':>9} {'disk MiB/s':>11} {'busy writer MiB':>16}")
    top = max(counts)
    for name, result in by_name.items():
        for key in list(counts) + [("busy", c) for c in big]:
            if key not in result:
                continue
            c = key[1] if isinstance(key, tuple) else key
            seconds, peak, _, spent, disk, steady, tail, busy_mib = result[key]
            ratio = "-"
            if not isinstance(key, tuple) and c == top and steady:
                ratio = "/".join(f"{steady / result[o][5]:.2f}" for o in counts if o != top and result[o][5])
            label = f"{c}{' busy' if isinstance(key, tuple) else ''}"
            callback = f"{spent[2]:.1f}/{spent[4]:.1f}/{spent[5]:.1f}" if spent else "-"
            print(f"{name:<20} {label:>6} {steady or 0:>9.1f} {callback:>16} {peak / 1024:>9.1f} "
                  f"{ratio:>11} {tail if tail is not None else 0:>13.2f} "
                  f"{'-' if disk is None else f'{disk / 2**20:.0f}':>9} "
                  f"{'-' if disk is None else f'{disk / 2**20 / seconds:.0f}':>11} "
                  f"{'-' if busy_mib is None else f'{busy_mib:.0f}':>16}")


def pdf_page_steps(runner, folders, counts, scratch, busy_mib):
    """A PDF job's temporary pages step by step (bench/job_steps_probe.cpp in
    its "pdf" mode, through the job engine's names and the Image Library's and
    the PDF library's own code), at each page count, quiet and beside the busy
    writer: {(busy, count): ({step: (median ms, max ms)}, join ms per page,
    page bytes, write calls, busy writer MiB)}."""
    from harness import to_windows_path
    out = runner.wine.drive_c("steps")
    found = {}
    for busy in [False, True] if busy_mib else [False]:
        for n in counts:
            shutil.rmtree(out, ignore_errors=True)
            os.makedirs(out)
            os.sync()
            writer = BusyWriter(scratch, busy_mib) if busy else None
            try:
                done = runner.wine.run(os.path.join(BIN, "job_steps_probe.exe"), to_windows_path(folders[n]),
                                       "C:\\steps", str(QUALITY), "pdf", timeout=1800)
            finally:
                written = writer.stop() if writer else None
            if done.returncode != 0:
                sys.exit(f"the step probe failed: {done.stdout}{done.stderr}")
            steps = {m[1]: (float(m[2]), float(m[3]))
                     for m in re.finditer(r"step (.+?)\s+median_ms\s+([\d.]+)\s+max_ms\s+([\d.]+)", done.stdout)}
            join = re.search(r"per_page_ms\s+([\d.]+)", done.stdout)
            size = re.search(r"page_bytes (\d+) write_calls (\d+)", done.stdout)
            found[(busy, n)] = (steps, float(join[1]) if join else None, int(size[1]) if size else None,
                                int(size[2]) if size else None, written)
    return found


def print_pdf_page_steps(found, busy_mib):
    print(f"\nA PDF job's temporary page, step by step (ms, median/max over the pages; busy: beside a writer of "
          f"{busy_mib} MiB): the temporary name with its empty file, the Image Library's save into that file, the "
          f"same save under a new name (a second name and a rename) for comparison, the join per page, the delete")
    names = ["name and empty file", "save into the empty file", "save under a new name"]
    print(f"{'pages':>10} {'name+file':>13} {'save in place':>15} {'save new name':>15} {'in place/new':>13} "
          f"{'join/page':>10} {'delete':>13} {'page MiB':>9} {'writes':>7} {'busy MiB':>9}")
    for (busy, n), (steps, join, size, calls, written) in found.items():
        cells = [f"{steps[k][0]:.2f}/{steps[k][1]:.1f}" if k in steps else "-" for k in names]
        ratio = (f"{steps[names[1]][0] / steps[names[2]][0]:.2f}"
                 if names[1] in steps and names[2] in steps and steps[names[2]][0] else "-")
        delete = steps.get("delete temporary bmp")
        print(f"{str(n) + (' busy' if busy else ''):>10} {cells[0]:>13} {cells[1]:>15} {cells[2]:>15} {ratio:>13} "
              f"{'-' if join is None else f'{join:.2f}':>10} "
              f"{'-' if delete is None else f'{delete[0]:.2f}/{delete[1]:.1f}':>13} "
              f"{'-' if size is None else f'{size / 2**20:.1f}':>9} {'-' if calls is None else calls:>7} "
              f"{'-' if written is None else f'{written:.0f}':>9}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pages", type=int, default=50, help="pages of the timed jobs (default 50)")
    parser.add_argument("--flat-pages", type=int, default=500,
                        help="pages of the second run for flatness, hard links of the first (0: none)")
    parser.add_argument("--few-pages", type=int, default=10, help="pages of the run for the smallest peak")
    parser.add_argument("--quick", action="store_true", help="a smoke run: 4 pages, no flat run, one reference each")
    parser.add_argument("--only", help="only the jobs whose name contains this text")
    parser.add_argument("--no-references", action="store_true", help="ours only")
    parser.add_argument("--no-tray", action="store_true",
                        help="no tray instance running: the job's process goes on as one, its start timed too")
    parser.add_argument("--no-steps", action="store_true", help="no step-by-step run of a PDF job's pages")
    parser.add_argument("--busy-mib", type=int, default=6144,
                        help="MiB the writer beside the busy rows writes to the same disk (0: no busy rows)")
    args = parser.parse_args()
    if args.quick:
        args.pages, args.flat_pages, args.few_pages = 4, 0, 2
    counts = sorted({args.few_pages, args.pages} | ({args.flat_pages} if args.flat_pages else set()))
    load = os.getloadavg()
    with tempfile.TemporaryDirectory(prefix="quillet-bench-") as scratch:
        distinct = distinct_pages(min(args.pages, 50))
        folders = {n: page_folder(scratch, distinct, n) for n in counts}
        pages = sorted(os.path.join(folders[args.pages], n) for n in os.listdir(folders[args.pages]))
        refs = references(scratch)
        selected = [name for name, _, _ in JOBS if not args.only or args.only.lower() in name.lower()]
        if not args.no_references and any("TIFF" in name for name in selected):
            tiff_copies(pages, scratch)  # tiffcp's input, made before any timing
        disk = disk_rate(scratch)
        runner = JobRunner("bench-jobs")
        rows = []
        ours = None
        try:
            ours = Ours(runner, tray=not args.no_tray)
            for name, format_values, made in JOBS:
                if name not in selected:
                    continue
                result = {}
                for n in counts:
                    result[n] = ours.run(folders[n], n, format_values, made)
                busy_counts = [c for c in counts if c != args.few_pages or len(counts) == 1] if args.busy_mib else []
                for n in busy_counts:
                    result[("busy", n)] = ours.run(folders[n], n, format_values, made, busy=(scratch, args.busy_mib))
                tools = [] if args.no_references else refs[name][:1] if args.quick else refs[name]
                timed = [(tool, args.pages / time_reference(make, pages, scratch)) for tool, make in tools]
                rows.append((name, result, timed))
                print(f"  {name}: done", file=sys.stderr, flush=True)
            steps = None if args.no_steps else pdf_page_steps(runner, folders, counts, scratch, args.busy_mib)
        finally:
            if ours:
                ours.close()
            runner.shutdown()
    end_load = os.getloadavg()
    n, flat = args.pages, args.flat_pages
    print(f"Filing jobs, {n} A4 colour pages at {DPI} dpi ({WIDTH}x{HEIGHT}, 24-bit BMP), JPEG quality {QUALITY}; "
          f"{ARCH} build under {'64-bit ' if ARCH == 'x64' else ''}Wine ({BIN}); "
          f"{'no tray instance running (the job ends once its process is the tray instance)' if args.no_tray else 'the tray instance running (the job ends with its process)'}")
    print(f"load average at start {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}, at end {end_load[0]:.2f} "
          f"{end_load[1]:.2f} {end_load[2]:.2f}; {os.cpu_count()} cores; the disk's own write rate {disk:.0f} MiB/s "
          f"(2 GiB written and flushed before the jobs); the kernel holds at most "
          f"{dirty_limit_text()} of unwritten file data before it makes writers wait for the disk")
    flat_head = f"{'p/s ' + str(flat) + 'p':>9} {str(flat) + '/' + str(n):>7} {'paced':>7} " if flat else ""
    print(f"{'job':<20} {'ours p/s':>9} {flat_head}{'latency ms':>12} "
          f"{'peak MiB ' + '/'.join(str(c) for c in counts) + ' p':>22}   {'reference':<16} {'ref p/s':>8} "
          f"{'ours/ref':>8}")
    for name, result, timed in rows:
        seconds, _, latency, _, _, steady = result[n][:6]
        ours = n / seconds
        flat_cells = ""
        if flat:
            ours_flat = flat / result[flat][0]
            steady_flat = result[flat][5]
            paced = f"{steady_flat / steady:.2f}" if steady and steady_flat else "n/a"
            flat_cells = f"{ours_flat:>9.2f} {ours_flat / ours:>7.2f} {paced:>7} "
        peaks = "/".join(f"{result[c][1] / 1024:.1f}" for c in counts)
        lead = f"{name:<20} {ours:>9.2f} {flat_cells}{latency_text(latency):>12} {peaks:>22}"
        for i, (tool, reference) in enumerate(timed):
            print(f"{lead if i == 0 else '':<{len(lead)}}   {tool:<16} {reference:>8.2f} {ours / reference:>8.2f}")
        if not timed:
            print(lead)
    print("\nWhere the time of ours went: start-up to the first page, then per page (median) the scanner's own "
          "time between callbacks and ours in the callback, then from the last page to the job's end (a PDF's join, "
          "the process's exit, or with --no-tray the tray instance's start); and what the disk wrote from the job's start until its files were on disk "
          "(the whole disk's count: the files made, and any temporary page that went to disk before it was deleted).")
    print(f"{'job':<20} {'pages':>6} {'start s':>8} {'scanner ms':>11} {'callback ms':>12} {'end s':>7} "
          f"{'disk MiB':>9} {'paced p/s':>10}")
    for name, result, _ in rows:
        for count in counts:
            spent, disk, steady = result[count][3], result[count][4], result[count][5]
            disk_text = "-" if disk is None else f"{disk / 2**20:.0f}"
            steady_text = "-" if steady is None else f"{steady:.2f}"
            if spent:
                print(f"{name:<20} {count:>6} {spent[0]:>8.2f} {spent[1]:>11.1f} {spent[2]:>12.1f} {spent[3]:>7.2f} "
                      f"{disk_text:>9} {steady_text:>10}")
    goals(rows, counts, args)
    if steps:
        print_pdf_page_steps(steps, args.busy_mib)
    print("ours/ref: pages per second of ours over the reference's (1/1.3 = 0.77: ours takes 1.3 times as long).")
    print(f"latency: page callback to the page's file complete, median/max over the {n}-page job.")
    if flat:
        print(f"{flat}/{n}: pages per second at {flat} pages over that at {n} (flat cost: within 0.90-1.10), "
              "whole jobs, the process's start and exit included.")
        print(f"paced: the same ratio of the job's own pace, from the first page's hand-over to the last page's file "
              "complete (a PDF's join included, the process's start and exit left out): what grows with every page "
              "shows here alone.")


if __name__ == "__main__":
    main()
    harness.finish(passed=True)
