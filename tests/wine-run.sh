#!/usr/bin/env bash
# CTest's emulator: runs a Windows program of the build in a prefix of the
# test's own, fresh from the template, with an X server of its own, so that
# tests run side by side. QUILLET_TEST names the test (quillet_add_gtest
# sets it; the program's name otherwise). The prefix (0.7 GB) goes when the
# program succeeds and stays for a look when it fails, until the next run.
# usage: wine-run.sh BUILD_DIR ARCH PROGRAM [ARGS...]
set -eu
BUILD_DIR=$1
QUILLET_ARCH=$2
shift 2
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
name=${QUILLET_TEST:-$(basename "$1" .exe)}
template="$BUILD_DIR/wine/$QUILLET_ARCH/template"
[ -f "$template/system.reg" ] || { echo "wine-run: no template prefix at $template: run ./run test" >&2; exit 1; }
test_root="$BUILD_DIR/wine/$QUILLET_ARCH/tests/$name"
export WINEPREFIX="$test_root/default"
source "$ROOT/scripts/wine-env.sh"

# What an earlier run left: its programs end, its prefix goes.
if [ -d "$WINEPREFIX" ]; then
    "$WINESERVER" -k >/dev/null 2>&1 || true
fi
rm -rf "$test_root"
mkdir -p "$test_root"
cp -a "$template" "$WINEPREFIX"

display_file=$(mktemp)
# It ends with this script, also when CTest kills the script at its timeout.
setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$display_file" </dev/null >/dev/null 2>&1 &
xvfb=$!
status=1
finish() {
    "$WINESERVER" -k >/dev/null 2>&1 || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -f "$display_file"
    [ "$status" != 0 ] || [ -n "${QUILLET_KEEP_PREFIXES:-}" ] || rm -rf "$test_root"
}
trap finish EXIT
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
done
[ -s "$display_file" ] || { echo "wine-run: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"

# The server and the services start apart from CTest's pipe: they outlive
# the program, and CTest would wait for them to close it.
"$WINESERVER" -p </dev/null >/dev/null 2>&1
"$WINE" wineboot </dev/null >/dev/null 2>&1
status=0
"$WINE" "$@" || status=$?
exit "$status"
