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
export WINEPREFIX="$WINE_ROOT/demo"
(source "$ROOT/scripts/wine-env.sh"; wineserver -k >/dev/null 2>&1 || true)
rm -rf "$WINEPREFIX"
cp -a "$WINE_ROOT/template" "$WINEPREFIX"

start_xvfb
cleanup() {
    (source "$ROOT/scripts/wine-env.sh"; wineserver -k >/dev/null 2>&1 || true)
    stop_xvfb
}
trap cleanup EXIT

source "$ROOT/scripts/wine-env.sh"
for step in "$ROOT"/scripts/demo.d/*.sh; do
    source "$step"
done
echo
echo "Results are in $RESULTS"
