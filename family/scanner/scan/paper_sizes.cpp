#include <cstdlib>
#include <cstring>

#include "family/scanner/scan/scan_library_state.h"

namespace {

struct PaperSize {
    const char* name;
    int32_t width;    // thousandths of an inch
    int32_t height;
};

// In list order; the job engine takes paper number 8 as A4.
const PaperSize kPaperSizes[] = {
    {"Letter", 8500, 11000},   {"Legal", 8500, 14000},   {"Executive", 7250, 10500},
    {"Statement", 5500, 8500}, {"B4 (JIS)", 10118, 14331}, {"B5 (JIS)", 7165, 10118},
    {"A3", 11693, 16535},      {"A4", 8268, 11693},      {"A5", 5827, 8268},
    {"A6", 4134, 5827},        {"Business Card", 3500, 2000}, {"Photo 4 x 6", 4000, 6000},
};
static_assert(sizeof(kPaperSizes) / sizeof(kPaperSizes[0]) >= kPaperNumberA4, "A4 is paper number 8");

} // namespace

// The records live on the C runtime's heap, as the list's own buffer does, so
// that the owner of the list can free them with free().
void FillPaperSizes(CPtrArray& list) {
    if (list.GetSize() > 0)
        return; // filled by an earlier initialisation
    int number = 0;
    for (const PaperSize& size : kPaperSizes) {
        auto* record = static_cast<PaperRecord*>(calloc(1, sizeof(PaperRecord)));
        if (!record)
            return;
        record->number = ++number;
        strncpy(record->name, size.name, sizeof(record->name) - 1);
        record->rect[2] = size.width;
        record->rect[3] = size.height;
        list.Add(record);
    }
}
