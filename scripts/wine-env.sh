# The environment of a test prefix. Source with BUILD_DIR and QUILLET_ARCH
# (x86 or x64) set; WINEPREFIX may be set beforehand to use another prefix
# (a test's own copy of the template).
# shellcheck shell=bash

WINE_ROOT="$BUILD_DIR/wine/$QUILLET_ARCH"
if [ "$QUILLET_ARCH" = x64 ]; then
    export WINEARCH=win64 QUILLET_WINE_LOADER=/usr/lib/wine/wine64
else
    export WINEARCH=win32 QUILLET_WINE_LOADER=/usr/lib/wine/wine
fi
# Every program starts through scripts/wine-loader.sh, which says why.
WINE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine-loader.sh"
export WINE
# The 64-bit server serves both kinds of prefix.
export WINESERVER=/usr/lib/wine/wineserver64
export WINEPREFIX="${WINEPREFIX:-$WINE_ROOT/prefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winealsa.drv,winepulse.drv=d"
# Own home and temporary folder. Debian's Wine keeps the server's socket
# below TMPDIR (in the folder the prefix's file "wineserver" names), so every
# process of one prefix must see the same one.
export HOME="$WINE_ROOT/home"
export TMPDIR="$WINE_ROOT/tmp"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_DATA_HOME="$HOME/.local/share" XDG_RUNTIME_DIR="$WINE_ROOT/run"
mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
