// Times the steps a filing job's pages go through, one at a time, with the
// codecs and the PDF writer the Image Library and the PDF library are built
// from: reading a page file, turning it into an image, writing it as a
// temporary bitmap, JPEG, PNG, TIFF (a new file and appended pages),
// compressing a temporary bitmap as the PDF library does, joining bitmaps
// into a PDF and deleting them.
//
//   job_steps_probe FOLDER_OF_BMP_PAGES SCRATCH_FOLDER QUALITY [pdf]
//
// With "pdf", only a PDF job's steps for its temporary pages, through the job
// engine's own code and the Image Library and PDF library themselves: the
// page's temporary name with its empty file, the save into that file, the
// same save under a new name (a second name and a rename) for comparison,
// the join of the pages into a PDF and their deletion.
//
// Prints one line per step: "step NAME median_ms N max_ms N" and, for the
// appended TIFF pages, the time of the first and the last append.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "family/image_library/codecs.h"
#include "family/image_record.h"
#include "family/pdf_library.h"
#include "family/image_library/image_store.h"
#include "family/image_library/load_image.h"
#include "family/image_library/pending_file.h"
#include "family/pdf_library/plain_bitmap.h"
#include "quillet/jobs/pdf_making.h"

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


// Joins the pages with the PDF library beside this program and prints the
// step; the library's answer, or -1 when there is no library.
int JoinToPdf(const std::vector<PdfPageRecord>& records, const std::string& scratch, int quality) {
    HMODULE library = LoadLibraryA("PdfLib.dll");
    auto getTable = library ? reinterpret_cast<GetPdfFunctionTableFn>(
                                reinterpret_cast<void*>(GetProcAddress(library, "GetPDFFunctionTable")))
                            : nullptr;
    if (!getTable) {
        std::fprintf(stderr, "no PdfLib.dll\n");
        return -1;
    }
    auto makePdf = reinterpret_cast<PdfMakeFn>(getTable()[pdf_slot::kMakePdf]);
    int32_t written = 0, state = 0;
    std::vector<PdfPageRecord> pages = records;
    const double start = Now();
    const int made = makePdf(static_cast<int>(pages.size()), pages.data(), (scratch + "\\pages.pdf").c_str(),
                             quality, &written, nullptr, &state);
    const double joined = Now() - start;
    std::printf("step %-28s total_ms %8.2f per_page_ms %8.2f ok %d\n", "join bmp pages to pdf", joined,
                joined / static_cast<double>(pages.size()), made);
    return made;
}

PdfPageRecord PageRecord(size_t number, const char* path) {
    PdfPageRecord record{};
    record.kind = kPdfPageKind;
    std::snprintf(record.pageNumber, sizeof record.pageNumber, "%zu", number);
    std::snprintf(record.path, sizeof record.path, "%s", path);
    return record;
}

// A PDF job's temporary pages, step by step, through the job engine's names
// and the Image Library's save.
int PdfPageSteps(const std::vector<std::string>& pages, const std::string& scratch, int quality) {
    HMODULE library = LoadLibraryA("ImageLib.dll");
    auto getTable = library ? reinterpret_cast<void** (*)()>(
                                reinterpret_cast<void*>(GetProcAddress(library, "IL_GetFunctionTable")))
                            : nullptr;
    if (!getTable) {
        std::fprintf(stderr, "no ImageLib.dll\n");
        return 1;
    }
    void** table = getTable();
    auto load = reinterpret_cast<ImageLoadFn>(table[image_slot::kLoad]);
    auto save = reinterpret_cast<ImageSaveFn>(table[image_slot::kSave]);
    auto release = reinterpret_cast<ImageReleaseFn>(table[image_slot::kRelease]);
    Step name("name and empty file"), inPlace("save into the empty file"), newName("save under a new name"),
        remove("delete temporary bmp");
    TempPageNames names;
    std::vector<PdfPageRecord> records;
    std::vector<std::string> others;
    const ImageSaveOptions options{0, quality};
    bool ok = true;
    uint64_t bytes = 0;
    for (size_t i = 0; i < pages.size() && ok; ++i) {
        ImageRecord* image = load(pages[i].c_str());
        if (!image)
            return 1;
        char path[MAX_PATH];
        ok = Timed(name, [&] { return names.Next(path); });
        ok = ok && Timed(inPlace, [&] { return save(path, 0, &options, image, 0, 0) == 0; });
        char other[MAX_PATH];
        std::snprintf(other, sizeof other, "%s\\new%03zu.bmp", scratch.c_str(), i + 1);
        DeleteFileA(other);
        ok = ok && Timed(newName, [&] { return save(other, 0, &options, image, 0, 0) == 0; });
        release(image);
        records.push_back(PageRecord(i + 1, path));
        others.push_back(other);
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (ok && GetFileAttributesExA(path, GetFileExInfoStandard, &data))
            bytes = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    if (!ok) {
        std::fprintf(stderr, "a step failed\n");
        return 1;
    }
    for (const Step* step : {&name, &inPlace, &newName})
        step->Print();
    // Written in chunks of whole rows of up to 1 MiB, one write call each.
    std::printf("page_bytes %llu write_calls %llu\n", static_cast<unsigned long long>(bytes),
                static_cast<unsigned long long>((bytes + (1u << 20) - 1) >> 20));
    const int made = JoinToPdf(records, scratch, quality);
    for (const PdfPageRecord& record : records)
        ok = Timed(remove, [&] { return DeleteFileA(record.path) != 0; }) && ok;
    for (const std::string& other : others)
        DeleteFileA(other.c_str());
    remove.Print();
    return made > 0 && ok ? 0 : 1;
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
    if (argc > 4 && std::strcmp(argv[4], "pdf") == 0)
        return PdfPageSteps(pages, scratch, quality);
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
        records.push_back(PageRecord(i + 1, temporary));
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
    const int made = JoinToPdf(records, scratch, quality);
    if (made < 0)
        return 1;
    Step remove("delete temporary bmp");
    for (const PdfPageRecord& record : records)
        ok = Timed(remove, [&] { return DeleteFileA(record.path) != 0; }) && ok;
    remove.Print();
    return made && ok ? 0 : 1;
}
