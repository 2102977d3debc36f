#include "tallyvane/adf_counter_page.h"

#include "tallyvane/page_kinds.h"
#include "tallyvane/resource.h"

namespace {
constexpr uint32_t kPadIndex = 0;
constexpr uint32_t kRollerIndex = 1;
} // namespace

CAdfCounterPage::CAdfCounterPage(const DeviceLink& link) : CCounterPageBase(IDD_PAGE_ADF, link, kSourceAdf) {
    OnCommand(IDC_PAD_RESET, [this] { OnReset(kPadIndex, IDS_CONFIRM_PAD_RESET, m_padCount); });
    OnCommand(IDC_ROLLER_RESET, [this] { OnReset(kRollerIndex, IDS_CONFIRM_ROLLER_RESET, m_rollerCount); });
}

void CAdfCounterPage::Refresh() {
    // A counter the feeder does not offer reads 0 with a proposal of 0.
    const CounterRecord& record = m_link.Record(m_source);
    m_total = record.flags & kCounterTotal ? m_link.Read(m_source, kCounterReadTotal, 0) : 0;
    bool pad = record.flags & kCounterPad;
    m_padCount = pad ? m_link.Read(m_source, kCounterReadMaintenance, kPadIndex) : 0;
    m_padProposal = pad ? record.padProposal : 0;
    bool roller = record.flags & kCounterRoller;
    m_rollerCount = roller ? m_link.Read(m_source, kCounterReadMaintenance, kRollerIndex) : 0;
    m_rollerProposal = roller ? record.rollerProposal : 0;
    ShowNumbers();
}

void CAdfCounterPage::ShowNumbers() {
    ShowNumber(IDC_TOTAL, m_total);
    ShowNumber(IDC_PAD_COUNT, m_padCount);
    ShowNumber(IDC_PAD_PROPOSAL, m_padProposal);
    ShowNumber(IDC_ROLLER_COUNT, m_rollerCount);
    ShowNumber(IDC_ROLLER_PROPOSAL, m_rollerProposal);
    ShowStatusText(IDC_ROLLER_STATUS, m_rollerCount, m_rollerProposal, IDS_ROLLER_ALARM);
    ShowStatusText(IDC_PAD_STATUS, m_padCount, m_padProposal, IDS_PAD_ALARM);
}

void CAdfCounterPage::PaintStatus(HDC dc) {
    PaintStatusFrame(dc, IDC_ROLLER_STATUS, m_rollerCount, m_rollerProposal, IDS_ROLLER_ALARM);
    PaintStatusFrame(dc, IDC_PAD_STATUS, m_padCount, m_padProposal, IDS_PAD_ALARM);
}

void CAdfCounterPage::OnReset(uint32_t index, UINT confirmText, uint32_t& shownCount) {
    if (!Confirm(confirmText))
        return;
    Reset(index);
    shownCount = 0;
    ShowNumbers();
    InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
}
