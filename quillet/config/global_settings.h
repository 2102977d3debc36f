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

// "Show BlankPage Controls" of the product key (default true), read again
// when the scanner is first seen.
bool ReadShowBlankPageControls(const SharedSettings& settings);
