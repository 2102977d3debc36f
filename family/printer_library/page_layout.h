// Where an image lands on the printable area of a page.
#pragma once

struct PrintableArea {
    int width;  // device pixels
    int height; // device pixels
    int dpiX;   // device pixels per inch
    int dpiY;
};

struct PagePlacement {
    int x; // device pixels from the printable area's top-left corner
    int y;
    int width;
    int height;
};

// flags and scale as the print context carries them: kPrintFit scales the
// image to the area keeping its aspect, otherwise scale percent of its size
// at its own resolution; kPrintCenter centres it, otherwise it starts at the
// top-left corner. An image larger than the area is cut at the area's edges.
PagePlacement PlaceImage(const PrintableArea& area, int imageWidth, int imageHeight, int imageDpi,
                         int flags, int scale);

// Landscape for images wider than tall, as a copier turns the paper.
inline bool WantsLandscape(int imageWidth, int imageHeight) { return imageWidth > imageHeight; }
