// JPEG files through libjpeg-turbo. Errors leave through longjmp, so the
// functions that call the codec keep no objects with destructors alive
// across the calls that may jump.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

extern "C" {
#include <jpeglib.h>
}

#include "family/image_library/codecs.h"
#include "family/image_library/image_store.h"

namespace codecs {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void OnMessage(j_common_ptr, int) {}
void OnOutput(j_common_ptr) {}

void InitErrors(ErrorManager& errors) {
    jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    errors.base.output_message = OnOutput;
}

// Collects the compressed bytes in memory, a chunk at a time. No exception may
// leave through the codec's C frames: running out of memory is noted, the
// rest of the stream is dropped and the result reports the failure.
struct MemoryDestination {
    jpeg_destination_mgr base;
    Bytes* out;
    bool failed;
    JOCTET chunk[64 * 1024];
};

MemoryDestination* DestinationOf(j_compress_ptr cinfo) { return reinterpret_cast<MemoryDestination*>(cinfo->dest); }

void StartChunk(j_compress_ptr cinfo) {
    MemoryDestination* dest = DestinationOf(cinfo);
    dest->base.next_output_byte = dest->chunk;
    dest->base.free_in_buffer = sizeof dest->chunk;
}

void KeepChunk(MemoryDestination* dest, size_t bytes) {
    try {
        if (!dest->failed)
            dest->out->insert(dest->out->end(), dest->chunk, dest->chunk + bytes);
    } catch (...) {
        dest->failed = true;
    }
}

boolean FlushChunk(j_compress_ptr cinfo) {
    KeepChunk(DestinationOf(cinfo), sizeof DestinationOf(cinfo)->chunk);
    StartChunk(cinfo);
    return TRUE;
}

void FinishChunks(j_compress_ptr cinfo) {
    MemoryDestination* dest = DestinationOf(cinfo);
    KeepChunk(dest, sizeof dest->chunk - dest->base.free_in_buffer);
}

// Writes to the file, or to memory when one is given. 1-bit rows (1 is
// black) go in as gray.
bool Compress(jpeg_compress_struct& cinfo, ErrorManager& errors, std::FILE* file, MemoryDestination* memory,
              const JpegRows& rows, int quality, uint8_t* grayRow) {
    if (setjmp(errors.jump))
        return false;
    jpeg_create_compress(&cinfo);
    if (memory)
        cinfo.dest = &memory->base;
    else
        jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(rows.width);
    cinfo.image_height = static_cast<JDIMENSION>(rows.height);
    cinfo.input_components = rows.bits == 24 ? 3 : 1;
    cinfo.in_color_space = rows.bits == 24 ? JCS_EXT_BGR : JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = 1; // dots per inch
    const int dpi = rows.resolution > 65535 ? 65535 : rows.resolution;
    cinfo.X_density = cinfo.Y_density = static_cast<UINT16>(dpi);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The codec only reads the rows it is handed.
        JSAMPROW row = const_cast<JSAMPROW>(rows.row(static_cast<int>(cinfo.next_scanline)));
        if (!row)
            return false; // the caller destroys the codec's state
        if (rows.bits == 1) {
            ExpandBitsToGray(row, rows.width, grayRow);
            row = grayRow;
        }
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

ImageRecord* Decompress(jpeg_decompress_struct& cinfo, ErrorManager& errors, const Bytes& data, ImageRecord** made) {
    if (setjmp(errors.jump))
        return nullptr;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Huffman coding spends at least one bit on every 8x8 block of the
    // full-resolution component: a header claiming more blocks than the data
    // can hold is no image, and would only make us allocate and decode
    // hundreds of megabytes from a few bytes.
    const uint64_t blocks = (uint64_t(cinfo.image_width) + 7) / 8 * ((uint64_t(cinfo.image_height) + 7) / 8);
    if (!cinfo.arith_code && blocks / 8 > data.size())
        return nullptr;
    const bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    if (!gray && cinfo.jpeg_color_space != JCS_YCbCr && cinfo.jpeg_color_space != JCS_RGB)
        return nullptr; // CMYK and YCCK are not page images
    cinfo.out_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_BGR;
    int dpi = kDefaultResolution;
    if (cinfo.density_unit == 1 && cinfo.X_density > 0)
        dpi = cinfo.X_density;
    else if (cinfo.density_unit == 2 && cinfo.X_density > 0)
        dpi = static_cast<int>(cinfo.X_density * 2.54 + 0.5);
    jpeg_start_decompress(&cinfo);
    *made = image_store::Create(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                                gray ? 8 : 24, dpi);
    if (!*made)
        return nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image_store::Row(*made, static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return *made;
}

} // namespace

namespace {

JpegRows RowsOf(const ImageRecord* image) {
    const ImageHeader& h = *image->header;
    JpegRows rows;
    rows.width = h.width;
    rows.height = h.height;
    rows.bits = h.bitsPerPixel;
    rows.resolution = h.resolution;
    rows.row = [image](int y) -> const uint8_t* { return image_store::Row(image, y); };
    return rows;
}

bool Encode(std::FILE* file, MemoryDestination* memory, const JpegRows& rows, int quality) {
    std::vector<uint8_t> grayRow(rows.bits == 1 ? static_cast<size_t>(rows.width) : 0);
    jpeg_compress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    ErrorManager errors;
    InitErrors(errors);
    cinfo.err = &errors.base;
    bool ok = Compress(cinfo, errors, file, memory, rows, quality < 1 ? 1 : quality > 100 ? 100 : quality,
                       grayRow.data());
    jpeg_destroy_compress(&cinfo);
    return ok;
}

bool EncodeToMemory(const JpegRows& rows, int quality, Bytes& out) {
    auto memory = std::make_unique<MemoryDestination>();
    memory->base.init_destination = StartChunk;
    memory->base.empty_output_buffer = FlushChunk;
    memory->base.term_destination = FinishChunks;
    memory->out = &out;
    memory->failed = false;
    out.clear();
    // Room for an eighth of the raw page up front, which most pages fit in:
    // growing the buffer step by step costs fresh memory at every step, and
    // under Wine touching fresh memory costs more than the copy (a one-page
    // PDF: 2.5 ms of 24). Without that room it grows as it goes.
    try {
        out.reserve(static_cast<size_t>(rows.width) * static_cast<size_t>(rows.height) * (rows.bits == 24 ? 3 : 1) /
                    8);
    } catch (const std::bad_alloc&) {
    }
    return Encode(nullptr, memory.get(), rows, quality) && !memory->failed;
}

} // namespace

bool WriteJpeg(std::FILE* file, const ImageRecord* image, int quality) {
    return Encode(file, nullptr, RowsOf(image), quality);
}

bool EncodeJpegRows(const JpegRows& rows, int quality, Bytes& out) {
    if (rows.width <= 0 || rows.height <= 0 || !rows.row || (rows.bits != 8 && rows.bits != 24))
        return false;
    return EncodeToMemory(rows, quality, out);
}

bool EncodeJpeg(const ImageRecord* image, int quality, Bytes& out) {
    return EncodeToMemory(RowsOf(image), quality, out);
}

ImageRecord* ReadJpeg(const Bytes& data) {
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    ErrorManager errors;
    InitErrors(errors);
    cinfo.err = &errors.base;
    ImageRecord* made = nullptr;
    ImageRecord* image = Decompress(cinfo, errors, data, &made);
    jpeg_destroy_decompress(&cinfo);
    if (!image)
        image_store::Release(made);
    return image;
}

} // namespace codecs
