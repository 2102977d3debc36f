# Configures and builds the whole tree.
# shellcheck shell=bash

build_tree() {
    local codecs=$1
    local log="$BUILD_DIR/build.log"
    cmake -S "$ROOT" -B "$BUILD_DIR/tree" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-i686-mingw.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCODEC_PREFIX="$codecs" \
        -DQUILLET_BUILD_DIR="$BUILD_DIR" >"$log" 2>&1 ||
        { tail -n 30 "$log" >&2; die "configuring the build failed (see $log)"; }
    note "building"
    cmake --build "$BUILD_DIR/tree" >>"$log" 2>&1 ||
        { grep -E 'error|Error' "$log" | head -n 30 >&2; die "the build failed (see $log)"; }
}
