#include "install/ui/description_bubble.h"

#include <cstdlib>

#include "framework/handles.h"

void DescriptionBubble::ReadColours(const std::string& value) {
    int numbers[11] = {};
    size_t start = 0;
    for (int i = 0; i < 11 && start <= value.size(); ++i) {
        numbers[i] = atoi(value.c_str() + start);
        const size_t comma = value.find(',', start);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    auto colour = [](const int* c) { return RGB(c[0] & 0xff, c[1] & 0xff, c[2] & 0xff); };
    m_text = colour(numbers);
    m_fill = colour(numbers + 3);
    m_border = colour(numbers + 6);
    m_cornerWidth = numbers[9];
    m_cornerHeight = numbers[10];
}

void DescriptionBubble::Shape(HWND window) const {
    if (!window)
        return;
    RECT client;
    GetClientRect(window, &client);
    SetWindowRgn(window, CreateRoundRectRgn(0, 0, client.right, client.bottom, m_cornerWidth, m_cornerHeight),
                 FALSE); // the window owns the region from here on
    SetWindowLongA(window, GWL_STYLE, (GetWindowLongA(window, GWL_STYLE) & ~SS_TYPEMASK) | SS_OWNERDRAW);
}

void DescriptionBubble::Paint(const DRAWITEMSTRUCT& item, HFONT font, const std::string& text) const {
    HDC dc = item.hDC;
    RECT client;
    GetClientRect(item.hwndItem, &client);
    const int cw = m_cornerWidth, ch = m_cornerHeight;
    UniqueGdiObject region(CreateRoundRectRgn(0, 0, client.right, client.bottom, cw, ch));
    UniqueGdiObject fill(CreateSolidBrush(m_fill));
    FillRgn(dc, static_cast<HRGN>(region.get()), static_cast<HBRUSH>(fill.get()));
    UniqueGdiObject pen(CreatePen(PS_SOLID, 2, m_border));
    {
        ScopedSelectObject selectPen(dc, pen.get());
        ScopedSelectObject selectBrush(dc, GetStockObject(NULL_BRUSH));
        RoundRect(dc, client.left + 1, client.top + 1, client.right - 1, client.bottom - 1, cw, ch);
    }
    RECT area = client;
    OffsetRect(&area, cw / 4, ch / 4);
    area.right -= cw / 2;
    area.bottom -= ch / 2;
    InflateRect(&area, -3, -3);
    ScopedSelectObject selectFont(dc, font);
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = SetTextColor(dc, m_text);
    DrawTextA(dc, text.c_str(), -1, &area, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    SetTextColor(dc, colour);
    SetBkMode(dc, mode);
}
