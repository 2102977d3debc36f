# The configuration dialogs as a user meets them: the button configuration
# with its buttons and a plug-in's settings, each page of the global
# settings, an export whose job file is printed, and button 2 given another
# template, folder and format in the dialog, then run from the job file
# (Quillet.exe /B 2) with those settings.
config_ui() { "$WINE" "$BIN/uidriver.exe" "$@" | tr -d '\r'; }
config_shot() { config_ui screenshot "$@" "$("$WINE" winepath -w "$RESULTS/$shot.bmp")" >/dev/null; }
config_title="Button Configuration (Oskarin Scanner)"
config_folder="$WINEPREFIX/drive_c/Program Files/Oskarin/Oskarin Scanner"
note "opening the button configuration from the tray program"
"$WINE" "$quillet" </dev/null >/dev/null 2>&1 &
config_process=$!
config_ui wait --title "$config_title" --timeout 60000 >/dev/null
# "Button Configuration..." of the tray menu.
config_ui command --title "$config_title" --id 32771
config_ui wait --title "$config_title" --visible --timeout 10000 >/dev/null
echo "the buttons listed:"
config_ui items --title "$config_title" --id 1000 | sed 's/^/  /'
shot=config-dialog config_shot --title "$config_title"

note "the global settings, page by page"
config_ui click --title "$config_title" --id 1080
config_ui wait --title "Global Settings" --has 1085 --visible --timeout 10000 >/dev/null
tab=0
for page in blank-page edge-fill multi-image punch-hole; do
    config_ui tab "$tab" --title "Global Settings" --id 1085
    sleep 0.5
    shot="global-settings-$page" config_shot --title "Global Settings"
    tab=$((tab + 1))
done
config_ui click --title "Global Settings" --has 1085 --id 2

note "button 2 becomes a filing button: PNG pages into C:\\Scans\\Demo, named Demo001.png ..."
config_ui itemselect 1 --title "$config_title" --id 1000
config_ui select Filing --title "$config_title" --id 1002
config_ui settext 'C:\Scans\Demo' --title "$config_title" --id 101
config_ui select "Portable Network Graphics (*.png)" --title "$config_title" --id 103
config_ui settext Demo --title "$config_title" --id 104
# Names by prefix and serial number instead of date and time: a plug-in setting
# the view does not show.
config_ui regset 'HKEY_CURRENT_USER\Software\Oskarin Corp\Scanners\Oskarin Scanner\Quillet\filing\2' \
    "Date And Time" REG_DWORD 0 >/dev/null
shot=config-dialog-reconfigured config_shot --title "$config_title"
config_ui click --title "$config_title" --id 1006

note "Export to ini: the job file of every button"
rm -f "$config_folder/Quillet.ini"
config_ui click --title "$config_title" --id 1081
for _ in $(seq 1 100); do
    [ -f "$config_folder/Quillet.ini" ] && break
    sleep 0.2
done
config_ui gone --title "Export to ini..." --timeout 30000 >/dev/null || true
cp "$config_folder/Quillet.ini" "$RESULTS/Quillet.ini"
echo "the job file ($RESULTS/Quillet.ini), its summary and button 2's section:"
tr -d '\r' <"$RESULTS/Quillet.ini" | awk '/^\[/{show = ($0 == "[Summary]" || $0 == "[2]")} show' | sed 's/^/  /'
config_ui click --title "$config_title" --id 1

note "running button 2 from the job file: Quillet.exe /B 2"
rm -rf "$WINEPREFIX/drive_c/Scans/Demo"
"$WINE" "$quillet" /B 2 </dev/null >/dev/null 2>&1 || true
echo "the files button 2 made:"
for file in "$WINEPREFIX"/drive_c/Scans/Demo/*; do
    [ -f "$file" ] && echo "  $file: $(identify -format '%m %wx%h' "$file" 2>/dev/null)"
done
"$WINE" "$quillet" /q </dev/null >/dev/null 2>&1
wait "$config_process" || true
for shot in config-dialog config-dialog-reconfigured global-settings-blank-page global-settings-edge-fill \
    global-settings-multi-image global-settings-punch-hole; do
    [ -f "$RESULTS/$shot.bmp" ] && convert "$RESULTS/$shot.bmp" "$RESULTS/$shot.png" && rm -f "$RESULTS/$shot.bmp"
done
