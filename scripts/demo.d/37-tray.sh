# The tray program as a user meets it: its icon in the notification area with
# the tooltip, the menu a right click opens, then the scanner's button 1
# pressed (vscan press 1) scanning into button 1's folder.
tray_ui() { "$WINE" "$BIN/uidriver.exe" "$@" | tr -d '\r'; }
tray_title="Button Configuration (Oskarin Scanner)"
note "starting Quillet in the notification area"
"$WINE" "$quillet" </dev/null >/dev/null 2>&1 &
tray_process=$!
tray_ui wait --title "$tray_title" --timeout 60000 >/dev/null
for _ in $(seq 1 50); do
    tooltips=$(tray_ui trayicons)
    [ -n "$tooltips" ] && break
    sleep 0.2
done
echo "the notification area's icons (their tooltips): ${tooltips:-none}"
tray_ui screenshot --class Shell_TrayWnd "$("$WINE" winepath -w "$RESULTS/tray-icon.bmp")"
# A right click on the icon: the shell sends the icon's owner this message.
tray_ui post "Oskarin Scanner" 0 517 --title "$tray_title"
tray_ui wait --class "#32768" --visible --timeout 10000 >/dev/null
tray_ui screenshot --class "#32768" "$("$WINE" winepath -w "$RESULTS/tray-menu.bmp")"
# Escape closes the menu, as a user would.
tray_ui post 256 27 0 --class "#32768" >/dev/null 2>&1 || true

# The driver prints registry texts with their backslashes doubled.
button1_folder=$(tray_ui regget "HKEY_CURRENT_USER\\Software\\Oskarin Corp\\Scanners\\Oskarin Scanner\\Quillet\\filing\\1\\Folder" 1 |
    cut -f2 | sed 's/\\\\/\\/g')
note "pressing the scanner's button 1 (vscan press 1): its job saves into $button1_folder"
unix_folder=$("$WINE" winepath -u "$button1_folder" 2>/dev/null | tr -d '\r')
count_files() { { find "$unix_folder" -type f 2>/dev/null || true; } | wc -l; }
before=$(count_files)
vscan press 1
# Done when files came and no more come for two seconds.
last=$before still=0
for _ in $(seq 1 300); do
    now=$(count_files)
    if [ "$now" -gt "$before" ] && [ "$now" -eq "$last" ]; then
        still=$((still + 1))
        [ "$still" -ge 10 ] && break
    else
        still=0
    fi
    last=$now
    sleep 0.2
done
echo "the files button 1 made:"
{ find "$unix_folder" -type f 2>/dev/null || true; } | sort | while read -r file; do
    echo "  $file: $(identify -format '%m %wx%h ' "$file" 2>/dev/null)"
done
"$WINE" "$quillet" /q </dev/null >/dev/null 2>&1
wait "$tray_process" || true
for shot in tray-icon tray-menu; do
    convert "$RESULTS/$shot.bmp" "$RESULTS/$shot.png" && rm -f "$RESULTS/$shot.bmp"
done
