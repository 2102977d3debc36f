# The CD installer: install.exe started from the sample CD with a detected
# model (its installation mark in the registry), a screenshot of what it shows.
installer_ui() { "$WINE" "$BIN/uidriver.exe" "$@"; }
installer_cd="$BUILD_DIR/tree-$QUILLET_ARCH/sample-cd"
installer_title="Oskarin QuickScan 1000 Setup"
note "starting install.exe from the sample CD ($installer_cd) with the QuickScan 1000 detected"
"$WINE" reg add 'HKLM\Software\Oskarin Corp\Drivers\QS-1000' /f >/dev/null
(cd "$installer_cd" && exec "$WINE" install.exe) &
installer=$!
if installer_ui wait --title "$installer_title" --visible --timeout 30000 >/dev/null; then
    sleep 1
    installer_ui screenshot --title "$installer_title" "$("$WINE" winepath -w "$RESULTS/installer.bmp")"
    convert "$RESULTS/installer.bmp" "$RESULTS/installer.png" && rm "$RESULTS/installer.bmp"
    echo "the installer shows its menu for the QuickScan 1000: $RESULTS/installer.png"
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
