// The installer's bitmap loader: a file read from the CD, then painted both at
// its natural size and stretched, as the pages paint it.
#include <windows.h>

#include "framework/handles.h"
#include "fuzz_targets.h"
#include "install/controls/hdib.h"

namespace {
constexpr int kSurface = 48;
}

void FuzzHDib(const FuzzInput& input) {
    HDib dib;
    if (!dib.LoadFile(input.path.c_str()))
        return;
    FuzzRequire(dib.IsLoaded() && dib.m_width > 0 && dib.m_height != 0, input, "a loaded bitmap without a size");
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kSurface;
    info.bmiHeader.biHeight = kSurface;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    UniqueDC dc(CreateCompatibleDC(nullptr));
    void* pixels = nullptr;
    UniqueGdiObject bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    FuzzRequire(dc && bitmap, input, "no painting surface");
    HGDIOBJ previous = SelectObject(dc.get(), bitmap.get());
    dib.Draw(dc.get(), 0, 0, kSurface, kSurface);
    dib.Draw(dc.get(), 1, 1);
    SelectObject(dc.get(), previous);
}
