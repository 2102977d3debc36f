#include "family/printer_library/page_layout.h"

#include <algorithm>
#include <cmath>

#include "family/printer_library.h"

PagePlacement PlaceImage(const PrintableArea& area, int imageWidth, int imageHeight, int imageDpi,
                         int flags, int scale) {
    // The image's size on paper, in device pixels.
    double width = static_cast<double>(imageWidth) * area.dpiX / imageDpi;
    double height = static_cast<double>(imageHeight) * area.dpiY / imageDpi;
    double factor;
    if (flags & kPrintFit)
        factor = std::min(area.width / width, area.height / height);
    else
        factor = (scale > 0 ? scale : 100) / 100.0;
    PagePlacement placement{};
    placement.width = std::max(1, static_cast<int>(std::lround(width * factor)));
    placement.height = std::max(1, static_cast<int>(std::lround(height * factor)));
    if (flags & kPrintCenter) {
        placement.x = (area.width - placement.width) / 2;
        placement.y = (area.height - placement.height) / 2;
    }
    return placement;
}
