# Installs the Debian packages the build and the tests need, once.
# shellcheck shell=bash

PACKAGES=(
    wine wine32:i386 wine64 g++-mingw-w64-i686 g++-mingw-w64-x86-64 cmake ninja-build googletest
    xvfb xauth fonts-wine nasm libz-mingw-w64-dev dpkg-dev fp-utils
    imagemagick libtiff-tools qpdf poppler-utils img2pdf python3 python3-pyftpdlib
    libjpeg-turbo-progs python3-pil xorriso
    cups printer-driver-cups-pdf libcups2 libcups2:i386
    clang libclang-rt-dev zzuf libjpeg62-turbo-dev libpng-dev libtiff-dev
)

missing_packages() {
    local p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done
}

# Codec sources come from Debian's source packages.
ensure_source_lists() {
    local list=/etc/apt/sources.list.d/quillet-src.sources
    if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
        [ -f /etc/apt/sources.list.d/debian.sources ] ||
            die "no Debian source list found: add a deb-src entry for bookworm to /etc/apt/sources.list"
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            as_root tee "$list" >/dev/null
        return 0
    fi
    return 1
}

ensure_packages() {
    local need_update=0
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
        need_update=1
    fi
    ensure_source_lists && need_update=1
    local missing
    missing=$(missing_packages)
    [ -z "$missing" ] && [ "$need_update" = 0 ] && return 0
    note "installing packages: ${missing//$'\n'/ }"
    as_root apt-get update -q >"$BUILD_DIR/apt-update.log" 2>&1 ||
        die "apt-get update failed (see $BUILD_DIR/apt-update.log): check the network and the apt sources"
    [ -z "$missing" ] && return 0
    # shellcheck disable=SC2086
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing \
        >"$BUILD_DIR/apt-install.log" 2>&1 ||
        die "apt-get install failed (see $BUILD_DIR/apt-install.log)"
    missing=$(missing_packages)
    [ -z "$missing" ] || die "packages still missing after install: $missing"
}
