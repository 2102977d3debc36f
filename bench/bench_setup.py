"""What a benchmark does before it loads the end-to-end harness: a display of
its own when there is none, and the harness pointed at the build of ./run test
(QUILLET_BUILD_DIR chooses another)."""
import os
import sys

# Windows need a display: run under a private X server when there is none.
if not os.environ.get("DISPLAY"):
    os.execvp("xvfb-run", ["xvfb-run", "-a", sys.executable, *sys.argv])

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
os.environ.setdefault("QUILLET_SOURCE", ROOT)
os.environ.setdefault("QUILLET_BUILD_DIR", os.path.join(ROOT, "build"))
os.environ.setdefault("QUILLET_ARCH", "x64" if os.system(
    "/usr/lib/i386-linux-gnu/ld-linux.so.2 --version >/dev/null 2>&1") else "x86")
os.environ.setdefault("QUILLET_BIN", os.path.join(os.environ["QUILLET_BUILD_DIR"],
                                                  "tree-" + os.environ["QUILLET_ARCH"], "bin"))
