#!/bin/sh
# compile-help.sh COMPILER FOLDER PROJECT
# Runs the HTML Help compiler on FOLDER/PROJECT with FOLDER as its root
# directory. The compiler writes the topic of each context number as the
# project folder's full path followed by the file name, which no viewer finds
# in the file; with the project folder at "/" that text is the topic's name in
# the file ("/page.html"). The root is changed in a mount namespace of the
# compiler's own (a user namespace too where we are not root), with the
# system's programs and libraries mounted in. Where no namespace can be had,
# the compiler runs as before, and context help opens no topic.
set -eu
compiler=$(readlink -f "$1")
rooted='
    cd "$1"
    for dir in usr lib lib32 lib64 libx32; do
        [ -d "/$dir" ] || continue
        mkdir -p "./$dir"
        mount --rbind "/$dir" "./$dir"
    done
    exec chroot . "$2" "$3"'
for namespace in "--mount" "--user --map-root-user --mount"; do
    # shellcheck disable=SC2086 # the options are words of their own
    if unshare $namespace true 2>/dev/null; then
        exec unshare $namespace sh -eu -c "$rooted" sh "$2" "$compiler" "$3"
    fi
done
echo "compile-help.sh: no mount namespace here; the help file's context topics keep the build's paths" >&2
cd "$2"
exec "$compiler" "$3"
