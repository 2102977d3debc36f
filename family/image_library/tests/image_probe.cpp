// imagelib_probe.exe FOLDER [one]: writes a set of files through ImageLib.dll
// for the end-to-end test, which checks them with real readers. Prints one
// line per file: name and the save result. "one" holds the process to one
// processor first, as a machine of one would run it.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "family/image_library/tests/image_library_client.h"

int main(int argc, char** argv) {
    const bool oneProcessor = argc == 3 && std::strcmp(argv[2], "one") == 0;
    if (argc != 2 && !oneProcessor) {
        std::fprintf(stderr, "usage: imagelib_probe FOLDER [one]\n");
        return 2;
    }
    if (oneProcessor && !SetProcessAffinityMask(GetCurrentProcess(), 1)) {
        std::fprintf(stderr, "cannot hold the process to one processor\n");
        return 1;
    }
    ImageLibraryClient lib;
    if (!lib.Load()) {
        std::fprintf(stderr, "cannot load ImageLib.dll\n");
        return 1;
    }
    std::string folder = argv[1];
    if (folder.back() != '\\')
        folder += '\\';
    struct File { const char* name; int format; int bits; int append; int quality; };
    const File files[] = {
        {"bw.tif", kFormatTiff, 1, 0, 75},         {"gray_q75.tif", kFormatTiff, 8, 0, 75},
        {"gray_q0.tif", kFormatTiff, 8, 0, 0},     {"color_q50.tif", kFormatTiff, 24, 0, 50},
        {"color_qm1.tif", kFormatTiff, 24, 0, -1}, {"multi.tif", kFormatTiff, 1, 1, 75},
        {"multi.tif", kFormatTiff, 8, 1, 75},      {"multi.tif", kFormatTiff, 24, 1, 75},
        {"bw.bmp", kFormatBmp, 1, 0, 75},          {"gray.bmp", kFormatBmp, 8, 0, 75},
        {"color.bmp", kFormatBmp, 24, 0, 75},      {"bw.png", kFormatPng, 1, 0, 75},
        {"gray.png", kFormatPng, 8, 0, 75},        {"color.png", kFormatPng, 24, 0, 75},
        {"color_q90.jpg", kFormatJpeg, 24, 0, 90}, {"color_q20.jpg", kFormatJpeg, 24, 0, 20},
        {"gray.jpg", kFormatJpeg, 8, 0, 75},
    };
    int failures = 0;
    int page = 0;
    for (const File& f : files) {
        ImageRecord* image = lib.Create(850, 1100, f.bits, 300);
        if (!image)
            return 1;
        DrawSamplePage(image, page++);
        int result = lib.Save((folder + f.name).c_str(), f.format, f.append, f.quality, image);
        lib.Release(image);
        std::printf("%s %d\n", f.name, result);
        failures += result != 0;
    }
    // PNG and JPEG TIFF pages of many shapes, each with a bitmap twin to
    // compare it with. PNG: pages large enough to be deflated in strips,
    // rows and columns of one pixel, a few rows, widths no multiple of 4 (or
    // of 8 at 1 bit). TIFF: heights that are no multiple of the 64-row strip,
    // a page of fewer rows than one strip, a single column.
    struct Shape { const char* name; int format; int bits; int width; int height; };
    const Shape shapes[] = {
        {"page_color", kFormatPng, 24, 1654, 2339},       {"page_gray", kFormatPng, 8, 1654, 2339},
        {"page_bw", kFormatPng, 1, 2481, 3508},           {"row_color", kFormatPng, 24, 1653, 1},
        {"dot_gray", kFormatPng, 8, 1, 1},                {"column_color", kFormatPng, 24, 1, 301},
        {"few_bw", kFormatPng, 1, 1001, 3},               {"few_gray", kFormatPng, 8, 999, 5},
        {"tiff_page_color", kFormatTiff, 24, 1654, 2339}, {"tiff_page_gray", kFormatTiff, 8, 1654, 2339},
        {"tiff_few_color", kFormatTiff, 24, 203, 63},     {"tiff_rows_gray", kFormatTiff, 8, 999, 129},
        {"tiff_column_color", kFormatTiff, 24, 1, 301},
    };
    for (const Shape& s : shapes) {
        ImageRecord* image = lib.Create(s.width, s.height, s.bits, 200);
        if (!image)
            return 1;
        DrawSamplePage(image, page);
        DrawPhoto(image, page++);
        const int formats[] = {s.format, kFormatBmp};
        for (int format : formats) {
            const char* ext = format == kFormatPng ? ".png" : format == kFormatTiff ? ".tif" : ".bmp";
            const std::string name = s.name + std::string(ext);
            int result = lib.Save((folder + name).c_str(), format, 0, 75, image);
            std::printf("%s %d\n", name.c_str(), result);
            failures += result != 0;
        }
        lib.Release(image);
    }
    // The TIFF pages appended to one file after a black-and-white page.
    ImageRecord* bw = lib.Create(850, 1100, 1, 200);
    if (!bw)
        return 1;
    DrawSamplePage(bw, page++);
    int result = lib.Save((folder + "tiff_pages.tif").c_str(), kFormatTiff, 1, 75, bw);
    lib.Release(bw);
    for (const Shape& s : shapes) {
        if (s.format != kFormatTiff)
            continue;
        ImageRecord* image = result == 0 ? lib.LoadImage((folder + s.name + ".bmp").c_str()) : nullptr;
        result = image ? lib.Save((folder + "tiff_pages.tif").c_str(), kFormatTiff, 1, 75, image) : 1;
        if (image)
            lib.Release(image);
    }
    std::printf("tiff_pages.tif %d\n", result);
    failures += result != 0;
    return failures ? 1 : 0;
}
