#include "quillet/config/punch_hole_page.h"

#include <commctrl.h>
#include <commdlg.h>

#include "framework/handles.h"
#include "framework/late_library.h"
#include "quillet/common/resource.h"
#include "quillet/config/punch_hole_colours.h"

namespace {
constexpr COLORREF kDarkFrame = 0x606060;
constexpr COLORREF kLightFrame = 0xFFFFFF;
constexpr COLORREF kWhiteSwatch = 0xFAFAFA;
constexpr COLORREF kBlackSwatch = 0x000000;

void Frame(HDC dc, RECT area, COLORREF topLeft, COLORREF bottomRight) {
    UniqueGdiObject light(CreatePen(PS_SOLID, 1, topLeft));
    UniqueGdiObject dark(CreatePen(PS_SOLID, 1, bottomRight));
    HGDIOBJ old = SelectObject(dc, light.get());
    MoveToEx(dc, area.left, area.bottom - 1, nullptr);
    LineTo(dc, area.left, area.top);
    LineTo(dc, area.right - 1, area.top);
    SelectObject(dc, dark.get());
    LineTo(dc, area.right - 1, area.bottom - 1);
    LineTo(dc, area.left, area.bottom - 1);
    SelectObject(dc, old);
}

void Fill(HDC dc, RECT area, COLORREF colour) {
    UniqueGdiObject brush(CreateSolidBrush(colour));
    FillRect(dc, &area, static_cast<HBRUSH>(brush.get()));
}
} // namespace

CPunchHolePage::CPunchHolePage(SharedSettings& settings)
    : CDialogBase(IDD_PAGE_PUNCH_HOLE), m_settings(settings), m_colour(settings.punchHole.color),
      m_gray(settings.punchHole.gray), m_bw(settings.punchHole.bw) {
    OnMessage(WM_DRAWITEM, [this](WPARAM, LPARAM lParam) {
        return OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    });
    OnCommand(IDC_PICK_COLOR, [this] { PickColour(); });
    OnCommand(IDC_PICK_GRAY, [this] { PickGray(); });
    // The swatches notify their clicks as commands (STN_CLICKED is 0).
    OnCommand(IDC_SWATCH_WHITE, [this] { SwapBW(); });
    OnCommand(IDC_SWATCH_BLACK, [this] { SwapBW(); });
}

BOOL CPunchHolePage::OnInitDialog() {
    CDialogBase::OnInitDialog();
    CheckRadioButton(GetSafeHwnd(), IDC_PUNCH_BACKGROUND, IDC_PUNCH_CUSTOM,
                     m_settings.punchHole.custom ? IDC_PUNCH_CUSTOM : IDC_PUNCH_BACKGROUND);
    return TRUE;
}

void CPunchHolePage::Store() const {
    m_settings.punchHole.custom = IsDlgButtonChecked(GetSafeHwnd(), IDC_PUNCH_CUSTOM) == BST_CHECKED ? 1 : 0;
    m_settings.punchHole.color = m_colour;
    m_settings.punchHole.gray = m_gray;
    m_settings.punchHole.bw = m_bw;
}

LRESULT CPunchHolePage::OnDrawItem(const DRAWITEMSTRUCT& item) {
    RECT area = item.rcItem;
    HDC dc = item.hDC;
    switch (item.CtlID) {
    case IDC_SWATCH_COLOR:
        Fill(dc, area, static_cast<COLORREF>(m_colour));
        Frame(dc, area, kDarkFrame, kLightFrame);
        break;
    case IDC_SWATCH_GRAY: {
        const int level = GrayLevelOf(static_cast<COLORREF>(m_gray));
        Fill(dc, area, RGB(level, level, level));
        Frame(dc, area, kDarkFrame, kLightFrame);
        break;
    }
    case IDC_SWATCH_WHITE:
    case IDC_SWATCH_BLACK: {
        const bool white = item.CtlID == IDC_SWATCH_WHITE;
        const bool chosen = white == (m_bw != kBWBlack);
        Fill(dc, area, white ? kWhiteSwatch : kBlackSwatch);
        // The chosen swatch is pressed in and has the focus rectangle.
        if (chosen) {
            Frame(dc, area, kDarkFrame, kLightFrame);
            RECT inner = area;
            InflateRect(&inner, -3, -3);
            DrawFocusRect(dc, &inner);
        } else {
            Frame(dc, area, kLightFrame, kDarkFrame);
        }
        break;
    }
    default:
        return FALSE;
    }
    return TRUE;
}

void CPunchHolePage::Redraw(int id) { InvalidateRect(GetDlgItem(id), nullptr, TRUE); }

void CPunchHolePage::PickColour() {
    CHOOSECOLORA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = GetSafeHwnd();
    choose.rgbResult = static_cast<COLORREF>(m_colour);
    choose.lpCustColors = m_customColours;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    const auto choose_colour = LATE_FUNCTION(kCommonDialogs, ChooseColorA);
    if (!choose_colour || !choose_colour(&choose))
        return;
    m_colour = static_cast<int32_t>(choose.rgbResult);
    m_settings.punchHole.color = m_colour;
    Redraw(IDC_SWATCH_COLOR);
}

void CPunchHolePage::PickGray() {
    CGrayLevelDlg dialog(SliderLevelOf(m_gray), GetSafeHwnd());
    if (dialog.DoModal() != IDOK)
        return;
    m_gray = GrayColour(dialog.Level());
    m_settings.punchHole.gray = m_gray;
    Redraw(IDC_SWATCH_GRAY);
}

void CPunchHolePage::SwapBW() {
    // A click on either swatch swaps the choice.
    m_bw = m_bw != kBWBlack ? kBWBlack : kBWWhite;
    m_settings.punchHole.bw = m_bw;
    Redraw(IDC_SWATCH_WHITE);
    Redraw(IDC_SWATCH_BLACK);
}

CGrayLevelDlg::CGrayLevelDlg(int level, HWND parent) : CDialogBase(IDD_GRAY_LEVEL, parent), m_level(level) {
    OnMessage(WM_HSCROLL, [this](WPARAM, LPARAM) {
        m_level = static_cast<int>(SendMessageA(GetDlgItem(IDC_GRAY_SLIDER), TBM_GETPOS, 0, 0));
        ShowLevel();
        return LRESULT(0);
    });
}

BOOL CGrayLevelDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    HWND slider = GetDlgItem(IDC_GRAY_SLIDER);
    SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 255));
    SendMessageA(slider, TBM_SETPOS, TRUE, m_level);
    ShowLevel();
    return TRUE;
}

void CGrayLevelDlg::OnOK() {
    m_level = static_cast<int>(SendMessageA(GetDlgItem(IDC_GRAY_SLIDER), TBM_GETPOS, 0, 0));
    EndDialog(IDOK);
}

void CGrayLevelDlg::ShowLevel() {
    CString text;
    text.Format("%d", m_level);
    SetDlgItemText(IDC_GRAY_VALUE, text);
}
