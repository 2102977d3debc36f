# The CD installer: install.exe started from the sample CD with a detected
# model (its installation mark in the registry), screenshots of its skinned
# pages: the main menu at rest, with the pointer over a button, the documents
# page and the menu after a change to German.
installer_ui() { "$WINE" "$BIN/uidriver.exe" "$@"; }
installer_cd="$BUILD_DIR/tree-$QUILLET_ARCH/sample-cd"
installer_title="Oskarin QuickScan 1000 Setup"
installer_german="Oskarin QuickScan 1000 Installation"
installer_shot() { # FILE TITLE [uidriver options]
    local name=$1 title=$2
    shift 2
    installer_ui screenshot --title "$title" --visible "$@" "$("$WINE" winepath -w "$RESULTS/$name.bmp")" &&
        convert "$RESULTS/$name.bmp" "$RESULTS/$name.png" && rm "$RESULTS/$name.bmp" &&
        echo "  $RESULTS/$name.png"
}
# Moves the pointer to the middle of a control of the window.
installer_point_at() { # TITLE ID [uidriver options]
    local title=$1 id=$2
    shift 2
    read -r left top right bottom < <(installer_ui rect --title "$title" --visible --id "$id" "$@" | tr -d '\r')
    installer_ui mouse --title "$title" --visible --id "$id" "$@" $(((right - left) / 2)) $(((bottom - top) / 2))
}
note "starting install.exe from the sample CD ($installer_cd) with the QuickScan 1000 detected"
"$WINE" reg add 'HKLM\Software\Oskarin Corp\Drivers\QS-1000' /f >/dev/null
(cd "$installer_cd" && exec "$WINE" install.exe) &
installer=$!
if installer_ui wait --title "$installer_title" --visible --timeout 30000 >/dev/null; then
    sleep 1
    echo "the installer's skinned pages for the QuickScan 1000:"
    installer_ui mouse --title "$installer_title" --visible 300 20
    installer_shot installer "$installer_title"
    installer_point_at "$installer_title" 1001
    sleep 0.5
    installer_shot installer-hover "$installer_title"
    installer_ui click --title "$installer_title" --id 1004
    installer_ui wait --title "$installer_title" --has 1031 --visible >/dev/null
    installer_point_at "$installer_title" 1001 --has 1031
    sleep 0.5
    installer_shot installer-documents "$installer_title" --has 1031
    installer_ui click --title "$installer_title" --has 1031 --id 1004
    installer_ui wait --title "$installer_title" --has 1055 --visible >/dev/null
    installer_ui select --title "$installer_title" --id 1008 German
    if installer_ui wait --title "$installer_german" --visible --timeout 30000 >/dev/null; then
        installer_ui mouse --title "$installer_german" --visible 300 20
        sleep 0.5
        installer_shot installer-german "$installer_german"
        installer_title=$installer_german
    fi
    installer_ui command --title "$installer_title" --id 1005
    installer_ui press --title "$installer_title" --class '#32770' --visible --timeout 10000 OK || true
else
    echo "the installer showed no window titled \"$installer_title\""
fi
for _ in $(seq 1 20); do
    kill -0 "$installer" 2>/dev/null || break
    sleep 0.5
done
kill "$installer" 2>/dev/null || true
wait "$installer" 2>/dev/null || true
