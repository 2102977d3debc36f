#!/usr/bin/env bash
# Runs every stored input of a native fuzzing target once (no new inputs).
# usage: replay-native.sh TARGET_BINARY CORPUS_FOLDER
set -eu
binary=$1 corpus=$2
[ -x "$binary" ] || { echo "replay: $binary is not built: run ./run test, which builds the native fuzzing tree" >&2; exit 1; }
# A finding lands in a folder of its own, never in the source tree.
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
"$binary" -runs=0 -artifact_prefix="$found/" "$corpus"
