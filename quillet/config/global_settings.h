// The program-wide options the main dialog reads when it starts: the values
// mirrored into the shared settings record, the pages the global settings
// dialog shows, and the blank-page sensitivity with its threshold levels.
// Keys the global settings write later are created here when missing.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "family/shared_settings.h"

struct GlobalSettingsPages {
    bool edgeFillHide = false;
    bool showBlankPageControls = true;
    bool showMultiImage = false;
    bool showRemovePunchHole = false;
};

// Color, Gray and BW thresholds of one sensitivity level.
using BlankPageLevel = std::array<int32_t, 3>;

struct GlobalSettings {
    GlobalSettingsPages pages;
    int sensitivity = 0; // 0 to 14
    std::vector<BlankPageLevel> levels;

    // The thresholds of the level in use; false when there are no levels.
    // A level beyond the table uses its last level.
    bool CurrentThresholds(BlankPageLevel& thresholds) const;
};

// Font enlargements, rear-side source and custom paper limit from the product key.
void ReadProgramValues(SharedSettings& settings);

// Blank-page, custom-paper, edge-fill, multi-image and punch-hole settings
// into the shared record; the page flags and threshold levels into the answer.
GlobalSettings ReadGlobalSettings(SharedSettings& settings);

// Apply: the edge-fill parameters into the "Edge Fill" key (made when missing).
void WriteEdgeFill(const SharedSettings& settings);
// The global settings dialog's OK: the multi-image outputs into "Multi-Image"
// \ "Front" and "Rear", the punch-hole fill into "Remove Punch Hole".
void WriteMultiImage(const SharedSettings& settings);
void WritePunchHole(const SharedSettings& settings);
// The multi-image outputs and resolutions of "Multi-Image" \ "Front" and
// "Rear" into the shared record (keys made when missing).
void ReadMultiImageOutputs(SharedSettings& settings);
// The six stored output flags back into the shared record (the dialog's
// Cancel leaves what is stored).
void ReadMultiImageFlags(SharedSettings& settings);

// The resolutions the multi-image page offers: "Resolution Support" of
// "Multi-Image" picks, in its order, entries of the "Resolution" list (0-based;
// one outside the list is skipped). `customText` is the text of the custom entry.
struct OfferedResolutions {
    std::vector<int32_t> resolutions;
    CString customText;
};
OfferedResolutions ReadOfferedResolutions(const SharedSettings& settings);

// "Show BlankPage Controls" of the product key (default true), read again
// when the scanner is first seen.
bool ReadShowBlankPageControls(const SharedSettings& settings);
