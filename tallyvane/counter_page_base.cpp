#include "tallyvane/counter_page_base.h"

#include "framework/app.h"
#include "tallyvane/page_kinds.h"

CCounterPageBase::CCounterPageBase(UINT templateId, const DeviceLink& link, int source)
    : CDialogBase(templateId), m_link(link), m_source(source) {
    OnMessage(WM_TIMER, [this](WPARAM wParam, LPARAM) {
        if (wParam == kTimerId) {
            Refresh();
            InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
        }
        return LRESULT(0);
    });
    OnMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(GetSafeHwnd(), &paint);
        PaintStatus(dc);
        EndPaint(GetSafeHwnd(), &paint);
        return LRESULT(0);
    });
}

BOOL CCounterPageBase::OnInitDialog() {
    CDialogBase::OnInitDialog();
    Refresh();
    SetTimer(GetSafeHwnd(), kTimerId, kTimerPeriod, nullptr);
    return TRUE;
}

void CCounterPageBase::ShowNumber(int id, uint32_t value) {
    CString text;
    text.Format("%u", static_cast<unsigned>(value));
    SetDlgItemText(id, text);
}

void CCounterPageBase::PaintStatusFrame(HDC dc, int frameId, uint32_t count, uint32_t proposal, UINT alarmText) {
    HWND frame = GetDlgItem(frameId);
    RECT rect;
    GetWindowRect(frame, &rect);
    MapWindowPoints(nullptr, GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    RECT fill = rect;
    fill.left += 3;
    fill.top += 3;
    FillRect(dc, &fill, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    CounterStatus status = ChooseStatus(count, proposal, alarmText);
    CString text = LoadResString(status.text);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(GetSafeHwnd(), WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, status.color);
    RECT textRect = rect;
    textRect.left += 9;
    textRect.top += 8;
    DrawTextA(dc, text, -1, &textRect, DT_WORDBREAK);
    SelectObject(dc, oldFont);
}

void CCounterPageBase::ShowStatusText(int frameId, uint32_t count, uint32_t proposal, UINT alarmText) {
    CString text = LoadResString(ChooseStatus(count, proposal, alarmText).text);
    // A frame static ignores its text, so the text is stored past its own handling.
    if (GetDlgItemText(frameId) != text)
        DefWindowProcA(GetDlgItem(frameId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool CCounterPageBase::Confirm(UINT confirmText) {
    if (!confirmText)
        return true;
    return MessageBoxA(GetSafeHwnd(), LoadResString(confirmText), "Tallyvane", MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
}

void CCounterPageBase::Reset(uint32_t index) {
    CounterRequest request{kCounterReset, index, 0};
    m_link.Counter(m_source, request);
}
