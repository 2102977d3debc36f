// The command lines and output names of the command-line OCR programs.
#pragma once
#include "framework/string.h"

enum class OcrProgram { kDiExpress, kFineReader, kMaxReader, kThocr };

// The extension (MaxReader: the file type) that "Format" gives; "" for none.
const char* OcrExtension(OcrProgram program, int format);
// The output path of a document name ("...", ending in ".") and an extension.
CString OcrOutputPath(const CString& documentName, const char* extension);

struct DiExpressOptions {
    CString program;
    CString output;
    CString extension;
    int pdfQuality = 0;
    CString listFile;
    CString language;
    int autoDeskew = 0;
    int autoRotate = 0;
};
CString DiExpressCommandLine(const DiExpressOptions& o);

// Longest FineReader command line.
constexpr int kFineReaderMaxCommandLine = 860;
CString FineReaderCommandLine(const CString& program, const CString& output, bool withLanguage,
                              const CString& language, bool optionsDialog, const CString& shortInput);

CString MaxReaderParameters(const CString& fileType, const CString& output, const CString& dataFile);
CString ThocrCommandLine(const CString& program, const CString& listFile, const CString& output);
