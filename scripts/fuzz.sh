#!/usr/bin/env bash
# ./run fuzz [TARGET] [SECONDS]: runs the fuzzing campaign of one target, or of
# every target one after the other, for SECONDS each (default 600), at low
# priority. Native targets (libFuzzer) add the inputs that reach new code to
# fuzz/corpus/TARGET (merged, so the stored corpus stays small); Windows
# targets run zzuf-mutated batches of their corpus under Wine and stop early
# once FUZZ_WINE_INPUTS inputs (default 100000) have run. A crash, hang or
# sanitizer report is kept in build/fuzz/TARGET/findings/ with its log; the
# summary line of each target says how many inputs ran and what was found.
set -euo pipefail
source "$ROOT/scripts/lib.sh"
source "$ROOT/scripts/prepare.sh"

mapfile -t NATIVE_TARGETS < <(awk '$2 == "native" { print $1 }' "$ROOT/fuzz/targets.txt")
mapfile -t WINE_TARGETS < <(awk '$2 == "wine" { print $1 }' "$ROOT/fuzz/targets.txt")
WINE_BATCH=${FUZZ_WINE_BATCH:-5000}
WINE_INPUTS=${FUZZ_WINE_INPUTS:-100000}

target=${1:-all}
seconds=${2:-600}
[[ "$seconds" =~ ^[0-9]+$ ]] || die "usage: ./run fuzz [TARGET|all] [SECONDS]"
is_one_of() {
    local x=$1
    shift
    local t
    for t in "$@"; do [ "$t" = "$x" ] && return 0; done
    return 1
}
if [ "$target" != all ] && ! is_one_of "$target" "${NATIVE_TARGETS[@]}" "${WINE_TARGETS[@]}"; then
    die "unknown target $target; targets: ${NATIVE_TARGETS[*]} ${WINE_TARGETS[*]}"
fi

# Only what the chosen targets need is built: the native tree, and for the
# Windows targets the driver in the tree the tests run and a template prefix.
wants_wine=0
for t in "${WINE_TARGETS[@]}"; do
    { [ "$target" = all ] || [ "$target" = "$t" ]; } && wants_wine=1
done
mkdir -p "$BUILD_DIR"
ensure_packages
QUILLET_ARCH=$(test_arch)
export QUILLET_ARCH
build_fuzz_tree
if [ "$wants_wine" = 1 ]; then
    build_tree "$QUILLET_ARCH" "$(ensure_codecs "$QUILLET_ARCH")" fuzz_driver
    ensure_template_prefix
fi
NATIVE_TREE="$BUILD_DIR/fuzz-native"
DRIVER="$BUILD_DIR/tree-$QUILLET_ARCH/bin/fuzz_driver.exe"

fuzz_native() {
    local t=$1 work="$BUILD_DIR/fuzz/$1"
    mkdir -p "$work/corpus" "$work/findings"
    note "fuzzing $t (native) for $seconds s"
    local status=0
    nice -n 15 "$NATIVE_TREE/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus" "$ROOT/fuzz/corpus/$t" \
        >"$work/run.log" 2>&1 || status=$?
    # What reached new code joins the stored corpus, minimised against it.
    nice -n 15 "$NATIVE_TREE/fuzz_$t" -merge=1 "$ROOT/fuzz/corpus/$t" "$work/corpus" >"$work/merge.log" 2>&1 || true
    local runs cov ft
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/run.log" | grep -o '[0-9]*$' || echo '?')
    cov=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$work/run.log" | tail -n1 || true)
    if [ "$status" = 0 ]; then
        echo "fuzz: $t native ${seconds}s runs=$runs ${cov:-} findings=0"
    else
        echo "fuzz: $t native runs=$runs ${cov:-} FINDING (exit $status): see $work/findings and $work/run.log"
        grep -E 'ERROR|SUMMARY|Test unit written' "$work/run.log" | head -n 5
    fi
    return "$status"
}

fuzz_wine() {
    local t=$1 work="$BUILD_DIR/fuzz/$1"
    mkdir -p "$work/findings"
    note "fuzzing $t (Wine, zzuf) for $seconds s or $WINE_INPUTS inputs"
    local start=$SECONDS executed=0 found=0 batch=0 status
    local seed_base=$(( $(date +%s) % 100000 * 1000 ))
    while [ $((SECONDS - start)) -lt "$seconds" ] && [ "$executed" -lt "$WINE_INPUTS" ]; do
        batch=$((batch + 1))
        rm -rf "$work/batch"
        nice -n 15 python3 "$ROOT/fuzz/zzuf_batch.py" "$ROOT/fuzz/corpus/$t" "$work/batch" "$WINE_BATCH" \
            $((seed_base + batch)) >/dev/null
        status=0
        QUILLET_TEST="fuzz_campaign_$t" nice -n 15 "$ROOT/tests/wine-run.sh" "$BUILD_DIR" "$QUILLET_ARCH" \
            "$DRIVER" "$t" --time-limit 10 "$work/batch" >"$work/batch.log" 2>&1 || status=$?
        executed=$((executed + $(grep -c '^> ' "$work/batch.log" || true)))
        if [ "$status" != 0 ]; then
            # The input in progress when the driver stopped is the culprit.
            local last
            last=$(grep '^> ' "$work/batch.log" | tail -n1 | tr -d '\r' | sed 's/^> //; s/^Z://; s/\\/\//g')
            found=$((found + 1))
            if [ -n "$last" ] && [ -f "$last" ]; then
                cp "$last" "$work/findings/"
                cp "$work/batch.log" "$work/findings/$(basename "$last").log"
            fi
            echo "fuzz: $t finding in batch $batch (exit $status): $work/findings/$(basename "${last:-none}")"
            tail -n 5 "$work/batch.log"
        fi
    done
    rm -rf "$work/batch"
    echo "fuzz: $t wine $((SECONDS - start))s inputs=$executed findings=$found"
    [ "$found" = 0 ]
}

overall=0
for t in "${NATIVE_TARGETS[@]}" "${WINE_TARGETS[@]}"; do
    [ "$target" = all ] || [ "$target" = "$t" ] || continue
    if is_one_of "$t" "${NATIVE_TARGETS[@]}"; then
        fuzz_native "$t" || overall=1
    else
        fuzz_wine "$t" || overall=1
    fi
done
exit "$overall"
