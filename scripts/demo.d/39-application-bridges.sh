# Other makers' applications: their stand-ins installed where the product's
# application lists look, then an "ocr" job handed to Readiris over DDE and a
# "bcr" job handed to BizCard through its ini file; each stand-in's log shows
# what it received.
quillet="$WINEPREFIX/drive_c/Program Files/Oskarin/Oskarin Scanner/Quillet.exe"
makers="$WINEPREFIX/drive_c/Program Files/Other Makers"
application_jobs="$WINEPREFIX/drive_c/Demo Jobs"
mkdir -p "$application_jobs"
note "installing the stand-ins of other makers' applications (ProductSetup install /applications)"
"$WINE" "$BIN/ProductSetup.exe" install /product "Oskarin Scanner" \
    /applications "$("$WINE" winepath -w "$BIN/standins")" | tr -d '\r' | grep -i "stand-ins\|installed\|failed"
rm -f "$makers/Readiris/Readiris.log" "$makers/BizCard/BizCard.log"
"$WINE" reg add "HKLM\\Software\\Oskarin Corp\\Virtual Scanner" /v Pages /t REG_DWORD /d 4 /f >/dev/null
cat >"$application_jobs/Applications.ini" <<'JOB'
[Summary]
1=ocr
2=bcr
[1]
Source=4
Mode=0
Current Application Name=Readiris
Date And Time=0
String Prefix=Recognised
Serial Number=1
[1\Folder]
1=C:\Demo Scans\OCR
[1\OCR Application\1\Private]
Format=1
PagesToFile=2
[2]
Source=4
Mode=0
Current Application Name=BizCard
[2\Folder]
1=C:\Demo Scans\Cards
JOB
for button in 1 2; do
    note "running button $button's job: Quillet.exe /B $button \"C:\\Demo Jobs\\Applications.ini\""
    "$WINE" "$quillet" /B "$button" "C:\\Demo Jobs\\Applications.ini" </dev/null >/dev/null 2>&1 &
    application_job=$!
    "$WINE" "$BIN/uidriver.exe" wait --title "Button Configuration (Oskarin Scanner)" --timeout 180000 >/dev/null
    "$WINE" "$quillet" /q </dev/null >/dev/null 2>&1
    wait "$application_job" || true
done
for received in "Readiris/Readiris.log" "BizCard/BizCard.log"; do
    echo "what the stand-in $received received:"
    tr -d '\r' <"$makers/$received" | sed 's/^/  /'
    cp "$makers/$received" "$RESULTS/$(basename "$received")"
done
echo "the documents Readiris recognised:"
find "$WINEPREFIX/drive_c/Demo Scans/OCR" -type f 2>/dev/null | sort | sed 's/^/  /'
