#include "quillet/jobs/ocr_pdf_engine.h"

// The bridge to the OCR application is not part of the program yet: no PDF is
// made this way, and the pages stay where they are.
int MakePdfWithOcrApplication(const CStringArray&, const char*) { return 0; }
