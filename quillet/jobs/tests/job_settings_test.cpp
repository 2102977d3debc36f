#include "job_fixture.h"

#include "family/job_file/job_file_writer.h"
#include "quillet/jobs/pdf_making.h"

namespace {
using JobSettingsTest = JobFixture;

TEST_F(JobSettingsTest, WhichKindsAreAccepted) {
    struct Case {
        const char* kind;
        const char* section;
        int accepted;
    } cases[] = {
        {"COPY", "[1]\nPrinter Name=Office\n", 1},
        {"Copy", "[1]\nPrinter Name=Not Installed Anywhere\n", 1},
        {"copy", "[1]\n", 0},
        {"filing", "", 1},
        {"PDF", "", 1},
        {"e-mail", "", 1},
        {"ftp", "[1\\Session\\1]\nUsername=x\n", 0},
        {"ftp", "[1\\Session\\1]\nHost Name=127.0.0.1\n", 1},
        {"custom", "[1\\Applications\\1]\nCommand Line=%1\n", 0},
        {"custom", "[1]\nCurrent Application Index=1\n[1\\Applications\\2]\nExe Pathname=C:\\a.exe\n", 1},
        {"custom", "[1]\nCurrent Application Index=1\n[1\\Applications\\1]\nExe Pathname=C:\\a.exe\n", 0},
        {"scan", "", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        WriteJobFile(c.section);
        EXPECT_EQ(MakeJob().LoadJobSettings(c.kind), c.accepted) << c.kind << " with " << c.section;
    }
}

TEST_F(JobSettingsTest, FormatEntryGivesTheFormatCode) {
    struct Case {
        const char* format;
        int code;
    } cases[] = {{"1", 1}, {"5", 6}, {"6", 11}, {"9", 13}, {"12", 2}, {"0", 2}, {"text", 2}};
    for (const Case& c : cases) {
        WriteJobFile(std::string("[1\\Color]\nFormat=") + c.format + "\nJPEG Image Quality=40\n");
        ScanJob& job = MakeJob();
        job.LoadJobSettings("filing");
        EXPECT_EQ(job.Format().formatCode, c.code) << c.format;
        EXPECT_EQ(job.Format().jpegQuality, 40);
    }
}

TEST_F(JobSettingsTest, AnIncompleteFormatTableReadsNothing) {
    SetText("Quillet\\File Format", "4", "");
    WriteJobFile("[1\\Color]\nFormat=1\nJPEG Image Quality=40\n");
    FormatSettings format;
    EXPECT_EQ(MakeJob().LoadFormatSettings(format), 0);
    EXPECT_EQ(format.jpegQuality, 75);
}

TEST_F(JobSettingsTest, AJobFileWrittenFromTheButtonSettingsReadsBack) {
    SetNumber("Quillet\\filing\\1", "Date And Time", 0);
    SetText("Quillet\\filing\\1", "String Prefix", "Receipt");
    SetNumber("Quillet\\filing\\1", "Pad", 5);
    SetNumber("Quillet\\filing\\1", "Serial Number", 12);
    SetText("Quillet\\filing\\1\\Folder", "1", "C:\\Scans\\Receipts");
    SetNumber("Quillet\\filing\\1\\Color", "Format", 2);
    SetNumber("Quillet\\filing\\1\\Color", "JPEG Image Quality", 40);
    job_file::JobFileWriter writer(m_jobFile, std::string(kProductKey) + "Quillet");
    ASSERT_TRUE(writer.Begin(1));
    ASSERT_TRUE(writer.AddButton(1, "filing"));
    ScanJob& job = MakeJob();
    ASSERT_EQ(job.LoadJobSettings(m_jobProfile.GetString("Summary", "1")), 1);
    EXPECT_STREQ(job.TargetFolder().c_str(), "C:\\Scans\\Receipts");
    EXPECT_EQ(job.Naming().dateAndTime, 0);
    EXPECT_STREQ(job.Naming().prefix.c_str(), "Receipt");
    EXPECT_EQ(job.Naming().pad, 5);
    EXPECT_EQ(job.Naming().serialNumber, 12);
    EXPECT_EQ(job.Format().formatCode, 2);
    EXPECT_EQ(job.Format().jpegQuality, 40);
}

class FileNameTest : public JobFixture {
protected:
    ScanJob& FilingJob(const std::string& naming) {
        m_folder = Folder("quillet-names");
        WriteJobFile("[1]\nDate And Time=0\n" + naming + "\n[1\\Folder]\n1=" + m_folder + "\n[1\\Color]\nFormat=2\n");
        ScanJob& job = MakeJob();
        job.LoadJobSettings("filing");
        return job;
    }
    std::string Next(ScanJob& job) {
        char buffer[MAX_PATH] = "";
        SYSTEMTIME now;
        GetLocalTime(&now);
        int counter = 0;
        if (!job.BuildFileName(buffer, now, counter, true))
            return "(none)";
        return buffer;
    }
    std::string m_folder;
};

TEST_F(FileNameTest, SerialNumbersCountUpWithTheirPad) {
    ScanJob& job = FilingJob("String Prefix=Scan\nPad=3\nSerial Number=7");
    EXPECT_EQ(Next(job), m_folder + "\\Scan007.jpg");
    EXPECT_EQ(Next(job), m_folder + "\\Scan008.jpg");
}

TEST_F(FileNameTest, TheLastSerialNumberOfThePadEndsTheNames) {
    ScanJob& job = FilingJob("String Prefix=Scan\nPad=2\nSerial Number=99");
    EXPECT_EQ(Next(job), m_folder + "\\Scan99.jpg");
    EXPECT_EQ(Next(job), "(none)");
    EXPECT_EQ(Next(job), "(none)");
}

TEST_F(FileNameTest, AnExistingFileGetsATimeStampedName) {
    ScanJob& job = FilingJob("String Prefix=Scan\nPad=3\nSerial Number=7");
    CloseHandle(CreateFileA((m_folder + "\\Scan007.jpg").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    const std::string name = Next(job);
    EXPECT_EQ(name.rfind(m_folder + "\\Scan008-", 0), 0u) << name;
    EXPECT_EQ(name.size(), (m_folder + "\\Scan008-YYYYMMDDhhmmss.jpg").size()) << name;
    EXPECT_EQ(job.Naming().serialNumber, 8);
}

TEST_F(FileNameTest, DateAndTimeNamesNeverReplaceAnExistingFile) {
    ScanJob& job = FilingJob("Date And Time=1\nPrefix Type=2\n");
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        names.push_back(Next(job));
        ASSERT_NE(names.back(), "(none)");
        EXPECT_EQ(GetFileAttributesA(names.back().c_str()), INVALID_FILE_ATTRIBUTES) << names.back();
        CloseHandle(CreateFileA(names.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    }
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);
}

TEST_F(FileNameTest, TargetFolderIsCreatedAndAMissingDriveGivesNoName) {
    const std::string folder = Folder("quillet-names") + "\\new\\deeper";
    WriteJobFile("[1]\nDate And Time=0\nString Prefix=P\n[1\\Folder]\n1=" + folder + "\n");
    ScanJob& job = MakeJob();
    job.LoadJobSettings("filing");
    EXPECT_EQ(Next(job), folder + "\\P00.jpg");
    EXPECT_NE(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);

    WriteJobFile("[1]\nDate And Time=0\n[1\\Folder]\n1=Q:\\nowhere\n");
    ScanJob& lost = MakeJob();
    lost.LoadJobSettings("filing");
    EXPECT_EQ(Next(lost), "(none)");
}

TEST_F(FileNameTest, APathThatWouldNotFitGivesNoName) {
    ScanJob& job = FilingJob("String Prefix=" + std::string(240, 'p'));
    EXPECT_EQ(Next(job), "(none)");
}

TEST(TempPageNames, CarryIncreasingHexadecimalPrefixes) {
    char first[MAX_PATH];
    char second[MAX_PATH];
    TempPageNames names;
    ASSERT_TRUE(names.Next(first));
    ASSERT_TRUE(names.Next(second));
    const std::string a = strrchr(first, '\\') + 1;
    const std::string b = strrchr(second, '\\') + 1;
    EXPECT_EQ(std::stoi(b.substr(0, 3), nullptr, 16), std::stoi(a.substr(0, 3), nullptr, 16) + 1) << a << " " << b;
    EXPECT_EQ(a.substr(a.size() - 4), ".bmp");
    // The system's placeholder file does not stay behind.
    std::string placeholder = first;
    placeholder.replace(placeholder.size() - 3, 3, "tmp");
    EXPECT_EQ(GetFileAttributesA(placeholder.c_str()), INVALID_FILE_ATTRIBUTES);
    // The page's own file is there, empty, for the Image Library to write the
    // page into (the temporary mark it is made with is not kept by Wine, so
    // it is not looked for here).
    for (const char* page : {first, second}) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        ASSERT_TRUE(GetFileAttributesExA(page, GetFileExInfoStandard, &data)) << page;
        EXPECT_FALSE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) << page;
        EXPECT_EQ(data.nFileSizeLow, 0u) << page;
        DeleteFileA(page);
    }
}

using PdfEngineTest = JobFixture;

TEST_F(PdfEngineTest, AnInstalledApplicationIsPreferredOverOurLibrary) {
    const std::string folder = Folder("quillet-engine");
    CloseHandle(CreateFileA((folder + "\\Engine.exe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    SetText("Quillet\\File Format", "Our PDF", "C:\\ours\\PdfLib.dll");
    SetText("Quillet\\File Format", "ReadIris Check Path 1", "0,Software\\QuilletJobsTest\\Missing,Path,x.exe");
    SetText("Quillet\\File Format", "ReadIris Check Path 2", "0,Software\\QuilletJobsTest\\Ocr,0,Engine.exe");
    WriteJobFile("");
    ScanJob& job = MakeJob();
    int own = 7;
    CString path;
    job.SelectPdfEngine(own, path);
    EXPECT_EQ(own, 1);
    EXPECT_STREQ(path, "C:\\ours\\PdfLib.dll");

    SetText("Ocr", "", folder.c_str()); // the key's default value holds the folder
    job.SelectPdfEngine(own, path);
    EXPECT_EQ(own, 0);
    EXPECT_EQ(std::string(path), folder + "\\Engine.exe");
}

} // namespace
