// What the multi-image page lets the user choose, given the scan the
// selected button's plug-in makes: which outputs are forced on or off, which
// check boxes and resolution lists stay usable, and which output takes the
// scan's own resolution. A pure function, so that every combination can be
// checked without a window.
#pragma once
#include <array>
#include <cstdint>

// Outputs in the order of the shared record: Front Color, Front Gray,
// Front B/W, Rear Color, Rear Gray, Rear B/W.
enum MultiImageOutput { kFrontColor, kFrontGray, kFrontBW, kRearColor, kRearGray, kRearBW, kOutputCount };

struct MultiImageScan {
    int32_t mode = 0;           // 0, 1 to 5, or another value that restricts nothing by itself
    int32_t scanColorMode = 0;  // 0 black-and-white, 1 gray, 2 colour, 3 none
    int32_t sides = 0;          // 0 front only, 1 rear only, other both
    int32_t scanResolution = 0;
    bool rearFollowsFront = false;
};

struct MultiImageChoice {
    std::array<bool, kOutputCount> enabled{};      // the output is made
    std::array<int32_t, kOutputCount> resolution{};
    std::array<bool, kOutputCount> checkUsable{};  // its check box can be clicked
    std::array<bool, kOutputCount> listUsable{};   // its resolution list can be used
};

// The stored choice (everything usable) restricted by the scan.
MultiImageChoice RestrictMultiImage(const MultiImageScan& scan, MultiImageChoice choice);
