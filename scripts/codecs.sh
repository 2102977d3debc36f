# Cross-compiles the image codecs (libjpeg-turbo, libpng, libtiff) for i686
# from Debian's source packages into a cache outside the source tree.
# shellcheck shell=bash

codec_cache_key() {
    # A new recipe or toolchain file means a new build.
    echo "$1-$(cat "$ROOT/scripts/codecs.sh" "$ROOT/cmake/toolchain-mingw.cmake" | sha1sum | cut -c1-12)"
}

cross_cmake() {
    local arch=$1 src=$2 build=$3 prefix=$4
    shift 4
    cmake -S "$src" -B "$build" -G Ninja -DMINGW_ARCH="$arch" \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$build.log" 2>&1 &&
        cmake --build "$build" >>"$build.log" 2>&1 &&
        cmake --install "$build" >>"$build.log" 2>&1
}

build_codecs_into() {
    local arch=$1 dest=$2 work=$3
    rm -rf "$work" "$dest"
    mkdir -p "$work" "$dest"
    local codename package
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    for package in libjpeg-turbo libpng1.6 tiff; do
        # A mirror may lack the newest update's sources: the release's own then serve.
        (cd "$work" && { apt-get source -q "$package" || apt-get source -q "$package/$codename"; } \
            >>"$work/source.log" 2>&1) ||
            die "apt-get source $package failed (see $work/source.log): a deb-src entry and dpkg-dev are needed"
    done
    local jpeg png tiff
    jpeg=$(find "$work" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n1)
    png=$(find "$work" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n1)
    tiff=$(find "$work" -maxdepth 1 -type d -name 'tiff-*' | head -n1)
    [ -n "$jpeg" ] && [ -n "$png" ] && [ -n "$tiff" ] || die "codec sources incomplete in $work"

    cross_cmake "$arch" "$jpeg" "$work/b-jpeg" "$dest" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
        -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm ||
        die "libjpeg-turbo build failed (see $work/b-jpeg.log)"
    cross_cmake "$arch" "$png" "$work/b-png" "$dest" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF ||
        die "libpng build failed (see $work/b-png.log)"
    cross_cmake "$arch" "$tiff" "$work/b-tiff" "$dest" -DBUILD_SHARED_LIBS=OFF \
        -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF \
        -Djpeg=ON -Dzlib=ON -Dpixarlog=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Djbig=OFF \
        -Dlerc=OFF -Dlibdeflate=OFF -Djpeg12=OFF \
        -DJPEG_INCLUDE_DIR="$dest/include" -DJPEG_LIBRARY="$dest/lib/libjpeg.a" ||
        die "libtiff build failed (see $work/b-tiff.log)"
    touch "$dest/.complete"
}

# ensure_codecs ARCH: prints the folder holding include/ and lib/ of the codecs.
ensure_codecs() {
    local arch=$1 dest
    dest="$CODEC_CACHE/$(codec_cache_key "$arch")"
    if [ ! -f "$dest/.complete" ]; then
        mkdir -p "$CODEC_CACHE"
        (
            flock 9
            if [ ! -f "$dest/.complete" ]; then
                # Builds of older recipes are of no more use.
                find "$CODEC_CACHE" -mindepth 1 -maxdepth 1 -type d -name "$arch-*" \
                    ! -name "$(basename "$dest")*" -exec rm -rf {} +
                note "building image codecs ($arch) into $dest" >&2
                build_codecs_into "$arch" "$dest" "$dest.work" >&2
                rm -rf "$dest.work"
            fi
        ) 9>"$CODEC_CACHE/.lock" || exit 1
    fi
    echo "$dest"
}
