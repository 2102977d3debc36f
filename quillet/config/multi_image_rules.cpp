#include "quillet/config/multi_image_rules.h"

namespace {

constexpr int kColor = 0, kGray = 1, kBW = 2;

int Output(int side, int colour) { return side * 3 + colour; }

void DisableSide(MultiImageChoice& c, int side) {
    for (int colour = 0; colour < 3; ++colour) {
        c.checkUsable[Output(side, colour)] = false;
        c.listUsable[Output(side, colour)] = false;
    }
}

void ClearSide(MultiImageChoice& c, int side) {
    for (int colour = 0; colour < 3; ++colour)
        c.enabled[Output(side, colour)] = false;
}

void Disable(MultiImageChoice& c, int output) {
    c.checkUsable[output] = false;
    c.listUsable[output] = false;
}

// Modes 1 to 5: both sides get the scan's colour mode. The side that is
// scanned alone (or the front) takes the scan resolution; with both sides the
// rear's list of that colour stays usable.
void RestrictBothSides(const MultiImageScan& scan, MultiImageChoice& c) {
    const int rearOnly = scan.sides == 1;
    const bool both = scan.sides != 0 && scan.sides != 1;
    int colour = -1;
    switch (scan.scanColorMode) {
    case 0:
        for (int side = 0; side < 2; ++side) {
            DisableSide(c, side);
            c.enabled[Output(side, kColor)] = false;
            c.enabled[Output(side, kGray)] = false;
            c.enabled[Output(side, kBW)] = true;
        }
        colour = kBW;
        break;
    case 1:
        for (int side = 0; side < 2; ++side) {
            Disable(c, Output(side, kColor));
            Disable(c, Output(side, kGray));
            c.enabled[Output(side, kGray)] = true;
            c.enabled[Output(side, kColor)] = false;
        }
        colour = kGray;
        break;
    case 2:
        for (int side = 0; side < 2; ++side) {
            Disable(c, Output(side, kColor));
            c.enabled[Output(side, kColor)] = true;
        }
        colour = kColor;
        break;
    case 3:
        for (int side = 0; side < 2; ++side) {
            DisableSide(c, side);
            ClearSide(c, side);
        }
        return;
    default:
        return;
    }
    c.resolution[Output(rearOnly, colour)] = scan.scanResolution;
    if (both)
        c.listUsable[Output(1, colour)] = true;
}

// Mode 0: the front only, in the scan's colour mode.
void RestrictFront(const MultiImageScan& scan, MultiImageChoice& c) {
    DisableSide(c, 1);
    ClearSide(c, 1);
    switch (scan.scanColorMode) {
    case 0:
        DisableSide(c, 0);
        c.enabled[kFrontBW] = true;
        c.enabled[kFrontColor] = false;
        c.enabled[kFrontGray] = false;
        c.resolution[kFrontBW] = scan.scanResolution;
        break;
    case 1:
        Disable(c, kFrontColor);
        Disable(c, kFrontGray);
        c.enabled[kFrontColor] = false;
        c.enabled[kFrontGray] = true;
        c.resolution[kFrontGray] = scan.scanResolution;
        break;
    case 2:
        Disable(c, kFrontColor);
        c.enabled[kFrontColor] = true;
        c.resolution[kFrontColor] = scan.scanResolution;
        break;
    default:
        break;
    }
}

} // namespace

MultiImageChoice RestrictMultiImage(const MultiImageScan& scan, MultiImageChoice c) {
    if (scan.mode == 0)
        RestrictFront(scan, c);
    else if (scan.mode >= 1 && scan.mode <= 5)
        RestrictBothSides(scan, c);
    if (scan.sides == 0) {
        DisableSide(c, 1);
        ClearSide(c, 1);
    } else if (scan.sides == 1) {
        DisableSide(c, 0);
        ClearSide(c, 0);
    }
    if (scan.rearFollowsFront) {
        for (int colour = 0; colour < 3; ++colour) {
            c.enabled[Output(1, colour)] = c.enabled[Output(0, colour)];
            c.checkUsable[Output(1, colour)] = false;
        }
    }
    return c;
}
