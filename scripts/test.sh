#!/usr/bin/env bash
# Builds and runs every test; the last lines are CTest's summary. Arguments
# go to CTest: ./run test -R NAME runs the tests whose names match NAME.
set -euo pipefail
source "$ROOT/scripts/lib.sh"
source "$ROOT/scripts/prepare.sh"

prepare
TESTS_ROOT="$BUILD_DIR/wine/$QUILLET_ARCH/tests"
# Each test makes its prefixes below tests/TEST (tests/wine-run.sh and
# tests/e2e/harness.py) and ends them itself; what a killed test left ends here.
cleanup() {
    stop_test_prefixes "$TESTS_ROOT"
}
trap cleanup EXIT
stop_test_prefixes "$TESTS_ROOT"
# Two at a time, for the two cores this is made on (./run test -j N chooses:
# CTest takes the last -j).
note "running the tests"
status=0
ctest --test-dir "$BUILD_DIR/tree-$QUILLET_ARCH" --output-on-failure --timeout 600 -j 2 "$@" || status=$?
exit "$status"
