#include "tallyvane/counter_page.h"

#include "tallyvane/resource.h"

CCounterPage::CCounterPage(PageKind kind, const DeviceLink& link)
    : CCounterPageBase(PageInfo(kind).templateId, link, PageInfo(kind).source),
      // The sheet feeder's counter is reset without asking.
      m_askBeforeReset(kind != kPageSheetfed) {
    OnCommand(IDC_RESET, [this] { OnReset(); });
}

void CCounterPage::Refresh() {
    m_total = m_link.Read(m_source, kCounterReadTotal, 0);
    m_count = m_link.Read(m_source, kCounterReadMaintenance, 0);
    m_proposal = m_link.Record(m_source).scanProposal;
    ShowNumbers();
}

void CCounterPage::ShowNumbers() {
    ShowNumber(IDC_TOTAL, m_total);
    ShowNumber(IDC_COUNT, m_count);
    ShowNumber(IDC_PROPOSAL, m_proposal);
    ShowStatusText(IDC_STATUS, m_count, m_proposal, IDS_SCAN_ALARM);
}

void CCounterPage::PaintStatus(HDC dc) { PaintStatusFrame(dc, IDC_STATUS, m_count, m_proposal, IDS_SCAN_ALARM); }

void CCounterPage::OnReset() {
    if (!Confirm(m_askBeforeReset ? IDS_CONFIRM_SCAN_RESET : 0))
        return;
    Reset(0);
    // Shown as 0 until the next tick reads the device again.
    m_count = 0;
    ShowNumbers();
    InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
}
