// Loads PdfLib.dll the way the job engine does and calls its slots.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "family/pdf_library.h"
#include "framework/handles.h"

class PdfLibraryClient {
public:
    bool Load(const char* file = "PdfLib.dll") {
        m_module.reset(LoadLibraryA(file));
        if (!m_module)
            return false;
        auto getTable = reinterpret_cast<GetPdfFunctionTableFn>(
            reinterpret_cast<void*>(GetProcAddress(m_module.get(), "GetPDFFunctionTable")));
        m_table = getTable ? getTable() : nullptr;
        return m_table != nullptr;
    }
    template <typename Fn> Fn Slot(int slot) const { return reinterpret_cast<Fn>(m_table[slot]); }

    int VersionCheck(const uint16_t* version) const {
        return Slot<PdfVersionCheckFn>(pdf_slot::kVersionCheck)(version);
    }
    void Close() const { Slot<PdfCloseFn>(pdf_slot::kClose)(); }
    int MakePdf(int count, const PdfPageRecord* pages, const char* output, int quality,
                int32_t* written, PdfProgressFn progress, int32_t* state) const {
        return Slot<PdfMakeFn>(pdf_slot::kMakePdf)(count, pages, output, quality, written, progress,
                                                   state);
    }

private:
    UniqueModule m_module;
    void** m_table = nullptr;
};

// The page list as the job engine builds it: zero-filled records of kind 2.
inline std::vector<PdfPageRecord> PageList(const std::vector<std::string>& paths) {
    std::vector<PdfPageRecord> pages(paths.size(), PdfPageRecord{});
    for (size_t i = 0; i < paths.size(); ++i) {
        pages[i].kind = kPdfPageKind;
        lstrcpynA(pages[i].pageNumber, std::to_string(i + 1).c_str(), sizeof pages[i].pageNumber);
        lstrcpynA(pages[i].path, paths[i].c_str(), sizeof pages[i].path);
    }
    return pages;
}
