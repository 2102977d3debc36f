#!/usr/bin/env bash
# Makes the image seeds of the loaders' corpora: small files of every format,
# depth and compression the readers meet. Run once; the results are kept in
# fuzz/corpus/ (the corpora hold what the fuzzers found on top of them).
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
C="$HERE/corpus"
mkdir -p "$C/image_bmp" "$C/image_jpeg" "$C/image_png" "$C/image_tiff"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A small picture with colours, grays and edges.
convert -size 13x7 gradient:red-blue -fill white -draw 'line 0,0 12,6' "$work/colour.png"
src="$work/colour.png"

convert "$src" -monochrome -type bilevel BMP3:"$C/image_bmp/bw1.bmp"
convert "$src" -colors 16 -type palette BMP3:"$C/image_bmp/pal4.bmp"
convert "$src" -colorspace gray -colors 256 -type palette -compress None BMP3:"$C/image_bmp/gray8.bmp"
convert "$src" -type truecolor BMP3:"$C/image_bmp/rgb24.bmp"
convert "$src" -type truecolormatte BMP3:"$C/image_bmp/rgba32.bmp"
convert "$src" -type truecolor BMP:"$C/image_bmp/rgb24-v5.bmp"

convert "$src" -quality 50 "$C/image_jpeg/colour.jpg"
convert "$src" -colorspace gray -quality 50 "$C/image_jpeg/gray.jpg"
convert "$src" -interlace Plane -quality 50 "$C/image_jpeg/progressive.jpg"
convert "$src" -colorspace CMYK -quality 50 "$C/image_jpeg/cmyk.jpg"

convert "$src" -monochrome PNG8:"$C/image_png/bw1.png"
convert "$src" -colorspace gray -depth 2 PNG:"$C/image_png/gray2.png"
convert "$src" -colorspace gray -depth 8 PNG:"$C/image_png/gray8.png"
convert "$src" -colorspace gray -depth 16 PNG:"$C/image_png/gray16.png"
convert "$src" -colors 5 PNG8:"$C/image_png/palette.png"
convert "$src" PNG24:"$C/image_png/rgb.png"
convert "$src" -alpha set PNG32:"$C/image_png/rgba.png"
convert "$src" -depth 16 PNG48:"$C/image_png/rgb16.png"
convert "$src" -interlace PNG PNG24:"$C/image_png/interlaced.png"

convert "$src" -monochrome -compress Group4 "$C/image_tiff/g4.tif"
convert "$src" -monochrome -compress None "$C/image_tiff/bw-none.tif"
convert "$src" -colorspace gray -compress LZW "$C/image_tiff/gray-lzw.tif"
convert "$src" -compress Zip "$C/image_tiff/rgb-deflate.tif"
convert "$src" -compress JPEG -quality 50 "$C/image_tiff/rgb-jpeg.tif"
convert "$src" -colors 8 -type palette -compress None "$C/image_tiff/palette.tif"
convert "$src" -define tiff:tile-geometry=16x16 -compress None "$C/image_tiff/tiled.tif"
convert "$src" "$src" -monochrome -compress Group4 "$C/image_tiff/two-pages.tif"
convert "$src" -endian MSB -compress RLE "$C/image_tiff/big-endian.tif"

# The installer's bitmap loader: the same depths and the compressed and
# bit-field forms a CD's bitmaps may use.
mkdir -p "$C/hdib"
cp "$C/image_bmp/bw1.bmp" "$C/image_bmp/pal4.bmp" "$C/image_bmp/gray8.bmp" "$C/image_bmp/rgb24.bmp" "$C/hdib/"
convert "$src" -colors 16 -compress RLE BMP3:"$C/hdib/rle4.bmp"
convert "$src" -colors 200 -type palette -compress RLE BMP3:"$C/hdib/rle8.bmp"
convert "$src" -define bmp:subtype=RGB565 BMP:"$C/hdib/bitfields16.bmp"
convert "$src" -alpha set -define bmp:subtype=ARGB8888 BMP:"$C/hdib/bitfields32.bmp"
convert "$src" -flip -type truecolor BMP3:"$work/flipped.bmp"
# A top-down image: the height stored negative.
python3 - "$work/flipped.bmp" "$C/hdib/top-down.bmp" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
height = struct.unpack_from("<i", data, 22)[0]
struct.pack_into("<i", data, 22, -height)
open(sys.argv[2], "wb").write(data)
PY
