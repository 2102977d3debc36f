// One icon in the notification area with a list of icons to switch between,
// each with its own tooltip, and the popup menu opened by the right button.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "framework/handles.h"
#include "framework/string.h"

class TrayIcon {
public:
    // Asked before the menu opens (argument 0); 0 keeps it closed.
    using MenuMayOpen = int (*)(int argument, void* userData);

    TrayIcon();
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    void Configure(HWND owner, UINT callbackMessage, HMENU popup, UINT defaultCommand, MenuMayOpen mayOpen,
                   void* userData);

    // Loads the icon file at the default size; its index, -1 when it does not load.
    int AddIcon(const char* file, const char* tooltip);

    // Shows icon INDEX; -1 (the index of a state whose icon did not load)
    // shows none. Showing the icon already shown does nothing unless FORCE,
    // which also puts it back after the notification area was rebuilt.
    void Show(int index, bool force);
    // Takes the icon out of the notification area; the loaded icons stay for
    // a later Show and go with this object.
    void Remove();

    // The callback message; `jobRunning` keeps the menu closed, `connected`
    // lets a double click run the default command. 1 when handled.
    LRESULT OnCallback(WPARAM wParam, LPARAM lParam, bool jobRunning, bool connected);

    int Shown() const { return m_shown; }
    bool IsAdded() const { return m_added; }

private:
    void OpenMenu();

    NOTIFYICONDATAA m_data{};
    std::vector<UniqueIcon> m_icons;
    std::vector<CString> m_tooltips;
    HMENU m_popup = nullptr;
    UINT m_defaultCommand = 0;
    MenuMayOpen m_mayOpen = nullptr;
    void* m_userData = nullptr;
    int m_shown = -1;
    bool m_added = false;
};
