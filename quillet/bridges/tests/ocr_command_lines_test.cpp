#include <gtest/gtest.h>

#include "quillet/bridges/input_names.h"
#include "quillet/bridges/ocr_command_lines.h"

namespace {
TEST(OcrCommandLinesTest, ExtensionsByFormat) {
    const struct {
        OcrProgram program;
        int format;
        const char* extension;
    } cases[] = {
        {OcrProgram::kDiExpress, 0, "txt"},  {OcrProgram::kDiExpress, 1, "pdf"},  {OcrProgram::kDiExpress, 2, "rtf"},
        {OcrProgram::kDiExpress, 9, "txt"},  {OcrProgram::kDiExpress, -1, "txt"}, {OcrProgram::kFineReader, 0, "txt"},
        {OcrProgram::kFineReader, 3, "pdf"}, {OcrProgram::kFineReader, 4, ""},    {OcrProgram::kMaxReader, 0, "doc"},
        {OcrProgram::kMaxReader, 5, "slk"},  {OcrProgram::kMaxReader, 6, "txt"},  {OcrProgram::kMaxReader, 7, ""},
        {OcrProgram::kThocr, 0, "rtf"},      {OcrProgram::kThocr, 1, "html"},     {OcrProgram::kThocr, 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(OcrExtension(c.program, c.format), c.extension) << static_cast<int>(c.program) << "/" << c.format;
    EXPECT_STREQ(OcrOutputPath("C:\\out\\Doc01.", "").c_str(), "C:\\out\\Doc01.");
}

TEST(OcrCommandLinesTest, DiExpressOptionsByDeskewAndRotate) {
    DiExpressOptions o;
    o.program = "C:\\Program Files\\HW\\hwocr.exe";
    o.output = "C:\\out\\Doc01.txt";
    o.extension = "txt";
    o.pdfQuality = 3;
    o.listFile = "C:\\temp\\HWOCRInput.txt";
    o.language = "english(HW)";
    const std::string base = "\"C:\\Program Files\\HW\\hwocr.exe\" -O\"C:\\out\\Doc01.txt\" -Ftxt -Q3 "
                             "-I\"C:\\temp\\HWOCRInput.txt\" -Lenglish(HW)";
    const struct {
        int deskew;
        int rotate;
        const char* tail;
    } cases[] = {{1, 1, ""}, {1, 0, " -Cnotori"}, {0, 1, " -Cnotskew"}, {0, 0, " -Cnotori+notskew"}};
    for (const auto& c : cases) {
        o.autoDeskew = c.deskew;
        o.autoRotate = c.rotate;
        EXPECT_EQ(std::string(DiExpressCommandLine(o).c_str()), base + c.tail);
    }
}

TEST(OcrCommandLinesTest, FineReaderMaxReaderAndThocrLines) {
    EXPECT_STREQ(FineReaderCommandLine("C:\\FR\\fr.exe", "C:\\o\\D.rtf", true, "german", true, "C:\\T\\A~1.JPG").c_str(),
                 "\"C:\\FR\\fr.exe\" /out \"C:\\o\\D.rtf\" /lang german /options C:\\T\\A~1.JPG");
    EXPECT_STREQ(FineReaderCommandLine("C:\\FR\\fr.exe", "C:\\o\\D.", false, "german", false, "C:\\T\\A.JPG").c_str(),
                 "\"C:\\FR\\fr.exe\" /out \"C:\\o\\D.\" C:\\T\\A.JPG");
    EXPECT_STREQ(MaxReaderParameters("slk", "C:\\o\\D.slk", "C:\\T\\DCCR.Fle").c_str(),
                 "/target=SAVED /filetype=slk /filename=C:\\o\\D.slk /r C:\\T\\DCCR.Fle");
    EXPECT_STREQ(ThocrCommandLine("C:\\TH\\thocr.exe", "C:\\T\\THO1.tmp", "C:\\o\\D.").c_str(),
                 "\"C:\\TH\\thocr.exe\" /b \"C:\\T\\THO1.tmp\" /l /r /e /o \"C:\\o\\D.\"");
}

TEST(OcrCommandLinesTest, InputFileNamesCarryTimeCounterAndKind) {
    SYSTEMTIME t = {};
    t.wYear = 2026;
    t.wMonth = 3;
    t.wDay = 4;
    t.wHour = 5;
    t.wMinute = 6;
    t.wSecond = 7;
    const struct {
        int kind;
        int counter;
        const char* name;
        int format;
    } cases[] = {
        {1, 2, "C:\\T\\20260304050607-02.tif", 2}, {4, 3, "C:\\T\\20260304050607-03.tif", 2},
        {2, 12, "C:\\T\\20260304050607-12.jpg", 1}, {3, 2, "C:\\T\\20260304050607-02.png", 3},
        {0, 100, "C:\\T\\20260304050607-100.bmp", 0}, {7, 2, "C:\\T\\20260304050607-02.bmp", 0},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(InputFileName("C:\\T\\", t, c.counter, c.kind).c_str(), c.name);
        EXPECT_EQ(InputFormatOf(c.kind).imageFormat, c.format);
    }
}
} // namespace
