// IStatic: a transparent text label of a skinned page, which can also be a
// clickable link or show a picture.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "install/controls/hdib.h"
#include "install/controls/style_table.h"
#include "install/controls/subclassed_control.h"

class IStatic : public SubclassedControl {
public:
    enum Kind { kText = 0, kLink = 1, kPicture = 2 };
    static constexpr size_t kTextChars = 519;

    // The hand cursor is the model folder's "Hand.cur".
    explicit IStatic(const std::string& modelFolder);
    ~IStatic() override = default;

    // The label's text (cut to its 519 characters); the window text is the page's to set.
    void SetText(const std::string& text);
    const std::string& Text() const { return m_text; }
    // Sets the text and the window text alike.
    void Display(const std::string& text);

    int m_kind = kText;
    int m_state = 0; // 1 while the pointer is over a link
    HDib m_picture;
    StyleBlock m_styles = {};
    HCURSOR m_handCursor = nullptr;
    HCURSOR m_arrowCursor = nullptr;
    std::function<void(DWORD)> m_linkCallback;
    DWORD m_linkData = 0;

protected:
    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnAttached() override;
    void Paint(HDC dc) override;
    bool ShowsPointer() const override { return m_state != 0; }

private:
    void OnMouseMove();

    std::string m_text;
};
