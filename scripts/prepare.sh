# What both commands need first: packages, codecs, the build, the template prefix.
# shellcheck shell=bash
source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/codecs.sh"
source "$ROOT/scripts/build.sh"
source "$ROOT/scripts/prefix.sh"
source "$ROOT/scripts/xvfb.sh"

# Builds the 32-bit programs that ship and, where the tests run 64-bit code,
# that build too; exports QUILLET_ARCH, the one the tests and the demo run.
prepare() {
    mkdir -p "$BUILD_DIR"
    ensure_packages
    QUILLET_ARCH=$(test_arch)
    export QUILLET_ARCH
    local arch codecs
    for arch in x86 $([ "$QUILLET_ARCH" = x64 ] && echo x64); do
        codecs=$(ensure_codecs "$arch")
        build_tree "$arch" "$codecs"
    done
    build_fuzz_tree
    [ "$QUILLET_ARCH" = x86 ] || note "this machine cannot run 32-bit code: the tests and the demo run the 64-bit build"
    ensure_template_prefix
}
