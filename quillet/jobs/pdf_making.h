// Temporary page files waiting to be joined into a PDF, and the joining.
#pragma once
#include <cstdint>
#include <type_traits>

#include "framework/string_array.h"

// Names in the temporary folder ending in "bmp", whose prefix counts the
// pages of the process in lower-case hexadecimal ("001", "002", ...). One
// object lives as long as the process, so the count goes on from job to job.
class TempPageNames {
public:
    bool Next(char* buffer);

private:
    int m_counter = 0;
};

// One PDF's progress display. The library hands the state back to the
// callback, which finds the rest of the record from it: each PDF keeps a
// display of its own.
struct PdfProgress {
    int32_t state = 0; // first: a pointer to it is a pointer to the record
    void** tovMsgTable = nullptr;
    int pageCount = 0; // the PDF's pages, shown as "of %2"
    unsigned total = 0;
    unsigned shown = 0;
};
static_assert(std::is_standard_layout<PdfProgress>::value, "the state leads back to the record");

// Joins the page files into a PDF with our own library at `libraryPath`; 1
// when the PDF was written. The pages are deleted once they are safe in it.
int MakePdfWithOurLibrary(const char* libraryPath, int quality, const CStringArray& pageFiles,
                          const char* outputPath, void** tovMsgTable);
void DeletePageFiles(const CStringArray& pageFiles);
