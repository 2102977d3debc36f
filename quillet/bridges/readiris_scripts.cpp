/*
 * Builds the Readiris commands as plain strings and sends nothing itself; the bridge executes them
 * over DDE in the order given. A recognition job is put together from the opening, a pair of
 * commands for each page and the output command, after which the bridge sends "[OCR]". The image
 * PDF job is one complete list that reuses the same page pairs. The functions share no state, so
 * each result depends on its arguments alone.
 */
#include "quillet/bridges/readiris_scripts.h"

#include <windows.h>

namespace {
std::string OnOff(const char* command, bool on) { return std::string(command) + (on ? "(ON)" : "(OFF)"); }

// `pattern` must hold exactly one integer conversion, and the finished text must fit in 64 bytes,
// because wsprintfA isn't told the buffer's size. The longest pattern used here needs at most 44
// characters.
std::string Number(const char* pattern, int value) {
    char text[64];
    wsprintfA(text, pattern, value);
    return text;
}
} // namespace

DocumentScript ReadirisDocumentOpening(const ApplicationSettings& s, const ReadirisPdfOptions& pdf) {
    DocumentScript script;
    CommandList& c = script.commands;
    c.push_back("[NEW_DOCUMENT]");
    std::string format;
    switch (s.format) {
    case 0:
        format = "[FMTTEXT](34,1,0)";
        script.extension = "html";
        break;
    case 1:
        format = "[FMTTEXT](14,1,0)";
        script.extension = "txt";
        break;
    case 3:
        format = "[FMTTEXT](29,1,0)";
        script.extension = "rtf";
        break;
    // Any other output style leaves `format` empty but still gives the "pdf" extension.
    case 2:
        script.extension = "pdf";
        if (pdf.outputStyle == 0)
            format = "[FMTTEXT](53,1,0)";
        else if (pdf.outputStyle == 1)
            format = "[FMTTEXT](54,1,0)";
        else if (pdf.outputStyle == 2)
            format = "[FMTTEXT](75,1,0)";
        break;
    default:
        break;
    }
    // Without a format command the document command stands in its place.
    c.push_back(format.empty() ? "[NEW_DOCUMENT]" : format);
    if (s.format == 3) {
        c.push_back("[FLOWING_COLUMNS](ON)");
        c.push_back("[INSERT_COLUMN_BREAK](ON)");
    }
    if (s.format == 2) {
        c.push_back(OnOff("[INCLUDEGRAPHICS]", pdf.outputStyle != 0));
        c.push_back("[PDF_EMBED_FONTS](ON)");
        c.push_back(OnOff("[ENCODECOLORS]", pdf.retainTextColor != 0));
        // With retainDpi 0, maxDpi 300, no reduction and quality 8 this gives "(300,0,8)"; with
        // retainDpi and reduceColorToBw both set it gives "(0,1,0)".
        if (pdf.outputStyle != 0) {
            std::string advanced = "[OPTIONS_GRAPHICS_ADVANCED](";
            advanced += pdf.retainDpi ? std::string("0,") : Number("%i,", pdf.maxDpi);
            advanced += pdf.reduceColorToBw ? "1," : "0,";
            advanced += pdf.reduceColorToBw ? std::string("0)") : Number("%d)", pdf.quality);
            c.push_back(advanced);
            c.push_back(OnOff("[PDF_PARAMS]", pdf.createBookmark != 0));
        }
    }
    // Numeric recognition sends the secondary language as the only one. Otherwise a primary
    // language of 0 sends no language command at all.
    if (s.numericOnly) {
        c.push_back(Number("[LANGUAGE_OCR](%d)", s.secondaryLanguage));
    } else if (s.primaryLanguage != 0) {
        c.push_back(Number("[LANGUAGE_OCR](%d)", s.primaryLanguage));
        c.push_back(Number("[LANGUAGE_SEC_OCR](%d)", s.secondaryLanguage));
    }
    c.push_back(OnOff("[PAGE_DESKEW]", s.paperDeskew != 0));
    c.push_back(OnOff("[AUTO_ORIENTATION]", s.detectOrientation != 0));
    for (const char* command : {"[PAGEANALYSIS](ON)", "[INTERLEARN](OFF)", "[DISABLEWNGNOWINDOW](ON)", "[HIDE]",
                                "[DISPLAY_PROGRESS](ON)", "[FORCE_AS_300DPI](ON)"})
        c.push_back(command);
    return script;
}

// The bridge indexes this pair: the answer to the first command decides whether the page counts as
// taken, so the order must stay.
CommandList ReadirisPageCommands(const char* inputPath) {
    return {std::string("[INPUT](") + inputPath + ")", "[SCAN_MULTIPAGE]"};
}

std::string ReadirisOutputCommand(const char* outputPath) { return std::string("[OUTPUT](") + outputPath + ",NEW)"; }

// Multiplies by 2.5 in whole numbers, dropping the fraction: 75 gives 187, 1 gives 2, and 0 is
// raised to 2.
int ReadirisPdfQuality(int jpegQuality) {
    const int quality = jpegQuality * 25 / 10;
    return quality < 2 ? 2 : quality;
}

CommandList ReadirisPdfScript(int jpegQuality, const std::vector<std::string>& pages, const char* outputPath) {
    CommandList c = {"[NEW_DOCUMENT]", "[FMTTEXT](53,1,0)",
                     Number("[OPTIONS_GRAPHICS_ADVANCED](0,0,%d)", ReadirisPdfQuality(jpegQuality)),
                     "[PDF_PARAMS](ON)", "[INTERLEARN](OFF)", "[DISABLEWNGNOWINDOW](ON)", "[HIDE]",
                     "[DISPLAY_PROGRESS](ON)", "[FORCE_AS_300DPI](OFF)"};
    for (const std::string& page : pages) {
        for (std::string& command : ReadirisPageCommands(page.c_str()))
            c.push_back(std::move(command));
    }
    c.push_back(std::string("[SAVEIMG_MULTI](") + outputPath + ",99)");
    c.push_back("[NEW_DOCUMENT]");
    return c;
}
