#!/usr/bin/env bash
# CTest's emulator: runs a Windows program of the build in the test prefix.
# usage: wine-run.sh BUILD_DIR ARCH PROGRAM [ARGS...]
set -eu
BUILD_DIR=$1
QUILLET_ARCH=$2
shift 2
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/wine-env.sh"
[ -d "$WINEPREFIX" ] || { echo "wine-run: no prefix at $WINEPREFIX: run ./run test" >&2; exit 1; }
exec "$WINE" "$@"
