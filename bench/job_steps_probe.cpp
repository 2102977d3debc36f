// Times the steps a filing job's pages go through, one at a time, with the
// codecs and the PDF writer the Image Library and the PDF library are built
// from: reading a page file, turning it into an image, writing it as a
// temporary bitmap, JPEG, PNG, TIFF (a new file and appended pages),
// compressing a temporary bitmap as the PDF library does, joining bitmaps
// into a PDF and deleting them.
//
//   job_steps_probe FOLDER_OF_BMP_PAGES SCRATCH_FOLDER QUALITY
//
// Prints one line per step: "step NAME median_ms N max_ms N" and, for the
// appended TIFF pages, the time of the first and the last append.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "codecs.h"
#include "family/pdf_library.h"
#include "image_store.h"
#include "load_image.h"
#include "pending_file.h"
#include "plain_bitmap.h"

namespace {

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Step {
    explicit Step(const char* stepName) : name(stepName) {}
    std::string name;
    std::vector<double> ms;
    void Print() const {
        if (ms.empty())
            return;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        std::printf("step %-28s median_ms %8.2f max_ms %8.2f n %zu\n", name.c_str(), sorted[sorted.size() / 2],
                    sorted.back(), sorted.size());
    }
};

std::vector<std::string> BmpFiles(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.bmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(folder + "\\" + found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

bool ReadAll(const std::string& path, codecs::Bytes& data) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fseek(file, 0, SEEK_END);
    data.resize(static_cast<size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    bool ok = std::fread(data.data(), 1, data.size(), file) == data.size();
    std::fclose(file);
    return ok;
}

// One ReadFile call into a buffer that is not cleared first.
bool ReadWhole(const std::string& path, std::unique_ptr<uint8_t[]>& data, DWORD& size) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    size = GetFileSize(file, nullptr);
    if (!data)
        data.reset(new uint8_t[size]);
    DWORD got = 0;
    const bool ok = ReadFile(file, data.get(), size, &got, nullptr) && got == size;
    CloseHandle(file);
    return ok;
}

template <typename Write> bool Timed(Step& step, Write write) {
    const double start = Now();
    const bool ok = write();
    step.ms.push_back(Now() - start);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: job_steps_probe BMP_FOLDER SCRATCH_FOLDER QUALITY\n");
        return 2;
    }
    const std::vector<std::string> pages = BmpFiles(argv[1]);
    const std::string scratch = argv[2];
    const int quality = std::atoi(argv[3]);
    if (pages.empty()) {
        std::fprintf(stderr, "no BMP pages in %s\n", argv[1]);
        return 1;
    }
    Step readWhole("read file, reused buffer"), read("read file"), decode("bmp to image"), load("load (read+decode)"), writeBmp("write temporary bmp"),
        encode("jpeg to memory"), strips("bitmap strips to jpeg"), writeJpeg("write jpeg file"), writePng("write png file"),
        writeTiff("write tiff file"), appendTiff("append tiff page"), release("release image");
    std::vector<PdfPageRecord> records;
    const std::string multi = scratch + "\\multi.tif";
    DeleteFileA(multi.c_str());
    bool ok = true;
    std::unique_ptr<uint8_t[]> whole; // reused: only the first read touches new memory
    DWORD wholeSize = 0;
    for (size_t i = 0; i < pages.size() && ok; ++i) {
        ok = Timed(readWhole, [&] { return ReadWhole(pages[i], whole, wholeSize); });
        codecs::Bytes data;
        ok = ok && Timed(read, [&] { return ReadAll(pages[i], data); });
        ImageRecord* image = nullptr;
        ok = ok && Timed(decode, [&] { return (image = codecs::ReadBmp(data)) != nullptr; });
        if (!ok)
            break;
        image_store::Release(image);
        ok = Timed(load, [&] { return (image = image_load::Load(pages[i].c_str())) != nullptr; });
        if (!ok)
            break;
        char temporary[MAX_PATH];
        std::snprintf(temporary, sizeof temporary, "%s\\page%03zu.bmp", scratch.c_str(), i + 1);
        // Written as the Image Library saves a page: a pending file made empty,
        // filled without truncating it, then renamed to a name that is free.
        DeleteFileA(temporary);
        ok = Timed(writeBmp, [&] {
            PendingFile pending(temporary, "qil");
            std::FILE* out = pending.OpenForWriting();
            bool written = out && codecs::WriteBmp(out, image);
            written = out && std::fclose(out) == 0 && written;
            return written && pending.Commit();
        });
        PdfPageRecord record{};
        record.kind = kPdfPageKind;
        std::snprintf(record.pageNumber, sizeof record.pageNumber, "%zu", i + 1);
        std::snprintf(record.path, sizeof record.path, "%s", temporary);
        records.push_back(record);
        codecs::Bytes jpeg;
        ok = ok && Timed(encode, [&] { return codecs::EncodeJpeg(image, quality, jpeg); });
        PageImage page;
        ok = ok && Timed(strips, [&] { return EncodePlainBitmap(temporary, quality, page) == PlainBitmap::kEncoded; });
        const std::string single = scratch + "\\single";
        ok = ok && Timed(writeJpeg, [&] {
            std::FILE* out = std::fopen((single + ".jpg").c_str(), "wb");
            bool written = out && codecs::WriteJpeg(out, image, quality);
            return out && std::fclose(out) == 0 && written;
        });
        ok = ok && Timed(writePng, [&] {
            std::FILE* out = std::fopen((single + ".png").c_str(), "wb");
            bool written = out && codecs::WritePng(out, image);
            return out && std::fclose(out) == 0 && written;
        });
        ok = ok && Timed(writeTiff, [&] { return codecs::WriteTiff((single + ".tif").c_str(), image, quality, false); });
        ok = ok && Timed(appendTiff, [&] { return codecs::WriteTiff(multi.c_str(), image, quality, i > 0); });
        Timed(release, [&] {
            image_store::Release(image);
            return true;
        });
    }
    if (!ok) {
        std::fprintf(stderr, "a step failed\n");
        return 1;
    }
    for (const Step* step : {&readWhole, &read, &decode, &load, &writeBmp, &encode, &strips, &writeJpeg, &writePng, &writeTiff,
                             &appendTiff, &release})
        step->Print();
    std::printf("append_tiff first_ms %.2f last_ms %.2f\n", appendTiff.ms[1 % appendTiff.ms.size()],
                appendTiff.ms.back());
    // The PDF library itself, beside this program.
    HMODULE library = LoadLibraryA("PdfLib.dll");
    auto getTable = library ? reinterpret_cast<GetPdfFunctionTableFn>(
                                reinterpret_cast<void*>(GetProcAddress(library, "GetPDFFunctionTable")))
                            : nullptr;
    if (!getTable) {
        std::fprintf(stderr, "no PdfLib.dll\n");
        return 1;
    }
    auto makePdf = reinterpret_cast<PdfMakeFn>(getTable()[pdf_slot::kMakePdf]);
    int32_t written = 0, state = 0;
    const double start = Now();
    const int made = makePdf(static_cast<int>(records.size()), records.data(), (scratch + "\\pages.pdf").c_str(),
                                       quality, &written, nullptr, &state);
    const double joined = Now() - start;
    std::printf("step %-28s total_ms %8.2f per_page_ms %8.2f ok %d\n", "join bmp pages to pdf", joined,
                joined / static_cast<double>(records.size()), made);
    Step remove("delete temporary bmp");
    for (const PdfPageRecord& record : records)
        ok = Timed(remove, [&] { return DeleteFileA(record.path) != 0; }) && ok;
    remove.Print();
    return made && ok ? 0 : 1;
}
