# Configures and builds the whole tree for one architecture.
# shellcheck shell=bash

# build_tree ARCH CODECS [TARGET]: the tree lands in $BUILD_DIR/tree-ARCH;
# with TARGET only that target and what it needs are built.
build_tree() {
    local arch=$1 codecs=$2 only=${3:-}
    local tree="$BUILD_DIR/tree-$arch" log="$BUILD_DIR/build-$arch.log"
    cmake -S "$ROOT" -B "$tree" -G Ninja -DMINGW_ARCH="$arch" \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCODEC_PREFIX="$codecs" \
        -DQUILLET_BUILD_DIR="$BUILD_DIR" >"$log" 2>&1 ||
        { tail -n 30 "$log" >&2; die "configuring the $arch build failed (see $log)"; }
    note "building ($arch)"
    cmake --build "$tree" ${only:+--target "$only"} >>"$log" 2>&1 ||
        { grep -E 'error|Error' "$log" | head -n 30 >&2; die "the $arch build failed (see $log)"; }
}

# build_fuzz_tree: the native fuzzing targets (clang, libFuzzer, sanitizers)
# land in $BUILD_DIR/fuzz-native; the tests replay their corpora.
build_fuzz_tree() {
    local tree="$BUILD_DIR/fuzz-native" log="$BUILD_DIR/build-fuzz-native.log"
    CC=clang CXX=clang++ cmake -S "$ROOT/fuzz/native" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        >"$log" 2>&1 || { tail -n 30 "$log" >&2; die "configuring the native fuzzing build failed (see $log)"; }
    note "building (native fuzzing targets)"
    cmake --build "$tree" >>"$log" 2>&1 ||
        { grep -E 'error|Error' "$log" | head -n 30 >&2; die "the native fuzzing build failed (see $log)"; }
}
