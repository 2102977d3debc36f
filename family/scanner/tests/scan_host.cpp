// scanhost.exe: loads Scan.dll and ScanAdvanced.dll the way the button manager
// and the monitor do, so that end-to-end tests can drive them with vscan.exe.
//   scanhost listen N                 print the first N scan library events
//   scanhost scan IMAGELIB OUTDIR SOURCE MODE RESOLUTION [STOP]
//                                     scan, save each page as OUTDIR\pageN.tif
//   scanhost proposals N              print the first N counter proposals
// Lines go to stdout as they happen; "ready" tells that events may come.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "family/scan_advanced.h"
#include "family/scan_library.h"
#include "framework/handles.h"
#include "family/scanner/tests/library_entry.h"

namespace {

constexpr DWORD kWaitMs = 30000;

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.rfind('\\') + 1);
}

void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    putchar('\n');
    fflush(stdout);
}

int Fail(const char* what) {
    fprintf(stderr, "scanhost: %s\n", what);
    return 1;
}

struct ScanLibrary {
    UniqueModule module;
    void** table = nullptr;
    SharedSettings settings{}; // zeroed, as the button manager's record starts

    bool Load() {
        module.reset(LoadLibraryA((ProgramFolder() + "Scan.dll").c_str()));
        auto entry = EntryPoint<ScanDlgEntryFn>(module.get(), "ScanDlgEntry");
        table = entry ? entry() : nullptr;
        return table != nullptr;
    }
    template <typename Fn> Fn Slot(int slot) const { return reinterpret_cast<Fn>(table[slot]); }
};

// listen: events arrive through the message loop of the thread that initialised.
DWORD g_initThread = 0;
int g_events = 0;

int OnScannerEvent(int type, int value, void*) {
    Say("event %d %d %s", type, value, GetCurrentThreadId() == g_initThread ? "same-thread" : "other-thread");
    ++g_events;
    return type == kScanEventButton ? 1 : 2;
}

int Listen(int wanted) {
    ScanLibrary scan;
    if (!scan.Load())
        return Fail("cannot load Scan.dll");
    g_initThread = GetCurrentThreadId();
    std::string folder = ProgramFolder();
    if (!scan.Slot<ScanInitialiseFn>(scan_slot::kInitialise)("Software\\Oskarin Corp\\Test\\Quillet", folder.c_str(),
                                                              &OnScannerEvent, &scan.settings, nullptr))
        return Fail("initialise answered 0");
    Say("connection %d", scan.Slot<ScanConnectionFn>(scan_slot::kConnection)() != nullptr ? 1 : 0);
    Say("ready");
    DWORD deadline = GetTickCount() + kWaitMs;
    while (g_events < wanted && GetTickCount() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    Say("connection %d", scan.Slot<ScanConnectionFn>(scan_slot::kConnection)() != nullptr ? 1 : 0);
    return g_events >= wanted ? 0 : Fail("too few events");
}

// scan
struct PageSink {
    void** imageTable;
    std::string outDir;
    int stopAfter;
    int pages = 0;
};

int OnPage(ImageRecord* image, void* context) {
    auto* sink = static_cast<PageSink*>(context);
    ++sink->pages;
    const ImageHeader* h = image->header;
    Say("page %d %d %d %d %d %s", sink->pages, h->width, h->height, h->bitsPerPixel, h->resolution,
        image->flags & kImageFlagTransient ? "transient" : "kept");
    image->flags &= ~kImageFlagTransient;
    std::string path = sink->outDir + "\\page" + std::to_string(sink->pages) + ".tif";
    ImageSaveOptions options = {0, 75};
    auto save = reinterpret_cast<ImageSaveFn>(sink->imageTable[image_slot::kSave]);
    int saved = save(path.c_str(), kFormatTiff, &options, image, 0, 0);
    if (saved == image_save::kSaveRefused)
        Say("save refused %d", sink->pages);
    else if (saved != image_save::kSaveWritten)
        Say("save failed %d: %d", sink->pages, saved);
    reinterpret_cast<ImageReleaseFn>(sink->imageTable[image_slot::kRelease])(image);
    return sink->pages == sink->stopAfter ? 0 : 1;
}

// Every field the job engine fills gets a value of its own, so that the
// recorded bytes show any field that moved.
ScanSettingsRecord MakeSettings(SharedSettings& settings, int source, int mode, int resolution) {
    ScanSettingsRecord record = {};
    int32_t* words = reinterpret_cast<int32_t*>(&record);
    for (size_t i = 5; i < sizeof(record) / 4 - 21; ++i)
        words[i] = static_cast<int32_t>(1000 + i);
    record.paperSource = source;
    record.colorMode = record.colorMode2 = mode;
    record.resolution = resolution;
    const auto* a4 = static_cast<const PaperRecord*>(settings.PaperSizes().GetAt(kPaperNumberA4 - 1));
    for (int i = 0; i < 4; ++i)
        record.paperRect[i] = a4 ? a4->rect[i] : 0;
    record.defaultPaperTaken = 1;
    return record;
}

int ScanPages(const char* imageLibrary, const char* outDir, int source, int mode, int resolution, int stopAfter) {
    UniqueModule images(LoadLibraryA(imageLibrary));
    using GetTableFn = void** (*)();
    auto getTable = EntryPoint<GetTableFn>(images.get(), "IL_GetFunctionTable");
    void** imageTable = getTable ? getTable() : nullptr;
    if (!imageTable)
        return Fail("cannot load the Image Library");
    ScanLibrary scan;
    if (!scan.Load())
        return Fail("cannot load Scan.dll");
    scan.settings.imageTable = imageTable;
    std::string folder = ProgramFolder();
    if (!scan.Slot<ScanInitialiseFn>(scan_slot::kInitialise)("Software\\Oskarin Corp\\Test\\Quillet", folder.c_str(),
                                                              &OnScannerEvent, &scan.settings, nullptr))
        return Fail("initialise answered 0");
    ScanSettingsRecord record = MakeSettings(scan.settings, source, mode, resolution);
    EndOfScanRecord end = MakeEndOfScanRecord(record);
    PageSink sink = {imageTable, outDir, stopAfter};
    int result = scan.Slot<ScanFn>(scan_slot::kScan)(&record, &OnPage, &sink);
    scan.Slot<EndOfScanFn>(scan_slot::kEndOfScan)(&end);
    Say("result %d", result);
    FILE* sent = fopen((std::string(outDir) + "\\sent.bin").c_str(), "wb");
    if (sent) {
        fwrite(&record, sizeof(record), 1, sent);
        fclose(sent);
    }
    return 0;
}

// proposals: the advanced library calls back on a thread of its own.
HANDLE g_proposed = nullptr;
LONG g_proposals = 0;

uint32_t OnCounterEvent(uint32_t id, uint32_t value, uint32_t) {
    if (id != EVENTID_CounterPropose)
        return 2;
    Say("propose %u %u", ProposeSource(value), ProposeCounters(value));
    InterlockedIncrement(&g_proposals);
    SetEvent(g_proposed);
    return 1;
}

int Proposals(int wanted) {
    UniqueModule module(LoadLibraryA((ProgramFolder() + "ScanAdvanced.dll").c_str()));
    auto entry = EntryPoint<SaaGetFunctionTableFn>(module.get(), "SAA_GetFunctionTable");
    void** table = entry ? entry() : nullptr;
    if (!table)
        return Fail("cannot load ScanAdvanced.dll");
    if (reinterpret_cast<SaaOpenFn>(table[scan_advanced_slot::kOpen])(kScanAdvancedVersion) != 0)
        return Fail("no scanner");
    auto registerEvents = reinterpret_cast<SaaRegisterEventsFn>(table[scan_advanced_slot::kRegisterEvents]);
    UniqueHandle proposed(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    g_proposed = proposed.get();
    if (!registerEvents(&OnCounterEvent, 0, 1))
        return Fail("registering the event callback failed");
    Say("ready");
    DWORD deadline = GetTickCount() + kWaitMs;
    while (g_proposals < wanted && GetTickCount() < deadline)
        WaitForSingleObject(g_proposed, 100);
    registerEvents(&OnCounterEvent, 0, 0);
    reinterpret_cast<SaaCloseFn>(table[scan_advanced_slot::kClose])();
    return g_proposals >= wanted ? 0 : Fail("too few proposals");
}

} // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "listen" && argc == 3)
        return Listen(atoi(argv[2]));
    if (command == "scan" && (argc == 7 || argc == 8))
        return ScanPages(argv[2], argv[3], atoi(argv[4]), atoi(argv[5]), atoi(argv[6]), argc == 8 ? atoi(argv[7]) : 0);
    if (command == "proposals" && argc == 3)
        return Proposals(atoi(argv[2]));
    fprintf(stderr, "usage: scanhost listen N | scan IMAGELIB OUTDIR SOURCE MODE RESOLUTION [STOP] | proposals N\n");
    return 1;
}
