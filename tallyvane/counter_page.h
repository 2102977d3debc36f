// The single-counter pages: Reflection, Positive, Negative and Sheetfed.
#pragma once
#include "tallyvane/counter_page_base.h"
#include "tallyvane/page_kinds.h"

class CCounterPage : public CCounterPageBase {
public:
    CCounterPage(PageKind kind, const DeviceLink& link);

private:
    void Refresh() override;
    void PaintStatus(HDC dc) override;
    void ShowNumbers();
    void OnReset();

    uint32_t m_count = 0;
    uint32_t m_proposal = 0;
    uint32_t m_total = 0;
    bool m_askBeforeReset;
};
