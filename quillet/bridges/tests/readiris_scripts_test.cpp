#include <gtest/gtest.h>

#include "quillet/bridges/readiris_scripts.h"

namespace {
CommandList Tail(const CommandList& all, size_t from) { return CommandList(all.begin() + from, all.end()); }

const CommandList kClosingOptions = {"[PAGEANALYSIS](ON)", "[INTERLEARN](OFF)", "[DISABLEWNGNOWINDOW](ON)",
                                     "[HIDE]", "[DISPLAY_PROGRESS](ON)", "[FORCE_AS_300DPI](ON)"};

TEST(ReadirisScriptsTest, FormatsGiveTheirCommandAndExtension) {
    const struct {
        int format;
        int style;
        const char* command;
        const char* extension;
    } cases[] = {
        {0, 0, "[FMTTEXT](34,1,0)", "html"}, {1, 0, "[FMTTEXT](14,1,0)", "txt"},
        {3, 0, "[FMTTEXT](29,1,0)", "rtf"},  {2, 0, "[FMTTEXT](53,1,0)", "pdf"},
        {2, 1, "[FMTTEXT](54,1,0)", "pdf"},  {2, 2, "[FMTTEXT](75,1,0)", "pdf"},
        {2, 3, "[NEW_DOCUMENT]", "pdf"},     {4, 0, "[NEW_DOCUMENT]", ""},
    };
    for (const auto& c : cases) {
        ApplicationSettings s;
        s.format = c.format;
        ReadirisPdfOptions pdf;
        pdf.outputStyle = c.style;
        const DocumentScript script = ReadirisDocumentOpening(s, pdf);
        ASSERT_GE(script.commands.size(), 2u);
        EXPECT_EQ(script.commands[0], "[NEW_DOCUMENT]");
        EXPECT_EQ(script.commands[1], c.command) << c.format << "/" << c.style;
        EXPECT_EQ(script.extension, c.extension) << c.format;
    }
}

TEST(ReadirisScriptsTest, PdfWithOutputStyleOneSendsTheAdvancedOptions) {
    ApplicationSettings s;
    s.format = 2;
    s.paperDeskew = 1;
    ReadirisPdfOptions pdf;
    pdf.outputStyle = 1;
    pdf.retainDpi = 0;
    pdf.maxDpi = 400;
    pdf.reduceColorToBw = 0;
    pdf.quality = 8;
    pdf.retainTextColor = 0;
    pdf.createBookmark = 0;
    CommandList expected = {"[NEW_DOCUMENT]",
                            "[FMTTEXT](54,1,0)",
                            "[INCLUDEGRAPHICS](ON)",
                            "[PDF_EMBED_FONTS](ON)",
                            "[ENCODECOLORS](OFF)",
                            "[OPTIONS_GRAPHICS_ADVANCED](400,0,8)",
                            "[PDF_PARAMS](OFF)",
                            "[PAGE_DESKEW](ON)",
                            "[AUTO_ORIENTATION](OFF)"};
    expected.insert(expected.end(), kClosingOptions.begin(), kClosingOptions.end());
    EXPECT_EQ(ReadirisDocumentOpening(s, pdf).commands, expected);
    pdf.retainDpi = 1;
    pdf.reduceColorToBw = 1;
    EXPECT_EQ(ReadirisDocumentOpening(s, pdf).commands[5], "[OPTIONS_GRAPHICS_ADVANCED](0,1,0)");
}

TEST(ReadirisScriptsTest, PdfWithOutputStyleZeroHasNoAdvancedOptions) {
    ApplicationSettings s;
    s.format = 2;
    s.detectOrientation = 1;
    ReadirisPdfOptions pdf;
    CommandList expected = {"[NEW_DOCUMENT]",        "[FMTTEXT](53,1,0)",  "[INCLUDEGRAPHICS](OFF)",
                            "[PDF_EMBED_FONTS](ON)", "[ENCODECOLORS](ON)", "[PAGE_DESKEW](OFF)",
                            "[AUTO_ORIENTATION](ON)"};
    expected.insert(expected.end(), kClosingOptions.begin(), kClosingOptions.end());
    EXPECT_EQ(ReadirisDocumentOpening(s, pdf).commands, expected);
}

TEST(ReadirisScriptsTest, RtfFlowsColumnsAndLanguagesFollowTheSettings) {
    ApplicationSettings s;
    s.format = 3;
    s.primaryLanguage = 5;
    s.secondaryLanguage = 9;
    const CommandList rtf = ReadirisDocumentOpening(s, ReadirisPdfOptions()).commands;
    EXPECT_EQ(CommandList(rtf.begin() + 2, rtf.begin() + 6),
              CommandList({"[FLOWING_COLUMNS](ON)", "[INSERT_COLUMN_BREAK](ON)", "[LANGUAGE_OCR](5)",
                           "[LANGUAGE_SEC_OCR](9)"}));
    s.numericOnly = 1;
    const CommandList numeric = ReadirisDocumentOpening(s, ReadirisPdfOptions()).commands;
    EXPECT_EQ(numeric[4], "[LANGUAGE_OCR](9)");
    EXPECT_EQ(numeric[5], "[PAGE_DESKEW](OFF)");
    s.numericOnly = 0;
    s.primaryLanguage = 0;
    EXPECT_EQ(ReadirisDocumentOpening(s, ReadirisPdfOptions()).commands[4], "[PAGE_DESKEW](OFF)");
}

TEST(ReadirisScriptsTest, PdfScriptScalesTheJpegQuality) {
    const struct {
        int jpeg;
        int readiris;
    } cases[] = {{75, 187}, {0, 2}, {1, 2}, {100, 250}, {-5, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadirisPdfQuality(c.jpeg), c.readiris) << c.jpeg;
    const CommandList script = ReadirisPdfScript(75, {"C:\\t\\001.bmp", "C:\\t\\002.bmp"}, "C:\\out\\a.pdf");
    const CommandList expected = {"[NEW_DOCUMENT]",
                                  "[FMTTEXT](53,1,0)",
                                  "[OPTIONS_GRAPHICS_ADVANCED](0,0,187)",
                                  "[PDF_PARAMS](ON)",
                                  "[INTERLEARN](OFF)",
                                  "[DISABLEWNGNOWINDOW](ON)",
                                  "[HIDE]",
                                  "[DISPLAY_PROGRESS](ON)",
                                  "[FORCE_AS_300DPI](OFF)",
                                  "[INPUT](C:\\t\\001.bmp)",
                                  "[SCAN_MULTIPAGE]",
                                  "[INPUT](C:\\t\\002.bmp)",
                                  "[SCAN_MULTIPAGE]",
                                  "[SAVEIMG_MULTI](C:\\out\\a.pdf,99)",
                                  "[NEW_DOCUMENT]"};
    EXPECT_EQ(script, expected);
    EXPECT_EQ(ReadirisOutputCommand("C:\\out\\Doc01.txt"), "[OUTPUT](C:\\out\\Doc01.txt,NEW)");
    EXPECT_EQ(Tail(ReadirisPageCommands("C:\\p.jpg"), 0), CommandList({"[INPUT](C:\\p.jpg)", "[SCAN_MULTIPAGE]"}));
}
} // namespace
