#include "quillet/bridges/ocr_command_lines.h"

const char* OcrExtension(OcrProgram program, int format) {
    static const char* const kDiExpress[] = {"txt", "pdf", "rtf", "txt", "txt", "txt", "txt"};
    static const char* const kFineReader[] = {"txt", "rtf", "xls", "pdf"};
    static const char* const kMaxReader[] = {"doc", "rtf", "html", "xls", "csv", "slk", "txt"};
    static const char* const kThocr[] = {"rtf", "html"};
    switch (program) {
    case OcrProgram::kDiExpress:
        return format >= 0 && format < 7 ? kDiExpress[format] : "txt";
    case OcrProgram::kFineReader:
        return format >= 0 && format < 4 ? kFineReader[format] : "";
    case OcrProgram::kMaxReader:
        return format >= 0 && format < 7 ? kMaxReader[format] : "";
    case OcrProgram::kThocr:
        return format >= 0 && format < 2 ? kThocr[format] : "";
    }
    return "";
}

CString OcrOutputPath(const CString& documentName, const char* extension) { return documentName + extension; }

CString DiExpressCommandLine(const DiExpressOptions& o) {
    CString line;
    line.Format("\"%s\" -O\"%s\" -F%s -Q%d -I\"%s\" -L%s", o.program.c_str(), o.output.c_str(), o.extension.c_str(),
                o.pdfQuality, o.listFile.c_str(), o.language.c_str());
    if (o.autoDeskew && !o.autoRotate)
        line += " -Cnotori";
    else if (o.autoRotate && !o.autoDeskew)
        line += " -Cnotskew";
    else if (!o.autoDeskew && !o.autoRotate)
        line += " -Cnotori+notskew";
    return line;
}

CString FineReaderCommandLine(const CString& program, const CString& output, bool withLanguage,
                              const CString& language, bool optionsDialog, const CString& shortInput) {
    // The program path is quoted, so that a path with spaces cannot start another program.
    CString line;
    if (withLanguage)
        line.Format("\"%s\" /out \"%s\" /lang %s", program.c_str(), output.c_str(), language.c_str());
    else
        line.Format("\"%s\" /out \"%s\"", program.c_str(), output.c_str());
    if (optionsDialog)
        line += " /options";
    return line + " " + shortInput;
}

CString MaxReaderParameters(const CString& fileType, const CString& output, const CString& dataFile) {
    CString parameters;
    parameters.Format("/target=SAVED /filetype=%s /filename=%s /r %s", fileType.c_str(), output.c_str(),
                      dataFile.c_str());
    return parameters;
}

CString ThocrCommandLine(const CString& program, const CString& listFile, const CString& output) {
    CString line;
    line.Format("\"%s\" /b \"%s\" /l /r /e /o \"%s\"", program.c_str(), listFile.c_str(), output.c_str());
    return line;
}
