// imagelib_probe.exe FOLDER: writes a set of files through ImageLib.dll for
// the end-to-end test, which checks them with real readers. Prints one line
// per file: name and the save result.
#include <cstdio>
#include <string>

#include "image_library_client.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: imagelib_probe FOLDER\n");
        return 2;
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
    // PNG pages of many shapes, each with a bitmap twin to compare it with:
    // pages large enough to be deflated in strips, rows and columns of one
    // pixel, a few rows, widths no multiple of 4 (or of 8 at 1 bit).
    struct Shape { const char* name; int bits; int width; int height; };
    const Shape shapes[] = {
        {"page_color", 24, 1654, 2339}, {"page_gray", 8, 1654, 2339}, {"page_bw", 1, 2481, 3508},
        {"row_color", 24, 1653, 1},     {"dot_gray", 8, 1, 1},        {"column_color", 24, 1, 301},
        {"few_bw", 1, 1001, 3},         {"few_gray", 8, 999, 5},
    };
    for (const Shape& s : shapes) {
        ImageRecord* image = lib.Create(s.width, s.height, s.bits, 200);
        if (!image)
            return 1;
        DrawSamplePage(image, page);
        DrawPhoto(image, page++);
        for (int format : {kFormatPng, kFormatBmp}) {
            const std::string name = std::string(s.name) + (format == kFormatPng ? ".png" : ".bmp");
            int result = lib.Save((folder + name).c_str(), format, 0, 75, image);
            std::printf("%s %d\n", name.c_str(), result);
            failures += result != 0;
        }
        lib.Release(image);
    }
    return failures ? 1 : 0;
}
