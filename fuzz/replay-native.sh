#!/usr/bin/env bash
# Runs every stored input of a native fuzzing target once (no new inputs).
# usage: replay-native.sh TARGET_BINARY CORPUS_FOLDER
set -eu
binary=$1 corpus=$2
[ -x "$binary" ] || { echo "replay: $binary is not built: run ./run test, which builds the native fuzzing tree" >&2; exit 1; }
# A finding lands in a folder of its own, never in the source tree.
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
# No stored input is larger than a few kilobytes: an allocation of hundreds of
# megabytes is a reader trusting a size field, and fails the replay.
"$binary" -runs=0 -malloc_limit_mb=512 -artifact_prefix="$found/" "$corpus"
