# The dialog framework: a sample dialog filled in through the UI driver.
ui() { "$WINE" "$BIN/uidriver.exe" "$@"; }
note "starting the sample dialog of the framework"
"$WINE" "$BIN/dialog_sample.exe" &
sample=$!
ui wait --title "Dialog Sample" --visible --timeout 20000 >/dev/null
ui settext --title "Dialog Sample" --id 1001 "Demo batch"
ui click --title "Dialog Sample" --id 1004
sleep 1
echo "the dialog says: $(ui text --title "Dialog Sample" --id 1005 | tr -d '\r')"
ui screenshot --title "Dialog Sample" "$("$WINE" winepath -w "$RESULTS/dialog-sample.bmp")"
convert "$RESULTS/dialog-sample.bmp" "$RESULTS/dialog-sample.png" && rm "$RESULTS/dialog-sample.bmp"
ui press --title "Dialog Sample" Close
wait "$sample" || true
