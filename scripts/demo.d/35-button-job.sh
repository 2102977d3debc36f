# A real job: the virtual scanner feeds pages, "Quillet.exe /B n <job file>"
# names and saves them, here one multi-page PDF and single JPEG files.
quillet="$WINEPREFIX/drive_c/Program Files/Oskarin/Oskarin Scanner/Quillet.exe"
jobs="$WINEPREFIX/drive_c/Demo Jobs"
mkdir -p "$jobs"
"$WINE" reg add "HKLM\\Software\\Oskarin Corp\\Virtual Scanner" /v Pages /t REG_DWORD /d 4 /f >/dev/null
cat >"$jobs/Quillet.ini" <<'JOB'
[Summary]
1=pdf
2=filing
[1]
Source=4
Mode=0
Date And Time=0
String Prefix=Letter
[1\Folder]
1=C:\Demo Scans\PDF
[1\Color]
Format=5
PDF Single File=1
JPEG Image Quality=70
[2]
Source=4
Mode=0
Prefix Type=2
[2\Folder]
1=C:\Demo Scans\JPEG
[2\Color]
Format=2
JPEG Image Quality=85
JOB
run_button_job() {
    note "running button $1's job: Quillet.exe /B $1 \"C:\\Demo Jobs\\Quillet.ini\""
    "$WINE" "$quillet" /B "$1" "C:\\Demo Jobs\\Quillet.ini" </dev/null >/dev/null 2>&1 &
    local job=$!
    # The job is done when the program goes on as the tray instance.
    "$WINE" "$BIN/uidriver.exe" wait --title "Button Configuration (Oskarin Scanner)" --timeout 120000 >/dev/null
    "$WINE" "$quillet" /q </dev/null >/dev/null 2>&1
    wait "$job" || true
}
run_button_job 1
run_button_job 2
rm -rf "$RESULTS/scans"
cp -r "$WINEPREFIX/drive_c/Demo Scans" "$RESULTS/scans"
echo "the files the two jobs made:"
find "$RESULTS/scans" -type f | sort | while read -r file; do
    case "$file" in
    *.pdf) echo "  $file: $(pdfinfo "$file" | sed -n 's/^Pages: *//p') pages" ;;
    *) echo "  $file: $(identify -format '%m %wx%h' "$file")" ;;
    esac
done
