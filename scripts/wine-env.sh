# The environment of the test prefix. Source with BUILD_DIR set; WINEPREFIX may
# be set beforehand to use another prefix (a test's own copy of the template).
# shellcheck shell=bash

WINE_ROOT="$BUILD_DIR/wine"
export WINEPREFIX="${WINEPREFIX:-$WINE_ROOT/prefix}"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winealsa.drv,winepulse.drv=d"
# Own home and temporary folder: the wineserver socket lives below TMPDIR, so
# every process of one prefix must see the same one.
export HOME="$WINE_ROOT/home"
export TMPDIR="$WINE_ROOT/tmp"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_DATA_HOME="$HOME/.local/share" XDG_RUNTIME_DIR="$WINE_ROOT/run"
mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
