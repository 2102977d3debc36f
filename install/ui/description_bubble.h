// The rounded description window of an installation page: its colours and
// corners from the page's "DESCRIPTION WINDOW" text, its shape, and its paint.
#pragma once
#include <windows.h>

#include <string>

class DescriptionBubble {
public:
    // value: text, fill and border colour (three numbers each) and the
    // corners' width and height, separated by commas; missing numbers are 0.
    void ReadColours(const std::string& value);
    // Rounds the window and makes it owner-drawn.
    void Shape(HWND window) const;
    void Paint(const DRAWITEMSTRUCT& item, HFONT font, const std::string& text) const;

private:
    COLORREF m_text = RGB(0, 0, 0);
    COLORREF m_fill = RGB(255, 255, 255);
    COLORREF m_border = RGB(0, 0, 0);
    int m_cornerWidth = 0;
    int m_cornerHeight = 0;
};
