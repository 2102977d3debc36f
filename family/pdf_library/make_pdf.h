// The make-PDF operation of the PDF library's table.
#pragma once
#include "family/pdf_library.h"

namespace pdf_make {

// One page per record, in list order. The file appears under outputPath only
// once complete; on any failure (bad arguments, a page that cannot be read,
// an output that cannot be written, a progress callback answering 0) the
// answer is 0, no file is left and an existing file of that name is kept.
int MakePdf(int pageCount, const PdfPageRecord* pages, const char* outputPath, int quality,
            int32_t* written, PdfProgressFn progress, int32_t* state);

} // namespace pdf_make
