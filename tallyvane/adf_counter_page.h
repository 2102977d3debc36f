// The document feeder's page: pick roller and separation pad.
#pragma once
#include "tallyvane/counter_page_base.h"

class CAdfCounterPage : public CCounterPageBase {
public:
    explicit CAdfCounterPage(const DeviceLink& link);

private:
    void Refresh() override;
    void PaintStatus(HDC dc) override;
    void ShowNumbers();
    void OnReset(uint32_t index, UINT confirmText, uint32_t& shownCount);

    uint32_t m_padCount = 0;
    uint32_t m_padProposal = 0;
    uint32_t m_rollerCount = 0;
    uint32_t m_rollerProposal = 0;
    uint32_t m_total = 0;
};
