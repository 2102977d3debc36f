#!/usr/bin/env bash
# Builds and runs every test; the last lines are CTest's summary.
set -euo pipefail
source "$ROOT/scripts/lib.sh"
source "$ROOT/scripts/prepare.sh"

prepare
fresh_test_prefix
start_xvfb
cleanup() {
    (source "$ROOT/scripts/wine-env.sh"; wineserver -k >/dev/null 2>&1 || true)
    stop_xvfb
}
trap cleanup EXIT
note "running the tests on display $DISPLAY"
status=0
ctest --test-dir "$BUILD_DIR/tree" --output-on-failure --timeout 600 -j 2 "$@" || status=$?
exit "$status"
