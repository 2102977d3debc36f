# A delivery: an FTP job uploads its pages to a server the demo starts on loopback.
ftp_root="$RESULTS/ftp-server"
mkdir -p "$ftp_root"
ftp_port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# Debian's Python: it has pyftpdlib.
/usr/bin/python3 -m pyftpdlib -i 127.0.0.1 -p "$ftp_port" -w -d "$ftp_root" -u scanner -P demo \
    </dev/null >"$RESULTS/ftp-server.log" 2>&1 &
ftp_server=$!
ftp_up=0
for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$ftp_port") 2>/dev/null && { ftp_up=1; break; }
    sleep 0.1
done
[ "$ftp_up" = 1 ] || die "the demo's FTP server did not start (see $RESULTS/ftp-server.log)"
cat >>"$jobs/Quillet.ini" <<JOB
[3]
Source=4
Mode=0
[3\\Folder]
1=C:\\Demo Scans\\Outgoing
[3\\Color]
Format=2
[3\\Session\\1]
Host Name=127.0.0.1
Port=$ftp_port
Username=scanner
Password=demo
Passive=1
Remote Folder=/incoming
Delete File=1
JOB
sed -i 's/^2=filing$/2=filing\n3=ftp/' "$jobs/Quillet.ini"
run_button_job 3
kill "$ftp_server" 2>/dev/null || true
wait "$ftp_server" 2>/dev/null || true
echo "uploaded by FTP to 127.0.0.1:$ftp_port/incoming (the local copies were deleted after the upload):"
find "$ftp_root" -type f | sort | while read -r file; do
    echo "  $file: $(identify -format '%m %wx%h' "$file")"
done
