// The "Remove Blank Page" page: a scroll bar over the sensitivity levels with
// the level shown beneath it, and whether the user is told about a removed
// page (written into the shared record at once).
#pragma once
#include "family/shared_settings.h"
#include "framework/dialog.h"

class CBlankPagePage : public CDialogBase {
public:
    // `sensitivity` is 0-based; `locked` disables the level (the selected
    // button decides it itself).
    CBlankPagePage(SharedSettings& settings, int levelCount, int sensitivity, bool locked);

    BOOL OnInitDialog() override;
    // The level chosen, 0-based.
    int Sensitivity() const;

private:
    void OnScroll(int code, int thumb);
    void ShowPosition();

    SharedSettings& m_settings;
    int m_levelCount;
    int m_position; // 1-based
    bool m_locked;
};
