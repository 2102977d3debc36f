#include "family/pdf_library/image_pdf.h"

#include <string>

namespace {

constexpr int kCatalog = 1;
constexpr int kPageTree = 2;
constexpr int kObjectsPerPage = 3; // page, content, image

int PageObject(int index) {
    return kPageTree + 1 + kObjectsPerPage * index;
}

std::string Ref(int object) {
    return std::to_string(object) + " 0 R";
}

std::string ImageEntries(const PageImage& page) {
    std::string entries = "/Type /XObject /Subtype /Image /Width " + std::to_string(page.width) +
                          " /Height " + std::to_string(page.height);
    switch (page.colour) {
    case PageColour::kColour:
        return entries + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode";
    case PageColour::kGray:
        return entries + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode";
    case PageColour::kBlackWhite:
        break;
    }
    return entries + " /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /FlateDecode";
}

} // namespace

ImagePdf::ImagePdf(PdfWriter::Sink sink, int pageCount)
    : m_writer(std::move(sink)), m_pageCount(pageCount) {}

bool ImagePdf::Begin() {
    if (m_pageCount < 1)
        return false;
    std::string kids;
    for (int i = 0; i < m_pageCount; ++i)
        kids += (i ? " " : "") + Ref(PageObject(i));
    return m_writer.WriteHeader() && m_writer.BeginObject(kCatalog) &&
           m_writer.Write("<< /Type /Catalog /Pages " + Ref(kPageTree) + " >>\n") &&
           m_writer.EndObject() && m_writer.BeginObject(kPageTree) &&
           m_writer.Write("<< /Type /Pages /Kids [" + kids + "] /Count " +
                          std::to_string(m_pageCount) + " >>\n") &&
           m_writer.EndObject();
}

bool ImagePdf::AddPage(const PageImage& page) {
    if (m_added >= m_pageCount || page.width < 1 || page.height < 1)
        return false;
    const int pageObject = PageObject(m_added);
    const int content = pageObject + 1, image = pageObject + 2;
    const std::string width = PdfNumber(PointsFromPixels(page.width, page.resolution));
    const std::string height = PdfNumber(PointsFromPixels(page.height, page.resolution));
    const std::string drawing = "q " + width + " 0 0 " + height + " 0 0 cm /Im0 Do Q";
    const bool ok =
        m_writer.BeginObject(pageObject) &&
        m_writer.Write("<< /Type /Page /Parent " + Ref(kPageTree) + " /MediaBox [0 0 " + width +
                       " " + height + "] /Resources << /XObject << /Im0 " + Ref(image) +
                       " >> >> /Contents " + Ref(content) + " >>\n") &&
        m_writer.EndObject() && m_writer.BeginObject(content) &&
        m_writer.WriteStream("", std::vector<uint8_t>(drawing.begin(), drawing.end())) &&
        m_writer.EndObject() && m_writer.BeginObject(image) &&
        m_writer.WriteStream(ImageEntries(page), page.data) && m_writer.EndObject();
    m_added += ok;
    return ok;
}

bool ImagePdf::Finish() {
    return m_added == m_pageCount && m_writer.WriteTrailer(kCatalog);
}
