# The dialog framework: a sample dialog filled in through the UI driver.
BIN="$BUILD_DIR/tree/bin"
note "starting the sample dialog of the framework"
wine "$BIN/dialog_sample.exe" &
sample=$!
wine "$BIN/uidriver.exe" wait --title "Dialog Sample" --visible --timeout 20000 >/dev/null
wine "$BIN/uidriver.exe" settext --title "Dialog Sample" --id 1001 "Demo batch"
wine "$BIN/uidriver.exe" click --title "Dialog Sample" --id 1004
sleep 1
echo "the dialog says: $(wine "$BIN/uidriver.exe" text --title "Dialog Sample" --id 1005 | tr -d '\r')"
wine "$BIN/uidriver.exe" screenshot --title "Dialog Sample" "$(winepath -w "$RESULTS/dialog-sample.bmp")"
convert "$RESULTS/dialog-sample.bmp" "$RESULTS/dialog-sample.png" && rm "$RESULTS/dialog-sample.bmp"
wine "$BIN/uidriver.exe" press --title "Dialog Sample" Close
wait "$sample" || true
