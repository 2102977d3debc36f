# Creates the template Wine prefix once and lays a fresh test prefix from it.
# shellcheck shell=bash

prefix_settings_reg() {
    cat <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1280x1024"
REG
}

make_template_prefix() {
    local template=$1
    local log="$BUILD_DIR/wine-template-$QUILLET_ARCH.log"
    rm -rf "$template" "$template.tmp"
    (
        export WINEPREFIX="$template.tmp"
        source "$ROOT/scripts/wine-env.sh"
        "$WINE" wineboot -i >"$log" 2>&1 || exit 1
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" || exit 1
        prefix_settings_reg >"$TMPDIR/settings.reg"
        "$WINE" regedit /S "$("$WINE" winepath -w "$TMPDIR/settings.reg")" >>"$log" 2>&1 || exit 1
        "$WINESERVER" -w
    ) || die "creating the Wine prefix failed (see $log): are wine32:i386 and wine64 installed?"
    [ -f "$template.tmp/system.reg" ] || die "the Wine prefix has no registry (see $log)"
    mv "$template.tmp" "$template"
}

# Recreates the template when Wine or these settings changed.
ensure_template_prefix() {
    local WINE_ROOT="$BUILD_DIR/wine/$QUILLET_ARCH"
    local template="$WINE_ROOT/template"
    local stamp
    stamp="$(/usr/lib/wine/wine64 --version 2>/dev/null) $(sha1sum <"$ROOT/scripts/prefix.sh" | cut -c1-12)"
    if [ ! -f "$template/.stamp" ] || [ "$(cat "$template/.stamp")" != "$stamp" ]; then
        note "creating the Wine template prefix"
        make_template_prefix "$template"
        echo "$stamp" >"$template/.stamp"
    fi
}

# stop_test_prefixes ROOT: ends whatever still runs in the tests' prefixes
# below ROOT (ROOT/TEST/NAME); each test copies its own from the template.
stop_test_prefixes() {
    local prefix
    for prefix in "$1"/*/*/; do
        [ -f "$prefix/system.reg" ] && stop_prefix "${prefix%/}"
    done
    return 0
}

# stop_prefix PREFIX: ends whatever still runs in it.
stop_prefix() {
    (
        export WINEPREFIX=$1
        source "$ROOT/scripts/wine-env.sh"
        "$WINESERVER" -k >/dev/null 2>&1 || true
    )
}

# boot_prefix PREFIX: starts its server, services and desktop apart from any
# pipe, so that they cannot keep a test's output open after the test ends.
boot_prefix() {
    (
        export WINEPREFIX=$1
        source "$ROOT/scripts/wine-env.sh"
        "$WINESERVER" -p </dev/null >/dev/null 2>&1
        "$WINE" wineboot </dev/null >/dev/null 2>&1
        "$WINE" explorer.exe /desktop=Default </dev/null >/dev/null 2>&1 &
    )
}
