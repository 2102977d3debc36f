# Shared helpers of the run scripts: messages, root commands, paths.
# Expects ROOT and BUILD_DIR.

die() {
    echo "run: $*" >&2
    exit 1
}

note() {
    echo "== $*"
}

as_root() {
    if [ "$(id -u)" = 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo -n "$@" || die "needs root for '$*': run as root or allow sudo without a password"
    else
        die "needs root for '$*': run as root or install sudo"
    fi
}

# Everything Wine does stays below the build tree.
WINE_ROOT="$BUILD_DIR/wine"
CODEC_CACHE="${QUILLET_CODEC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillet-codecs}"
export WINE_ROOT CODEC_CACHE
