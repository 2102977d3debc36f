# What both commands need first: packages, codecs, the build, the template prefix.
# shellcheck shell=bash
source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/codecs.sh"
source "$ROOT/scripts/build.sh"
source "$ROOT/scripts/prefix.sh"
source "$ROOT/scripts/xvfb.sh"

prepare() {
    mkdir -p "$BUILD_DIR"
    ensure_packages
    local codecs
    codecs=$(ensure_codecs)
    build_tree "$codecs"
    ensure_template_prefix
}
