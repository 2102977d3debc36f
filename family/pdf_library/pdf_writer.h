// The file structure of a PDF: header, numbered objects, the cross-reference
// table and the trailer. It keeps the byte offset of every object it starts,
// so the table always points where the objects really are.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class PdfWriter {
public:
    // Receives the file's bytes in order; false stops the writer.
    using Sink = std::function<bool(const void* data, size_t size)>;

    explicit PdfWriter(Sink sink);

    // "%PDF-1.4" and a binary comment line.
    bool WriteHeader();
    // "N 0 obj" ... "endobj"; numbers start at 1, in any order, each once.
    bool BeginObject(int number);
    bool EndObject();
    bool Write(std::string_view text);
    // A stream: dictionary entries (without /Length), then the data.
    bool WriteStream(std::string_view entries, const std::vector<uint8_t>& data);
    // The cross-reference table of objects 1 to the highest number begun and the
    // trailer naming the catalog; false when a number in that range was never begun.
    bool WriteTrailer(int catalog);

    uint64_t Offset() const { return m_offset; }

private:
    bool Put(const void* data, size_t size);
    // Stops the writer: every later call answers false.
    bool Fail();

    Sink m_sink;
    uint64_t m_offset = 0;
    bool m_failed = false;
    std::vector<uint64_t> m_objects; // offset + 1 of object n at index n - 1; 0: not begun
};

// A number of points as PDF writes it: at most three decimals, no exponent,
// independent of the process's locale.
std::string PdfNumber(double value);
