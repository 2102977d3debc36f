#include "family/pdf_library/pdf_writer.h"

#include <cmath>

namespace {

std::string ZeroPadded(unsigned long long value, size_t width) {
    std::string digits = std::to_string(value);
    return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

} // namespace

PdfWriter::PdfWriter(Sink sink) : m_sink(std::move(sink)) {}

bool PdfWriter::Fail() {
    m_failed = true;
    return false;
}

bool PdfWriter::Put(const void* data, size_t size) {
    if (m_failed || (size && !m_sink(data, size)))
        return Fail();
    m_offset += size;
    return true;
}

bool PdfWriter::Write(std::string_view text) {
    return Put(text.data(), text.size());
}

bool PdfWriter::WriteHeader() {
    // The second line's high bytes tell transfer programs that the file is binary.
    return Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

bool PdfWriter::BeginObject(int number) {
    if (number < 1 || m_failed)
        return false;
    if (m_objects.size() < static_cast<size_t>(number))
        m_objects.resize(static_cast<size_t>(number));
    if (m_objects[number - 1] != 0)
        return Fail();
    m_objects[number - 1] = m_offset + 1;
    return Write(std::to_string(number) + " 0 obj\n");
}

bool PdfWriter::EndObject() {
    return Write("endobj\n");
}

bool PdfWriter::WriteStream(std::string_view entries, const std::vector<uint8_t>& data) {
    std::string head = "<<";
    if (!entries.empty())
        head.append(" ").append(entries);
    head += " /Length " + std::to_string(data.size()) + " >>\nstream\n";
    return Write(head) && Put(data.data(), data.size()) && Write("\nendstream\n");
}

bool PdfWriter::WriteTrailer(int catalog) {
    if (catalog < 1 || static_cast<size_t>(catalog) > m_objects.size())
        return false;
    const uint64_t table = m_offset;
    std::string text =
        "xref\n0 " + std::to_string(m_objects.size() + 1) + "\n0000000000 65535 f \n";
    for (uint64_t begun : m_objects) {
        if (begun == 0 || begun - 1 > 9999999999ull) // the table has ten digits per offset
            return Fail();
        text += ZeroPadded(begun - 1, 10) + " 00000 n \n";
    }
    text += "trailer\n<< /Size " + std::to_string(m_objects.size() + 1) + " /Root " +
            std::to_string(catalog) + " 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    return Write(text);
}

std::string PdfNumber(double value) {
    long long thousandths = std::llround(value * 1000);
    std::string text = thousandths < 0 ? "-" : "";
    unsigned long long magnitude =
        static_cast<unsigned long long>(thousandths < 0 ? -thousandths : thousandths);
    text += std::to_string(magnitude / 1000);
    unsigned long long fraction = magnitude % 1000;
    if (fraction) {
        std::string decimals = "." + ZeroPadded(fraction, 3);
        decimals.erase(decimals.find_last_not_of('0') + 1);
        text += decimals;
    }
    return text;
}
