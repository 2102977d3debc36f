// IButton: a bitmap button with three faces (normal, pressed, hover), sounds,
// a hand cursor and a styled caption; also a check or toggle item of a list.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "install/controls/hdib.h"
#include "install/controls/style_table.h"
#include "install/controls/subclassed_control.h"

struct InstallerState;

class IButton : public SubclassedControl {
public:
    enum Kind { kImage = 0, kCheck = 2, kToggle = 3 };
    enum State { kNormal = 0, kPressed = 1, kHover = 2 };
    static constexpr size_t kCaptionChars = 259;

    explicit IButton(InstallerState& installer);
    ~IButton() override = default;

    // The three faces and the four check pictures of the kind, each from the
    // image folder or else the default language's folder; a picture that is
    // in neither is left out silently.
    bool LoadImages();

    // The caption drawn on the button (cut to its 259 characters).
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return m_caption; }

    HDib m_faces[3];
    HDib m_checks[4];
    StyleBlock m_styles = {};
    int m_kind = kImage;
    int m_state = kNormal;
    HCURSOR m_hoverCursor = nullptr;
    HCURSOR m_handCursor = nullptr;
    HCURSOR m_arrowCursor = nullptr;
    DWORD m_hoverArgument = 0;
    int m_checkIndex = 0;
    int m_ownerValue = 0;
    std::string m_ownerText;
    std::string m_imageFolder; // with its final backslash
    std::string m_faceNames[3];
    std::string m_clickSound, m_overSound, m_leaveSound;
    std::function<void()> m_clickCallback;
    std::function<void(DWORD)> m_hoverCallback;

protected:
    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnAttached() override;
    void Paint(HDC dc) override;
    bool ShowsPointer() const override { return m_state != kNormal; }

private:
    void OnMouseMove();
    // The thread's leave tracking is still on this control.
    bool TracksLeave() const;
    void OnMouseLeave();
    void RefreshInParent();
    std::string DefaultFolder() const;

    InstallerState& m_installer;
    std::string m_caption;
};

// Whether the left mouse button is down now.
bool LeftButtonDown();
