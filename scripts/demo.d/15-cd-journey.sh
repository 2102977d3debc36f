# The journey of a user from the CD: the CD image the build made, its content
# as the prefix's CD-ROM drive D:; install.exe from D:, the main menu, Install
# Software, Standard, Install, the completion dialog (restart later); the
# button manager in the notification area; the scanner's button 1; the
# button's files; the monitor counting the pages; the product uninstalled
# through its set-up. A screenshot of each step.
journey_ui() { "$WINE" "$BIN/uidriver.exe" "$@" | tr -d '\r'; }
journey_image="$BUILD_DIR/tree-$QUILLET_ARCH/sample-cd.iso"
journey_cd="$BUILD_DIR/wine/$QUILLET_ARCH/demo-cd"
journey_title="Oskarin QuickScan 1000 Setup"
journey_folder="$WINEPREFIX/drive_c/Program Files/Oskarin/Oskarin Scanner"
journey_step=0
journey_shot() { # NAME [uidriver window options]: the window as a picture in the results
    local name=$1
    shift
    journey_step=$((journey_step + 1))
    local file
    file="$RESULTS/journey-$(printf %02d "$journey_step")-$name"
    journey_ui screenshot "$@" "$("$WINE" winepath -w "$file.bmp")" >/dev/null &&
        convert "$file.bmp" "$file.png" && rm -f "$file.bmp" && echo "  $file.png" || true
}
journey_page() { # CONTROL: waits for the installer's page that has it, the pointer off its buttons
    journey_ui wait --title "$journey_title" --has "$1" --visible --timeout 60000 >/dev/null &&
        journey_ui mouse --title "$journey_title" --has "$1" --visible 300 20 >/dev/null && sleep 0.5
}

note "the CD image: $journey_image"
[ -d "$journey_cd" ] && chmod -R u+w "$journey_cd"
rm -rf "$journey_cd"
# The Joliet tree, the names a CD-ROM drive of Windows shows.
xorriso -no_rc -osirrox on -read_fs norock -indev "$journey_image" -extract / "$journey_cd" >/dev/null 2>&1
chmod -R a-w "$journey_cd"
ln -sfn "$journey_cd" "$WINEPREFIX/dosdevices/d:"
"$WINE" reg add 'HKLM\Software\Wine\Drives' /v d: /d cdrom /f >/dev/null
# The mount manager reads the drive types when the prefix starts.
stop_prefix "$WINEPREFIX"
"$WINESERVER" -w
boot_prefix "$WINEPREFIX"
journey_ui wait --class Shell_TrayWnd --timeout 60000 >/dev/null
echo "its content, extracted from the image, is the CD-ROM drive D: of the prefix:"
"$WINE" wmic logicaldisk get DeviceID,DriveType 2>/dev/null | tr -d '\r\000' | grep -E '^D:' |
    sed 's/^/  /; s/ 5 *$/ 5 (CD-ROM)/' || true
# The scanner plugged in: plug and play installed its driver package, which marks the model.
"$WINE" reg add 'HKLM\Software\Oskarin Corp\Drivers\QS-1000' /f >/dev/null
note "the journey: install.exe from D:"
"$WINE" 'D:\install.exe' </dev/null >/dev/null 2>&1 &
journey_installer=$!
if journey_page 1055; then
    journey_shot main-menu --title "$journey_title" --has 1055
    journey_ui click --title "$journey_title" --has 1055 --id 1001 >/dev/null
    journey_page 1009
    journey_shot installation-type --title "$journey_title" --has 1009
    journey_ui click --title "$journey_title" --has 1009 --id 1005 >/dev/null
    journey_page 1026
    echo "the Standard page installs: $(for id in 8193 8194 8195; do
        journey_ui text --title "$journey_title" --has 1026 --id "$id"; done | paste -sd, -) and the driver"
    journey_shot standard-page --title "$journey_title" --has 1026
    journey_ui command --title "$journey_title" --has 1026 --id 1018 >/dev/null
    if journey_ui wait --title "$journey_title" --has 1056 --visible --timeout 180000 >/dev/null; then
        sleep 0.5
        journey_shot completion --title "$journey_title" --has 1056
        journey_ui click --title "$journey_title" --has 1056 --id 1057 >/dev/null
        journey_ui click --title "$journey_title" --has 1056 --id 1062 >/dev/null
    fi
    echo "installed into $journey_folder; at logon:"
    "$WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' /v "Oskarin Scanner" 2>/dev/null |
        tr -d '\r' | grep -i oskarin | sed 's/^ */  /' || true
    journey_ui wait --title "Button Configuration (Oskarin Scanner)" --timeout 60000 >/dev/null
    for _ in $(seq 1 100); do
        journey_ui trayicons | grep -q . && break
        sleep 0.2
    done
    echo "the notification area's icons: $(journey_ui trayicons | paste -sd, -)"
    journey_shot notification-area --class Shell_TrayWnd
    journey_button=$(journey_ui regget "HKEY_CURRENT_USER\\Software\\Oskarin Corp\\Scanners\\Oskarin Scanner\\Quillet\\filing\\1\\Folder" 1 |
        cut -f2 | sed 's/\\\\/\\/g')
    journey_files=$("$WINE" winepath -u "$journey_button" 2>/dev/null | tr -d '\r')
    note "vscan press 1: the button's job saves into $journey_button"
    "$WINE" "$journey_folder/vscan.exe" press 1 | tr -d '\r' || true
    for _ in $(seq 1 300); do
        [ "$(find "$journey_files" -type f -iname '*.jpg' 2>/dev/null | wc -l)" -ge 3 ] && break
        sleep 0.2
    done
    sleep 1
    find "$journey_files" -type f 2>/dev/null | sort | while read -r file; do
        echo "  $file: $(identify -format '%m %wx%h' "$file" 2>/dev/null)"
    done
    journey_shot after-button-1 --class Shell_TrayWnd
    note "Tallyvane shows the pages counted"
    "$WINE" "$journey_folder/Tallyvane.exe" </dev/null >/dev/null 2>&1 &
    journey_monitor=$!
    if journey_ui wait --title Tallyvane --has 1001 --visible --timeout 30000 >/dev/null; then
        journey_tab=$(journey_ui tabs --title Tallyvane --has 1001 --id 1001 | grep -n '^ADF$' | cut -d: -f1)
        [ -n "$journey_tab" ] && journey_ui tab --title Tallyvane --has 1001 --id 1001 $((journey_tab - 1)) >/dev/null
        sleep 1
        echo "  the document feeder's total: $(journey_ui text --title Tallyvane --has 1001 --id 1002)"
        journey_shot monitor --title Tallyvane --has 1001
    fi
    note "uninstalling through the product set-up: D:\\Utilities\\ProductSetup.exe uninstall"
    "$WINE" 'D:\Utilities\ProductSetup.exe' uninstall /product "Oskarin Scanner" | tr -d '\r' | sed 's/^/  /' || true
    wait "$journey_monitor" 2>/dev/null || true
    journey_shot uninstalled --class Shell_TrayWnd
    [ -e "$journey_folder" ] && echo "  left behind: $journey_folder" || echo "  no program folder left"
    journey_ui close --title "$journey_title" --has 1026 >/dev/null 2>&1 || true
    journey_ui press --title "$journey_title" --class '#32770' --visible --timeout 10000 OK >/dev/null 2>&1 || true
else
    echo "the installer showed no main menu titled \"$journey_title\""
fi
for _ in $(seq 1 20); do
    kill -0 "$journey_installer" 2>/dev/null || break
    sleep 0.5
done
kill "$journey_installer" 2>/dev/null || true
wait "$journey_installer" 2>/dev/null || true
"$WINE" reg delete 'HKLM\Software\Oskarin Corp\Drivers\QS-1000' /f >/dev/null 2>&1 || true
