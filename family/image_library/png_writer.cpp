// PNG files written through libpng's classic interface: libpng writes the
// signature, IHDR (1-bit, gray or colour), the resolution in pHYs and the
// chunk framing with its CRCs; the image data in between is deflated in
// strips on several threads (png_strips.h), since one deflate over a colour
// page is the whole cost of saving it.
#include <algorithm>
#include <csetjmp>

#include <png.h>

#include "family/image_library/codecs.h"
#include "family/image_library/png_strips.h"

namespace codecs {
namespace {

constexpr size_t kIdatBytes = 64 << 10; // image data per IDAT chunk

void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

png_const_bytep ChunkName(const char* name) { return reinterpret_cast<png_const_bytep>(name); }

// Nothing here may own anything: libpng's errors jump back to the setjmp.
bool Emit(png_structp png, png_infop info, std::FILE* file, const ImageHeader& h, const uint8_t* data, size_t size) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    const int colourType = h.bitsPerPixel == 24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY;
    const int depth = h.bitsPerPixel == 1 ? 1 : 8;
    png_set_IHDR(png, info, static_cast<png_uint_32>(h.width), static_cast<png_uint_32>(h.height), depth, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const png_uint_32 ppm = PixelsPerMetreFromDpi(h.resolution);
    png_set_pHYs(png, info, ppm, ppm, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (size_t at = 0; at < size; at += kIdatBytes)
        png_write_chunk(png, ChunkName("IDAT"), data + at, std::min(kIdatBytes, size - at));
    // png_write_end refuses a file whose IDATs libpng's own row writer did
    // not make; IEND is an empty chunk, nothing of png_write_end is missed.
    png_write_chunk(png, ChunkName("IEND"), nullptr, 0);
    return true;
}

} // namespace

bool WritePng(std::FILE* file, const ImageRecord* image) {
    Bytes imageData;
    if (!DeflatePngRows(image, PlanPngStrips(image), imageData))
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    bool ok = info && Emit(png, info, file, *image->header, imageData.data(), imageData.size());
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}

} // namespace codecs
