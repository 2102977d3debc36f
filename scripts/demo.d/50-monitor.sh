# The counter monitor of the installed product, on the virtual scanner: its
# ADF page kept as a screenshot.
ui() { "$WINE" "$BIN/uidriver.exe" "$@" | tr -d '\r'; }
monitor="$WINEPREFIX/drive_c/Program Files/Oskarin/Oskarin Scanner/Tallyvane.exe"
note "starting the counter monitor Tallyvane"
"$WINE" "$monitor" </dev/null >/dev/null 2>&1 &
tallyvane=$!
ui wait --title Tallyvane --has 1001 --visible --timeout 30000 >/dev/null
echo "its tabs: $(ui tabs --title Tallyvane --has 1001 --id 1001 | paste -sd, -)"
ui tab --title Tallyvane --has 1001 --id 1001 "$(ui tabs --title Tallyvane --has 1001 --id 1001 | grep -n '^ADF$' | cut -d: -f1 | awk '{print $1 - 1}')"
sleep 2
echo "ADF page: total $(ui text --title Tallyvane --has 1001 --id 1002), pad $(ui text --title Tallyvane --has 1001 --id 1012) of $(ui text --title Tallyvane --has 1001 --id 1014), roller $(ui text --title Tallyvane --has 1001 --id 1008) of $(ui text --title Tallyvane --has 1001 --id 1009)"
ui screenshot --title Tallyvane --has 1001 "$("$WINE" winepath -w "$RESULTS/tallyvane-adf.bmp")"
convert "$RESULTS/tallyvane-adf.bmp" "$RESULTS/tallyvane-adf.png" && rm "$RESULTS/tallyvane-adf.bmp"
echo "the monitor's ADF page is in $RESULTS/tallyvane-adf.png"
ui press --title Tallyvane --has 1001 OK
wait "$tallyvane" || true
