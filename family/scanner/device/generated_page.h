// Draws a page that looks like a document: a header with the page number,
// a line about the scan, lines of text and a footer.
#pragma once
#include <cstdint>

struct PageDrawing {
    int pageNumber;
    int source;
    int width;        // pixels
    int height;
    int bits;         // 1, 8 or 24
    int resolution;   // dots per inch; sets the size of the type
};

// Writes the page into pixels laid out as the Image Library's images are:
// rows top to bottom, stride bytes apart; 24-bit blue-green-red, 8-bit gray,
// 1-bit with 1 for black, leftmost pixel in the highest bit.
bool DrawGeneratedPage(const PageDrawing& page, uint8_t* pixels, int stride);
