# The CD installer installs from the sample CD: the installation-type page,
# the Custom page before and after an application is unchecked, the run (the
# CD's set-ups started one after the other, the second disc asked for and
# "inserted"), the completion dialog and the page afterwards with its entries
# gray; then the registry marks the set-ups wrote.
software_cd="$WINEPREFIX/drive_c/SampleCD"
rm -rf "$software_cd"
cp -a "$installer_cd" "$software_cd"
software_ui() { # PAGE COMMAND [ARGS]: a uidriver command on the visible page that has control PAGE
    local page=$1 command=$2
    shift 2
    installer_ui "$command" --title "$installer_title" --has "$page" --visible "$@"
}
software_screen() { # FILE: the whole screen, for a page that is minimised
    import -display "$DISPLAY" -window root "$RESULTS/$1.png" 2>/dev/null && echo "  $RESULTS/$1.png"
}
installer_title="Oskarin QuickScan 1000 Setup"
note "installing the software from the sample CD ($software_cd)"
"$WINE" reg add 'HKLM\Software\Oskarin Corp\Drivers\QS-1000' /f >/dev/null
(cd "$software_cd" && exec "$WINE" install.exe) &
software_installer=$!
if software_ui 1055 wait --timeout 30000 >/dev/null; then
    software_ui 1055 click --id 1001
    software_ui 1009 wait --timeout 30000 >/dev/null
    software_ui 1009 mouse 300 20
    sleep 0.5
    echo "the installation-type page, the Custom page before and after Oskarin OCR is unchecked:"
    installer_shot installer-type-page "$installer_title" --has 1009
    software_ui 1009 click --id 1006
    software_ui 1026 wait --timeout 30000 >/dev/null
    software_ui 1026 mouse 300 20
    sleep 0.5
    echo "  needed before: $(software_ui 1026 text --id 1028 | tr -s ' ')"
    installer_shot installer-custom-before "$installer_title" --has 1026
    software_ui 1026 click --id 8194
    software_ui 1026 mouse 300 20
    sleep 0.5
    echo "  needed after:  $(software_ui 1026 text --id 1028 | tr -s ' ')"
    installer_shot installer-custom-unchecked "$installer_title" --has 1026
    echo "the run: Oskarin Filer (awaited by its process), Oskarin Cards (on disc 2), the driver:"
    installer_ui command --title "$installer_title" --has 1026 --id 1018
    sleep 0.6
    echo "  the screen while Oskarin Filer installs (the page minimised and disabled):"
    software_screen installer-during-run
    # Oskarin Cards lies on the second disc: it is asked for, "inserted" and confirmed.
    if installer_ui msgbox --title "$installer_title" --class "#32770" --has 65535 --visible --timeout 30000 | sed 's/^/  asked: /'; then
        cp -a "$installer_cd-disc2/." "$software_cd/"
        installer_ui press --title "$installer_title" --class '#32770' --visible --timeout 10000 OK
    fi
    if installer_ui wait --title "$installer_title" --has 1056 --visible --timeout 60000 >/dev/null; then
        sleep 0.5
        echo "the completion dialog (the driver asks for a restart); restart later is chosen:"
        installer_shot installer-complete "$installer_title" --has 1056
        installer_ui click --title "$installer_title" --has 1056 --id 1057
        installer_ui click --title "$installer_title" --has 1056 --id 1062
    fi
    sleep 1
    software_ui 1026 mouse 300 20
    sleep 0.5
    echo "the Custom page after the run, the installed entries gray:"
    installer_shot installer-custom-after "$installer_title" --has 1026
    echo "the registry marks the set-ups wrote:"
    "$WINE" reg query 'HKLM\Software\Oskarin Corp\Applications' /s 2>/dev/null | tr -d '\r' | grep -v '^$' | sed 's/^/  /'
    "$WINE" reg query 'HKLM\Software\Oskarin Corp\Drivers' /s 2>/dev/null | tr -d '\r' | grep -v '^$' | sed 's/^/  /'
    software_ui 1026 close
    installer_ui press --title "$installer_title" --class '#32770' --visible --timeout 10000 OK || true
else
    echo "the installer showed no main menu titled \"$installer_title\""
fi
for _ in $(seq 1 20); do
    kill -0 "$software_installer" 2>/dev/null || break
    sleep 0.5
done
kill "$software_installer" 2>/dev/null || true
wait "$software_installer" 2>/dev/null || true
