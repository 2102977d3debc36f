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

CODEC_CACHE="${QUILLET_CODEC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillet-codecs}"
export CODEC_CACHE

# The programs ship as 32-bit code. A machine whose kernel cannot run 32-bit
# code cannot run 32-bit Wine either: there the tests and the demo use a
# 64-bit build of the same sources under 64-bit Wine.
test_arch() {
    if [ -n "${QUILLET_TEST_ARCH:-}" ]; then
        echo "$QUILLET_TEST_ARCH"
    elif /usr/lib/i386-linux-gnu/ld-linux.so.2 --version >/dev/null 2>&1; then
        echo x86
    else
        echo x64
    fi
}
