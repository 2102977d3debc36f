// The "Remove Punch Hole" page: paper background or custom fill colours,
// one per colour mode, shown as swatches. A colour changed here reaches the
// shared record at once; the registry only on OK.
#pragma once
#include "family/shared_settings.h"
#include "framework/dialog.h"

class CPunchHolePage : public CDialogBase {
public:
    explicit CPunchHolePage(SharedSettings& settings);

    BOOL OnInitDialog() override;
    // Custom and the three colours into the shared record.
    void Store() const;

private:
    LRESULT OnDrawItem(const DRAWITEMSTRUCT& item);
    void PickColour();
    void PickGray();
    void SwapBW();
    void Redraw(int id);

    SharedSettings& m_settings;
    int32_t m_colour;
    int32_t m_gray;
    int32_t m_bw;
    COLORREF m_customColours[16] = {};
};

// The gray level dialog: a slider from 0 to 255 with its value beside it.
class CGrayLevelDlg : public CDialogBase {
public:
    CGrayLevelDlg(int level, HWND parent);
    BOOL OnInitDialog() override;
    void OnOK() override;
    int Level() const { return m_level; }

private:
    void ShowLevel();
    int m_level;
};
