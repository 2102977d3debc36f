# The product set-up: one scanner product installed into the demo prefix.
note "installing the product \"Oskarin Scanner\" with the product set-up"
"$WINE" "$BIN/ProductSetup.exe" install /product "Oskarin Scanner" | tr -d '\r' | tee "$RESULTS/product-setup.txt"
echo "installed products:"
"$WINE" "$BIN/ProductSetup.exe" list | tr -d '\r'
echo "the buttons it set up:"
for n in 1 2 3 4; do
    "$WINE" reg query "HKEY_LOCAL_MACHINE\\Software\\Oskarin Corp\\Scanners\\Oskarin Scanner\\Quillet\\Button\\$n" /v "Button Text" |
        tr -d '\r' | sed -n 's/^ *Button Text *REG_SZ *\(.*\)$/  button '"$n"': \1/p'
done
"$WINE" regedit /E "$("$WINE" winepath -w "$RESULTS/product-settings.utf16.reg")" \
    "HKEY_LOCAL_MACHINE\\Software\\Oskarin Corp" >/dev/null 2>&1 &&
    iconv -f UTF-16 -t UTF-8 "$RESULTS/product-settings.utf16.reg" | tr -d '\r' >"$RESULTS/product-settings.reg" &&
    rm -f "$RESULTS/product-settings.utf16.reg" || true
echo "the product's registry settings are in $RESULTS/product-settings.reg"
