#!/bin/sh
# compile-help.sh COMPILER FOLDER PROJECT
# Runs the HTML Help compiler on FOLDER/PROJECT with FOLDER as its root
# directory. The compiler writes the topic of each context number as the
# project folder's full path followed by the file name, which no viewer finds
# in the file; with the project folder at "/" that text is the topic's name in
# the file ("/page.html"). The root is changed in a user and mount namespace
# of the compiler's own, with the system's programs and libraries mounted in.
set -eu
compiler=$(readlink -f "$1")
exec unshare --user --map-root-user --mount sh -eu -c '
    cd "$1"
    for dir in usr lib lib32 lib64 libx32; do
        [ -d "/$dir" ] || continue
        mkdir -p "./$dir"
        mount --rbind "/$dir" "./$dir"
    done
    exec chroot . "$2" "$3"' sh "$2" "$compiler" "$3"
