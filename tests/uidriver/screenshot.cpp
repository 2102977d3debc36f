/*
 * Copies the window's rectangle from the screen into a memory bitmap, then writes file header,
 * info header and pixel rows to the path; an empty rectangle, a failed bitmap or a failed write
 * gives false.
 */
#include "screenshot.h"

#include <cstdio>
#include <vector>

bool SaveWindowScreenshot(HWND window, const char* path) {
    RECT rect;
    if (!GetWindowRect(window, &rect))
        return false;
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A positive height makes the rows run bottom-up, the order a BMP file has too, so the bits
    // can be written unchanged.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = bitmap != nullptr;
    if (ok) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // What the screen shows of the window, as a person sees it.
        BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
        SelectObject(memory, old);
        // GDI may batch the copy; it must be finished before the bits are read directly.
        GdiFlush();
        // Rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, stored as 16.
        DWORD stride = (width * 3 + 3) & ~3u;
        DWORD imageSize = stride * height;
        BITMAPFILEHEADER header = {};
        header.bfType = 0x4D42;
        header.bfOffBits = sizeof(header) + sizeof(info.bmiHeader);
        header.bfSize = header.bfOffBits + imageSize;
        info.bmiHeader.biSizeImage = imageSize;
        FILE* file = fopen(path, "wb");
        ok = file && fwrite(&header, sizeof(header), 1, file) == 1 &&
             fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, file) == 1 &&
             fwrite(bits, imageSize, 1, file) == 1;
        // Buffered data may reach the disk only here, so a failed close counts as a failed write.
        if (file && fclose(file) != 0)
            ok = false;
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}
