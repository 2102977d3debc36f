#!/usr/bin/env bash
# Builds and runs every test; the last lines are CTest's summary.
set -euo pipefail
source "$ROOT/scripts/lib.sh"
source "$ROOT/scripts/prepare.sh"

prepare
fresh_test_prefix
start_xvfb
cleanup() {
    stop_prefix "$BUILD_DIR/wine/$QUILLET_ARCH/prefix"
    stop_xvfb
}
trap cleanup EXIT
boot_prefix "$BUILD_DIR/wine/$QUILLET_ARCH/prefix"
note "running the tests on display $DISPLAY"
status=0
# One test at a time: Wine programs of two prefixes started side by side on
# two cores failed now and then to start at all (an empty answer, exit 127).
ctest --test-dir "$BUILD_DIR/tree-$QUILLET_ARCH" --output-on-failure --timeout 600 "$@" || status=$?
exit "$status"
