#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framework/profile.h"
#include "quillet/bridges/application_run.h"
#include "quillet/bridges/application_setup.h"
#include "test_support/scratch.h"

namespace {
// Gives each test its own folder and a registry key named after the test, so that tests don't see
// each other's entries. Members are destroyed in reverse order, so `m_manager`, declared last,
// goes before the scratch key it was opened from.
class ApplicationSetupTest : public testing::Test {
protected:
    ApplicationSetupTest()
        : m_folder("bridges_test"), m_key(HKEY_CURRENT_USER, "Software\\Quillet Tests\\" + test_support::TestName()) {
        m_manager = m_key.Create();
    }

    HKEY Manager() const { return m_manager.get(); }
    // A program file and the rule text naming it through a value below the scratch key.
    std::string Program(const std::string& name) {
        // Program("hw2") writes hw2\hw2.exe, stores its folder in the value "Path" below
        // Installed\hw2, and returns a rule ending in ",Path,hw2.exe". The leading 0 selects
        // HKEY_CURRENT_USER, where the scratch key lives.
        const std::string folder = m_folder.MakeFolder(name);
        m_folder.Write(name + "\\" + name + ".exe", "MZ");
        EXPECT_TRUE(m_key.SetString("Installed\\" + name, "Path", folder));
        return "0," + m_key.Sub("Installed\\" + name) + ",Path," + name + ".exe";
    }
    std::string ProgramPath(const std::string& name) const { return m_folder.File(name + "\\" + name + ".exe"); }
    CProfile JobFile(const std::string& text) { return CProfile(m_folder.Write("job.ini", text).c_str()); }

    test_support::ScratchFolder m_folder;
    test_support::ScratchKey m_key;
    UniqueKey m_manager;
};

// Entry 1 has no DLL value and entry 2 an empty one, yet the search goes on to 3 and 4. Entry 5
// doesn't exist, so entry 6 is never reached and "thocr" gives 0, the answer for not found.
TEST_F(ApplicationSetupTest, TheListIsSearchedUpToItsFirstHoleSkippingEntriesWithoutDll) {
    m_key.Create("ocr\\OCR Application\\1");
    m_key.SetString("ocr\\OCR Application\\2", "DLL", "");
    m_key.SetString("ocr\\OCR Application\\3", "DLL", "FineReader.DLL");
    m_key.SetString("ocr\\OCR Application\\4", "DLL", "OCRUser.dll");
    m_key.SetString("ocr\\OCR Application\\6", "DLL", "THOCR.dll");
    m_key.SetString("bcr\\OCR Application\\1", "DLL", "HotCard.dll");
    EXPECT_EQ(FindApplicationEntry(Manager(), "ocr", "finereader"), 3);
    EXPECT_EQ(FindApplicationEntry(Manager(), "ocr", "readiris"), 4);
    EXPECT_EQ(FindApplicationEntry(Manager(), "ocr", "thocr"), 0);
    EXPECT_EQ(FindApplicationEntry(Manager(), "bcr", "hotcard"), 1);
    // Each group has its own list: "readiris" is known under "ocr" but not under "bcr", and a
    // group without any list also gives 0.
    EXPECT_EQ(FindApplicationEntry(Manager(), "bcr", "readiris"), 0);
    EXPECT_EQ(FindApplicationEntry(Manager(), "dicapture", "readiris"), 0);
}

// Key 1 points at a registry path that doesn't exist, key 2 needs a Licensed value that isn't
// there yet, and key 3's extra rule has "x" where a number belongs. Key 4 has no extra rule, so
// hw4 is the first to qualify.
TEST_F(ApplicationSetupTest, VersionKeysAreTriedInOrderAndTheExtraCheckDecidesForDiExpress) {
    const std::string entry = "ocr\\OCR Application\\1";
    m_key.SetString(entry + "\\HWOCR 1", "Exe RegPath", "0,Software\\Nowhere,Path,x.exe");
    m_key.SetString(entry + "\\HWOCR 2", "Exe RegPath", Program("hw2"));
    m_key.SetString(entry + "\\HWOCR 2", "Extra Checked RegPath", "0," + m_key.Sub("Flags") + ",Licensed,1");
    m_key.SetString(entry + "\\HWOCR 3", "Exe RegPath", Program("hw3"));
    m_key.SetString(entry + "\\HWOCR 3", "Extra Checked RegPath", "0," + m_key.Sub("Flags") + ",Licensed,x");
    m_key.SetString(entry + "\\HWOCR 4", "Exe RegPath", Program("hw4"));
    const CProfile job = JobFile("");
    DetectedApplication found;
    ASSERT_EQ(DetectApplication("di express", Manager(), entry.c_str(), job, found), 1);
    EXPECT_STREQ(found.programPath.c_str(), ProgramPath("hw4").c_str());
    // Once Licensed is 1, key 2 passes its extra check and wins over key 4, because the lower
    // number is tried first.
    m_key.SetDword("Flags", "Licensed", 1);
    ASSERT_EQ(DetectApplication("di express", Manager(), entry.c_str(), job, found), 1);
    EXPECT_STREQ(found.programPath.c_str(), ProgramPath("hw2").c_str());
    // A version key without "Exe RegPath" ends the search.
    { test_support::ScratchKey emptied(HKEY_CURRENT_USER, m_key.Sub(entry + "\\HWOCR 1")); }
    // The key comes back without values. Keys 2 and 4 would still qualify, so the 0 below proves
    // that the search stops here and doesn't skip ahead.
    m_key.Create(entry + "\\HWOCR 1");
    DetectedApplication none;
    EXPECT_EQ(DetectApplication("di express", Manager(), entry.c_str(), job, none), 0);
    // Members that answer 1 without a program, and one that answers 0.
    EXPECT_EQ(DetectApplication("thocr", Manager(), "ocr\\OCR Application\\9", job, none), 1);
    EXPECT_EQ(DetectApplication("hotcard", Manager(), "bcr\\OCR Application\\9", job, none), 1);
    EXPECT_EQ(DetectApplication("bizcard", Manager(), "bcr\\OCR Application\\9", job, none), 0);
    EXPECT_TRUE(none.programPath.IsEmpty());
}

// Version 10 is tried before 9. At first its only rule yields the folder ri9, so detection falls
// back to version 9, whose first rule yields the folder ri9\0 and whose second yields the program
// file inside it.
TEST_F(ApplicationSetupTest, ReadirisNineTakesTheSubPathZeroAndVersionTenReadsItsPdfOptions) {
    const std::string entry = "ocr\\OCR Application\\2";
    m_folder.MakeFolder("ri9");
    m_folder.MakeFolder("ri9\\0");
    m_folder.Write("ri9\\0\\Readiris.exe", "MZ");
    m_key.SetString("Installed\\ri9", "Path", m_folder.File("ri9"));
    // "0" as sub-path: version 10 leaves it out (the folder is no program),
    // version 9 appends it.
    m_key.SetString(entry + "\\ReadIris 10", "Exe RegPath 1", "0," + m_key.Sub("Installed\\ri9") + ",Path,0");
    m_key.SetString(entry + "\\ReadIris 9", "Exe RegPath 1", "0," + m_key.Sub("Installed\\ri9") + ",Path,0");
    m_key.SetString(entry + "\\ReadIris 9", "Exe RegPath 2", "0," + m_key.Sub("Installed\\ri9") + ",Path,0\\Readiris.exe");
    m_key.SetDword(entry + "\\ReadIris 9", "Delay seconds", 3);
    const CProfile job = JobFile("");
    DetectedApplication nine;
    ASSERT_EQ(DetectApplication("readiris", Manager(), entry.c_str(), job, nine), 1);
    EXPECT_STREQ(nine.programPath.c_str(), m_folder.File("ri9\\0\\Readiris.exe").c_str());
    EXPECT_EQ(nine.version10, 0);
    EXPECT_EQ(nine.delaySeconds, 3);

    // With a second rule that finds a program, version 10 now wins although version 9 would still
    // resolve.
    m_key.SetString(entry + "\\ReadIris 10", "Exe RegPath 2", Program("ri10"));
    // The PDF options sit below the application's entry, not below a version key. Only these two
    // are written, so the quality of 8 and the retainDpi of 1 checked below are defaults.
    m_key.SetDword(entry + "\\--Default\\PDF", "Output Style", 1);
    m_key.SetDword(entry + "\\--Default\\PDF", "Max Dpi", 400);
    DetectedApplication ten;
    ASSERT_EQ(DetectApplication("readiris", Manager(), entry.c_str(), job, ten), 1);
    EXPECT_STREQ(ten.programPath.c_str(), ProgramPath("ri10").c_str());
    EXPECT_EQ(ten.version10, 1);
    EXPECT_EQ(ten.pdf.outputStyle, 1);
    EXPECT_EQ(ten.pdf.maxDpi, 400);
    EXPECT_EQ(ten.pdf.quality, 8);
    EXPECT_EQ(ten.pdf.retainDpi, 1);
}

// The job file gives a language number, the version's "language" key maps it to a list, and the
// second field is the name: 7 leads to "de,german,x" and so to "german". A job without a number,
// or with the unlisted number 3, ends up with "english".
TEST_F(ApplicationSetupTest, FineReaderReadsItsAbilitiesAndTheLanguageNamedByTheJobFile) {
    const std::string entry = "ocr\\OCR Application\\1";
    const std::string version = entry + "\\FineReader 1";
    m_key.SetString(version, "Exe RegPath", Program("fr"));
    m_key.SetDword(version, "Support Language", 1);
    m_key.SetDword(version, "Accept Input File Format", 3);
    m_key.SetString(version + "\\language", "7", "de,german,x");
    m_key.SetString(version + "\\language", "16", "en");
    const struct {
        const char* job;
        const char* language;
    } cases[] = {{"[FineReader]\nPrimary Language=7\n", "german"},
                 {"", "english"},
                 {"[FineReader]\nPrimary Language=3\n", "english"}};
    for (const auto& c : cases) {
        DetectedApplication found;
        ASSERT_EQ(DetectApplication("finereader", Manager(), entry.c_str(), JobFile(c.job), found), 1);
        EXPECT_STREQ(found.languageName.c_str(), c.language) << c.job;
        EXPECT_EQ(found.supportLanguage, 1);
        EXPECT_EQ(found.acceptInputFileFormat, 3);
        ApplicationSettings settings;
        // The detected input format becomes the input kind, so `found` has to be filled by
        // DetectApplication before this call. The job file has no such section, which makes the
        // format of 1 a default.
        ReadApplicationSettings("finereader", JobFile(c.job), "1\\OCR Application\\1\\Private", found, settings);
        EXPECT_EQ(settings.inputKind, 3);
        EXPECT_EQ(settings.format, 1);
    }
}

// The stored language "01german" loses its leading "01". The options dialog setting isn't in the
// job file and comes out as 1, and an empty job file gives "english(HW)" and one page per file.
TEST_F(ApplicationSetupTest, PrivateSettingsAndTheirDefaults) {
    const char* section = "2\\OCR Application\\3\\Private";
    const CProfile job = JobFile("[2\\OCR Application\\3\\Private]\nPrimary Language=01german\nPagesToFile=4\n"
                                 "Auto Deskew=1\nSend To=C:\\viewer.exe\n");
    const DetectedApplication none;
    ApplicationSettings di;
    ReadApplicationSettings("di express", job, section, none, di);
    EXPECT_STREQ(di.language.c_str(), "german");
    EXPECT_EQ(di.pagesToFile, 4);
    EXPECT_EQ(di.autoDeskew, 1);
    EXPECT_EQ(di.showOptionsDialog, 1);
    EXPECT_STREQ(di.sendTo.c_str(), "C:\\viewer.exe");
    EXPECT_EQ(di.inputKind, 2);
    ApplicationSettings diDefault;
    ReadApplicationSettings("di express", JobFile(""), section, none, diDefault);
    EXPECT_STREQ(diDefault.language.c_str(), "english(HW)");
    EXPECT_EQ(diDefault.pagesToFile, 1);
    // Applications that read no document splitting have both at 0.
    ApplicationSettings thocr;
    ReadApplicationSettings("thocr", job, section, none, thocr);
    EXPECT_EQ(thocr.pagesToFile, 0);
    EXPECT_EQ(thocr.pageSingleFile, 0);
    ApplicationSettings card;
    ReadApplicationSettings("bizcard", job, section, none, card);
    EXPECT_EQ(card.pagesToFile, 0);
    EXPECT_TRUE(card.sendTo.IsEmpty());
}

// Values are stored in seconds and returned in milliseconds, so 2 becomes 2000. The 5 stored as a
// string is ignored, as the value must be a DWORD, and 100000 seconds still yields 900000 ms.
TEST_F(ApplicationSetupTest, WaitBoundsComeFromTheManagerKeyInSeconds) {
    PeerBounds defaults = ReadPeerBounds(Manager());
    EXPECT_EQ(defaults.windowMs, 30000u);
    EXPECT_EQ(defaults.signalMs, 120000u);
    EXPECT_EQ(defaults.programMs, 900000u);
    m_key.SetDword("Application Waits", "Window Seconds", 2);
    m_key.SetDword("Application Waits", "Program Seconds", 100000);
    m_key.SetString("Application Waits", "Signal Seconds", "5");
    const PeerBounds set = ReadPeerBounds(Manager());
    EXPECT_EQ(set.windowMs, 2000u);
    EXPECT_EQ(set.signalMs, 120000u);
    EXPECT_EQ(set.programMs, 900000u);
}

// A job that scans the given number of pages, saving the files empty.
class FakeHost : public JobHost {
public:
    FakeHost(const std::string& folder, int pages) : m_folder(folder), m_pages(pages) {}
    ~FakeHost() = default;
    const SharedSettings& Settings() const override { return m_settings; }
    const CProfile& JobFile() const override { return m_jobFile; }
    const CString& Section() const override { return m_section; }
    const SYSTEMTIME& JobTime() const override { return m_time; }
    // `onPage` must be set before this runs, since calling an empty std::function throws. Each
    // image starts out transient, and the handler has to clear that flag before it returns. Header
    // and record live only for one turn of the loop.
    int Scan(void*) override {
        for (int i = 0; i < m_pages; ++i) {
            ImageHeader header = {};
            ImageRecord image = {&header, kImageFlagTransient, nullptr, 0};
            onPage(&image);
            EXPECT_EQ(image.flags & kImageFlagTransient, 0u);
        }
        return 1;
    }
    void EndOfScan() override { ++endOfScan; }
    // Creates a real file so that the test can later see it deleted. Appending opens an existing
    // file and keeps it, while a plain save starts it afresh. The handle is closed at once,
    // because an open one without sharing would block the deletion.
    bool SaveImage(const char* path, int format, ImageRecord*, int append, int quality) override {
        saves.push_back({path, format, append, quality});
        HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, append ? OPEN_ALWAYS : CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(file);
        return true;
    }
    void ReleaseImage(ImageRecord*) override { ++released; }
    // Counts up on every call, giving Doc01., Doc02. and so on, so no two documents share a name.
    // The trailing dot is there for the extension to follow.
    int MakeRuleName(char* buffer, const SYSTEMTIME&, int&) override {
        wsprintfA(buffer, "%s\\Doc%02d.", m_folder.c_str(), ++m_names);
        return 1;
    }
    int MakeTimeStampName(char*) override { return 0; }
    void SetTargetFolder(const char*) override {}

    struct Save {
        std::string path;
        int format, append, quality;
    };
    std::vector<Save> saves;
    std::function<void(ImageRecord*)> onPage;
    int released = 0;
    int endOfScan = 0;

private:
    std::string m_folder;
    int m_pages;
    int m_names = 0;
    SharedSettings m_settings = {};
    CProfile m_jobFile;
    CString m_section = "1";
    SYSTEMTIME m_time = {};
};

// Five pages at two per document make groups of 2, 2 and 1, hence three documents. As JPEG (kind
// 2) they are five input files; as multi-page TIFF (kind 4) they are three, one per document. Six
// pages at three per document fill two exactly.
TEST_F(ApplicationSetupTest, PagesAreGroupedIntoDocumentsAndHandedOverThenDeleted) {
    const struct {
        int kind;
        int single;
        int perFile;
        int pages;
        size_t inputs;
        size_t documents;
    } cases[] = {
        {2, 0, 2, 5, 5, 3}, // five JPEG pages, two to a document
        {2, 1, 2, 5, 5, 1}, // "Page Single File": one document
        {2, 0, 3, 6, 6, 2}, // a last document prepared for no pages is dropped
        {4, 0, 2, 5, 3, 3}, // multi-page TIFF: one file a document
        {4, 0, 3, 6, 2, 2},
        {2, 0, 0, 4, 4, 1}, // no splitting
    };
    for (const auto& c : cases) {
        FakeHost host(m_folder.Path(), c.pages);
        ApplicationSetup setup;
        // This name belongs to no application, yet the run still counts its files as handed over
        // and deletes them.
        setup.name = "no bridge";
        setup.settings.inputKind = c.kind;
        setup.settings.pageSingleFile = c.single;
        setup.settings.pagesToFile = c.perFile;
        ApplicationRun run(host, setup);
        // The run needs the host first, so the handler is attached afterwards. It refers to `run`,
        // which lives as long as this turn of the loop.
        host.onPage = [&run](ImageRecord* image) { run.OnPage(image, nullptr); };
        run.Run();
        // A set, because pages appended to one TIFF repeat the same path and must count as one
        // input.
        std::set<std::string> files;
        for (const auto& save : host.saves) {
            files.insert(save.path);
            EXPECT_EQ(save.format, c.kind == 4 ? 2 : 1);
            EXPECT_EQ(save.append, c.kind == 4 ? 1 : 0);
            EXPECT_EQ(save.quality, -1);
            // Handed over, then deleted.
            EXPECT_EQ(GetFileAttributesA(save.path.c_str()), INVALID_FILE_ATTRIBUTES) << save.path;
        }
        EXPECT_EQ(files.size(), c.inputs) << c.kind << "/" << c.single << "/" << c.perFile;
        EXPECT_EQ(static_cast<size_t>(run.HandedInputs()), c.inputs);
        EXPECT_EQ(static_cast<size_t>(run.HandedDocuments()), c.documents) << c.kind << "/" << c.single << "/" << c.perFile;
        // Every scanned image is released exactly as often as it was delivered, and the file list
        // is empty after the run although the handed-over counts remain.
        EXPECT_EQ(host.released, c.pages);
        EXPECT_EQ(host.endOfScan, 1);
        EXPECT_EQ(run.InputFiles().GetSize(), 0);
    }
}
} // namespace
