#!/usr/bin/env bash
# The suite for a person trying it: a fresh prefix, the programs installed
# into it, and what exists of the suite run for real.
set -euo pipefail
source "$ROOT/scripts/lib.sh"
source "$ROOT/scripts/prepare.sh"

prepare
RESULTS="$ROOT/demo-results"
rm -rf "$RESULTS"
mkdir -p "$RESULTS"
export WINEPREFIX="$BUILD_DIR/wine/$QUILLET_ARCH/demo"
stop_prefix "$WINEPREFIX"
rm -rf "$WINEPREFIX"
cp -a "$BUILD_DIR/wine/$QUILLET_ARCH/template" "$WINEPREFIX"

start_xvfb
boot_prefix "$WINEPREFIX"
cleanup() {
    stop_prefix "$WINEPREFIX"
    stop_xvfb
}
trap cleanup EXIT

source "$ROOT/scripts/wine-env.sh"
BIN="$BUILD_DIR/tree-$QUILLET_ARCH/bin"
for step in "$ROOT"/scripts/demo.d/*.sh; do
    source "$step"
done
echo
echo "The sample CD's image is $BUILD_DIR/tree-$QUILLET_ARCH/sample-cd.iso"
echo "Results are in $RESULTS"
