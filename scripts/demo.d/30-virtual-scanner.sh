# The virtual scanner: connected, with the counters the monitor will show.
vscan() { "$WINE" "$BIN/vscan.exe" "$@" | tr -d '\r'; }
note "connecting the virtual scanner"
vscan plug
note "the virtual scanner's counters (vscan counters)"
vscan counters | tee "$RESULTS/virtual-scanner-counters.txt"
