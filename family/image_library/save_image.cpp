// A new file is written under a temporary name in the target folder and
// renamed over the target only when the codec and the disk succeeded, so a
// failure never leaves a file (nor destroys an existing one); an existing
// empty file is written in place and left empty by a failure. An appended
// TIFF page goes into the existing file in place; when that fails, the file
// is cut back to its former length and its last page's link to none.
#include "family/image_library/save_image.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>

#include "framework/handles.h"

#include "family/image_library/codecs.h"
#include "family/image_library/image_store.h"
#include "family/image_library/pending_file.h"

namespace image_save {
namespace {

constexpr size_t kMaxPath = 259;

bool FileExists(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Cuts the file back to `size`; a TIFF's last directory link at `lastLink`
// (when not -1) is set back to none as well.
void CutBack(const char* path, LARGE_INTEGER size, LONGLONG lastLink = -1);

bool IsTiffFile(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    unsigned char magic[4] = {};
    size_t read = std::fread(magic, 1, 4, file);
    std::fclose(file);
    return read == 4 && ((magic[0] == 'I' && magic[1] == 'I' && magic[2] == 42 && magic[3] == 0) ||
                         (magic[0] == 'M' && magic[1] == 'M' && magic[2] == 0 && magic[3] == 42));
}

// Writes a BMP, JPEG or PNG file into an open stream and closes it.
bool WriteAndClose(std::FILE* out, int format, int quality, const ImageRecord* image) {
    bool ok = false;
    switch (format) {
    case kFormatBmp: ok = codecs::WriteBmp(out, image); break;
    case kFormatJpeg: ok = codecs::WriteJpeg(out, image, quality == 0 ? 1 : quality); break;
    case kFormatPng: ok = codecs::WritePng(out, image); break;
    }
    ok = ok && std::fflush(out) == 0 && !std::ferror(out);
    ok = (std::fclose(out) == 0) && ok;
    return ok;
}

int WriteWithCodec(const PendingFile& file, int format, int quality, const ImageRecord* image) {
    if (format == kFormatTiff)
        return codecs::WriteTiff(file.TemporaryPath(), image, quality, false) ? kSaveWritten : kSaveWriteFailed;
    std::FILE* out = file.OpenForWriting();
    if (!out)
        return kSaveCannotCreate;
    return WriteAndClose(out, format, quality, image) ? kSaveWritten : kSaveWriteFailed;
}

// An existing empty file holds nothing a failure could destroy, so it is
// written in place: no second name and rename, and the file keeps what its
// maker gave it. A PDF job makes its temporary pages so, marked temporary,
// which keeps the system's cache manager from writing them to the disk
// before the join has read and deleted them.
bool IsEmptyFile(const char* path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileAttributesExA(path, GetFileExInfoStandard, &data) &&
           !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && data.nFileSizeLow == 0 && data.nFileSizeHigh == 0;
}

// The file opened for writing from its start, shared with no one and written
// once from start to end; a bitmap's size is set first, so that the system
// reserves the whole file at once rather than write by write.
std::FILE* OpenInPlace(const char* path, int format, const ImageRecord* image) {
    UniqueFile file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file)
        return nullptr;
    if (format == kFormatBmp) {
        LARGE_INTEGER size;
        size.QuadPart = static_cast<LONGLONG>(codecs::BmpFileBytes(image));
        const LARGE_INTEGER start{};
        if (!SetFilePointerEx(file.get(), size, nullptr, FILE_BEGIN) || !SetEndOfFile(file.get()) ||
            !SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN))
            return nullptr;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file.get()), _O_BINARY | _O_WRONLY);
    if (descriptor < 0)
        return nullptr;
    file.release(); // the descriptor owns the handle now
    std::FILE* stream = _fdopen(descriptor, "wb");
    if (!stream)
        _close(descriptor);
    return stream;
}

int WriteInPlace(const char* path, int format, int quality, const ImageRecord* image) {
    std::FILE* out = OpenInPlace(path, format, image);
    if (!out) {
        CutBack(path, LARGE_INTEGER{}); // a size already set goes again
        return kSaveCannotCreate;
    }
    if (WriteAndClose(out, format, quality, image))
        return kSaveWritten;
    CutBack(path, LARGE_INTEGER{}); // empty, as it was
    return kSaveWriteFailed;
}

int WriteNewFile(const char* path, int format, int quality, const ImageRecord* image) {
    if (format != kFormatTiff && IsEmptyFile(path))
        return WriteInPlace(path, format, quality, image);
    PendingFile file(path, "qil");
    if (!file.IsReady())
        return kSaveCannotCreate;
    int result = WriteWithCodec(file, format, quality, image);
    if (result == kSaveWritten && !file.Commit())
        result = kSaveCannotCreate;
    return result;
}

bool FileSize(const char* path, LARGE_INTEGER& size) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return false;
    size.LowPart = data.nFileSizeLow;
    size.HighPart = static_cast<LONG>(data.nFileSizeHigh);
    return true;
}

bool ReadAt(HANDLE file, LONGLONG offset, void* data, DWORD size) {
    LARGE_INTEGER at;
    at.QuadPart = offset;
    DWORD read = 0;
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ReadFile(file, data, size, &read, nullptr) &&
           read == size;
}

// Where the last directory of a classic TIFF keeps its link to the next one;
// -1 when the chain cannot be followed to its end.
LONGLONG LastDirectoryLink(const char* path) {
    UniqueFile file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    unsigned char header[8];
    if (!file || !ReadAt(file.get(), 0, header, sizeof(header)))
        return -1;
    const bool big = header[0] == 'M';
    auto u16 = [big](const unsigned char* b) { return big ? (b[0] << 8) | b[1] : b[0] | (b[1] << 8); };
    auto u32 = [big](const unsigned char* b) {
        return big ? (DWORD(b[0]) << 24) | (DWORD(b[1]) << 16) | (DWORD(b[2]) << 8) | b[3]
                   : DWORD(b[0]) | (DWORD(b[1]) << 8) | (DWORD(b[2]) << 16) | (DWORD(b[3]) << 24);
    };
    LONGLONG directory = u32(header + 4);
    // A chain longer than any file of ours, or one that loops, is not followed.
    for (int step = 0; step < 65536 && directory != 0; ++step) {
        unsigned char count[2], next[4];
        if (!ReadAt(file.get(), directory, count, sizeof(count)))
            return -1;
        const LONGLONG link = directory + 2 + 12LL * u16(count);
        if (!ReadAt(file.get(), link, next, sizeof(next)))
            return -1;
        if (u32(next) == 0)
            return link;
        directory = u32(next);
    }
    return -1;
}

// libtiff links the new page from the last directory before the page is
// complete; a failed append undoes the link as well as the bytes, or the pages
// already in the file would hang behind a link past its end.
void CutBack(const char* path, LARGE_INTEGER size, LONGLONG lastLink) {
    UniqueFile file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return;
    if (SetFilePointerEx(file.get(), size, nullptr, FILE_BEGIN))
        SetEndOfFile(file.get());
    LARGE_INTEGER at;
    at.QuadPart = lastLink;
    const unsigned char none[4] = {};
    DWORD written = 0;
    if (lastLink >= 0 && SetFilePointerEx(file.get(), at, nullptr, FILE_BEGIN))
        WriteFile(file.get(), none, sizeof(none), &written, nullptr);
}

int AppendPage(const char* path, int quality, const ImageRecord* image) {
    if (!IsTiffFile(path))
        return kSaveNotAppendable;
    LARGE_INTEGER before{};
    if (!FileSize(path, before))
        return kSaveCannotCreate;
    const LONGLONG lastLink = LastDirectoryLink(path);
    if (codecs::WriteTiff(path, image, quality, true))
        return kSaveWritten;
    CutBack(path, before, lastLink);
    return kSaveWriteFailed;
}

} // namespace

int EffectiveQuality(int requested) {
    if (requested == -1)
        return 0;
    if (requested == 0)
        return 100;
    return requested < 0 ? 0 : requested > 100 ? 100 : requested;
}

int Save(const char* path, int format, const ImageSaveOptions* options, ImageRecord* image) {
    if (!path || !options || format < kFormatBmp || format > kFormatPng)
        return kSaveBadArgument;
    const size_t length = strnlen(path, kMaxPath + 1);
    if (length == 0 || length > kMaxPath)
        return kSaveBadArgument;
    if (!image_store::IsValid(image))
        return kSaveBadImage;
    if (image->flags & kImageFlagUnsaveable)
        return kSaveRefused;
    const int quality = EffectiveQuality(options->quality);
    if (format == kFormatTiff && options->append == 1 && FileExists(path))
        return AppendPage(path, quality, image);
    return WriteNewFile(path, format, quality, image);
}

} // namespace image_save
