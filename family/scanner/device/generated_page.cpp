#include "family/scanner/device/generated_page.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "family/scanner/device/source_names.h"
#include "framework/handles.h"

namespace {

const char* const kSentences[] = {
    "This page comes from the virtual scanner, which stands in for the paper path.",
    "Each line of text gives the page the look of a scanned business letter.",
    "Invoices, contracts and forms pass through the document feeder one by one.",
    "The scan settings of the job decide the resolution and the colour mode.",
    "Counters move with every page, so the monitor shows the work done.",
    "A real scanner would deliver light and shadow; this one delivers type.",
    "Pages are numbered so that their order can be checked after saving.",
};
constexpr int kSentenceCount = sizeof(kSentences) / sizeof(kSentences[0]);

const char* ModeName(int bits) { return bits == 1 ? "Black and white" : bits == 8 ? "Gray" : "Colour"; }

HFONT MakeFont(int points, int resolution, int weight) {
    return CreateFontA(-MulDiv(points, resolution, 72), 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Tahoma");
}

void DrawDocument(HDC dc, const PageDrawing& page) {
    const int w = page.width, h = page.height, res = page.resolution;
    RECT all = {0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const int margin = res / 2 < w / 10 ? res / 2 : w / 10;
    SetBkMode(dc, TRANSPARENT);

    UniqueGdiObject headerFont(MakeFont(16, res, FW_BOLD));
    UniqueGdiObject bodyFont(MakeFont(10, res, FW_NORMAL));
    char text[128];

    // Header band: tinted, so that colour pages carry colour.
    SelectObject(dc, headerFont.get());
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    RECT band = {margin, margin, w - margin, margin + tm.tmHeight * 2};
    UniqueGdiObject bandBrush(CreateSolidBrush(RGB(205, 222, 245)));
    FillRect(dc, &band, static_cast<HBRUSH>(bandBrush.get()));
    SetTextColor(dc, RGB(20, 40, 110));
    RECT inner = {band.left + tm.tmHeight / 2, band.top, band.right - tm.tmHeight / 2, band.bottom};
    DrawTextA(dc, "Oskarin Virtual Scanner", -1, &inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    snprintf(text, sizeof(text), "Page %d", page.pageNumber);
    DrawTextA(dc, text, -1, &inner, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);

    SelectObject(dc, bodyFont.get());
    GetTextMetricsA(dc, &tm);
    const int line = tm.tmHeight + tm.tmExternalLeading + tm.tmHeight / 3;
    int y = band.bottom + line;
    SetTextColor(dc, RGB(90, 90, 90));
    snprintf(text, sizeof(text), "Source: %s    %d dpi    %s", SourceName(page.source), res, ModeName(page.bits));
    TextOutA(dc, margin, y, text, static_cast<int>(strlen(text)));
    y += line;
    RECT rule = {margin, y, w - margin, y + (res / 100 > 0 ? res / 100 : 1)};
    FillRect(dc, &rule, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    y += line;

    SetTextColor(dc, RGB(0, 0, 0));
    const int footerTop = h - margin - line;
    for (int i = 0; y + line < footerTop; ++i, y += line) {
        const char* sentence = kSentences[(page.pageNumber + i) % kSentenceCount];
        TextOutA(dc, margin, y, sentence, static_cast<int>(strlen(sentence)));
    }

    snprintf(text, sizeof(text), "- %d -", page.pageNumber);
    RECT footer = {0, footerTop, w, h - margin};
    DrawTextA(dc, text, -1, &footer, DT_CENTER | DT_SINGLELINE);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
}

int Luminance(const uint8_t* bgr) { return (bgr[2] * 299 + bgr[1] * 587 + bgr[0] * 114) / 1000; }

void ConvertRow(const uint8_t* bgr, int width, int bits, uint8_t* out) {
    if (bits == 24) {
        memcpy(out, bgr, static_cast<size_t>(width) * 3);
    } else if (bits == 8) {
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<uint8_t>(Luminance(bgr + 3 * x));
    } else {
        memset(out, 0, static_cast<size_t>(width + 7) / 8);
        for (int x = 0; x < width; ++x) {
            if (Luminance(bgr + 3 * x) < 128)
                out[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
}

} // namespace

bool DrawGeneratedPage(const PageDrawing& page, uint8_t* pixels, int stride) {
    if (!pixels || page.width <= 0 || page.height <= 0 || (page.bits != 1 && page.bits != 8 && page.bits != 24))
        return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = page.width;
    info.bmiHeader.biHeight = -page.height; // top-down, as the image rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* canvas = nullptr;
    UniqueGdiObject bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &canvas, nullptr, 0));
    UniqueDC dc(CreateCompatibleDC(nullptr));
    if (!bitmap || !dc)
        return false;
    HGDIOBJ previous = SelectObject(dc.get(), bitmap.get());
    DrawDocument(dc.get(), page);
    GdiFlush();
    const int canvasStride = (page.width * 3 + 3) & ~3;
    for (int y = 0; y < page.height; ++y)
        ConvertRow(static_cast<const uint8_t*>(canvas) + static_cast<size_t>(y) * canvasStride, page.width, page.bits,
                   pixels + static_cast<size_t>(y) * stride);
    SelectObject(dc.get(), previous);
    return true;
}
