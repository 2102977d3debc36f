// The command scripts Readiris runs over DDE, made from the job's settings:
// recognising a document into text, RTF, HTML or PDF, and joining page
// images into one image PDF.
#pragma once
#include <string>
#include <vector>

#include "quillet/bridges/application_setup.h"

using CommandList = std::vector<std::string>;

// The commands before the document's pages, and the extension its output
// gets ("" when the format has none).
struct DocumentScript {
    CommandList commands;
    std::string extension;
};
DocumentScript ReadirisDocumentOpening(const ApplicationSettings& settings, const ReadirisPdfOptions& pdf);

// The two commands of one page.
CommandList ReadirisPageCommands(const char* inputPath);

// The closing commands after the pages, up to (not including) "[OCR]"'s
// followers: "[OUTPUT](path,NEW)".
std::string ReadirisOutputCommand(const char* outputPath);

// "[OPTIONS_GRAPHICS_ADVANCED](0,0,q)" of the PDF script: the JPEG quality
// scaled to Readiris's range, at least 2.
int ReadirisPdfQuality(int jpegQuality);

// The whole PDF script for the pages, without the final "[ENDAPPLICATION]".
CommandList ReadirisPdfScript(int jpegQuality, const std::vector<std::string>& pages, const char* outputPath);
