// A PDF of image pages, written front to back as the pages come: object 1 is
// the catalog, 2 the page tree, then the page, its content and its image for
// each page in turn, so the page tree can name every page before it is made.
#pragma once
#include "family/pdf_library/page_image.h"
#include "family/pdf_library/pdf_writer.h"

class ImagePdf {
public:
    ImagePdf(PdfWriter::Sink sink, int pageCount);

    // The header, the catalog and the page tree.
    bool Begin();
    // The next page: the image fills a page of its own size at its resolution.
    bool AddPage(const PageImage& page);
    // The cross-reference table and trailer; false unless every page was added.
    bool Finish();

private:
    PdfWriter m_writer;
    int m_pageCount;
    int m_added = 0;
};
