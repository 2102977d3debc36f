/*
 * Keeps the controls of a child window in step with a button's settings key. Reload copies the key
 * into the controls with m_filling set, so the change messages it causes are dropped. A user's
 * edit reaches Proc as WM_COMMAND, and OnCommand writes it through button_settings and lets
 * NotifyChanged tell the dialog. Browse only sets the folder edit, which then takes the same path.
 * The views of one module share a window class, so Unregister belongs after the last window is
 * destroyed.
 */
#include "family/plugins/settings_view.h"

#include <shlobj.h>

#include <string_view>

#include "family/plugins/button_settings.h"
#include "family/plugins/settings_view_ids.h"
#include "family/plugins/this_module.h"
#include "family/scrambled_text.h"
#include "family/shared_settings.h"
#include "family/utility_plugin.h"
#include "framework/browse_dlg.h"
#include "framework/handles.h"
#include "framework/registry_values.h"

namespace {

using namespace settings_view_ids;

std::string ControlText(HWND window, int id) {
    char text[MAX_PATH] = "";
    GetDlgItemTextA(window, id, text, sizeof text);
    return text;
}

} // namespace

SettingsView::SettingsView(HWND dialog, const RECT& area, HKEY settingsKey,
                           const SharedSettings& settings)
    : m_dialog(dialog), m_settingsKey(settingsKey), m_settings(settings) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = ThisModule();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A window class takes a system colour in place of a brush as the colour's index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kSettingsViewClass;
    WNDCLASSA known{};
    // A second view in the same module finds the class already registered and goes straight to
    // creating its window.
    if (!GetClassInfoA(ThisModule(), kSettingsViewClass, &known))
        RegisterClassA(&wc);
    m_window =
        CreateWindowExA(WS_EX_CONTROLPARENT, kSettingsViewClass, "", WS_CHILD | WS_CLIPCHILDREN,
                        area.left, area.top, area.right - area.left, area.bottom - area.top, dialog,
                        nullptr, ThisModule(), this);
    // On failure m_window stays null: IsMade answers false, and Show and Reload do nothing.
    if (!m_window)
        return;
    MakeControls();
    Reload();
}

SettingsView::~SettingsView() {
    // The dialog may have gone first and taken its child windows with it.
    if (m_window && IsWindow(m_window)) {
        // Messages sent while the window is being destroyed must no longer find this
        // half-destroyed object, so Proc then sees a null view and falls back to the default
        // handling.
        SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

// Windows refuses this while a window of the class exists. It also does not drop a DLL's classes
// on unload, so a class left behind would point at a Proc that is gone.
void SettingsView::Unregister() {
    UnregisterClassA(kSettingsViewClass, ThisModule());
}

void SettingsView::Show(bool show) {
    if (m_window)
        ShowWindow(m_window, show ? SW_SHOW : SW_HIDE);
}

LRESULT CALLBACK SettingsView::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The creation parameter is the view itself. Storing it this early lets later messages find
    // it; those that come sooner get a null view.
    if (message == WM_NCCREATE)
        SetWindowLongPtrA(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* view = reinterpret_cast<SettingsView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // m_window is null until CreateWindowExA has returned to the constructor, so no command is
    // handled before that.
    if (message == WM_COMMAND && view && view->m_window) {
        view->OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void SettingsView::MakeControls() {
    auto control = [this](const char* cls, int id, DWORD style, int x, int y, int w, int h,
                          const char* text) {
        HWND made = CreateWindowExA(std::string_view(cls) == "EDIT" ? WS_EX_CLIENTEDGE : 0, cls,
                                    text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, m_window,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(),
                                    nullptr);
        SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     FALSE);
    };
    control("STATIC", -1, SS_LEFT, 4, 8, 96, 16, "Target folder");
    control("EDIT", kFolder, ES_AUTOHSCROLL | WS_TABSTOP, 100, 4, 200, 22, "");
    control("BUTTON", kBrowse, BS_PUSHBUTTON | WS_TABSTOP, 306, 4, 70, 22, "Browse...");
    control("STATIC", -1, SS_LEFT, 4, 38, 96, 16, "File format");
    // For a drop-down list the height of 200 includes the opened list, not just the closed box.
    control("COMBOBOX", kFormat, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 100, 34, 276, 200, "");
    control("STATIC", -1, SS_LEFT, 4, 68, 96, 16, "File name prefix");
    control("EDIT", kPrefix, ES_AUTOHSCROLL | WS_TABSTOP, 100, 64, 200, 22, "");
    // The password edit exists only if the key had a session when the view was made; Reload tests
    // for the control, not for the session.
    if (button_settings::HasSession(m_settingsKey)) {
        control("STATIC", -1, SS_LEFT, 4, 98, 96, 16, "FTP password");
        control("EDIT", kPassword, ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP, 100, 94, 200, 22, "");
        // No more than the job file export carries.
        SendDlgItemMessageA(m_window, kPassword, EM_LIMITTEXT, scrambled_text::kMaxChars, 0);
    }
    FillFormats();
}

// The entries "1", "2", ... of the manager key's "File Format" ("code,description"),
// shown by their descriptions; the 0-based position is the entry number - 1.
void SettingsView::FillFormats() {
    UniqueKey formats;
    if (!m_settings.managerKey || RegOpenKeyExA(m_settings.managerKey, "File Format", 0, KEY_READ,
                                                formats.put()) != ERROR_SUCCESS)
        return;
    // The first missing or empty number ends the list: with "1", "2" and "4" present, only two
    // entries are shown.
    for (int entry = 1;; ++entry) {
        CString text;
        if (!ReadRegText(formats.get(), std::to_string(entry).c_str(), text) || text.IsEmpty())
            break;
        const char* comma = strchr(text.c_str(), ',');
        SendDlgItemMessageA(m_window, kFormat, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(comma ? comma + 1 : text.c_str()));
    }
}

void SettingsView::Reload() {
    if (!m_window)
        return;
    // Setting an edit's text sends EN_CHANGE before the call returns. Without the flag, showing
    // the values would write them back and announce edits nobody made.
    m_filling = true;
    SetDlgItemTextA(m_window, kFolder, button_settings::Folder(m_settingsKey).c_str());
    SetDlgItemTextA(m_window, kPrefix, button_settings::Prefix(m_settingsKey).c_str());
    if (GetDlgItem(m_window, kPassword))
        SetDlgItemTextA(m_window, kPassword, button_settings::Password(m_settingsKey).c_str());
    // Format 3 selects position 2. A number outside the list leaves the box with no selection.
    SendDlgItemMessageA(m_window, kFormat, CB_SETCURSEL, button_settings::Format(m_settingsKey) - 1,
                        0);
    m_filling = false;
}

void SettingsView::OnCommand(int id, int code) {
    if (m_filling)
        return;
    if (id == kBrowse && code == BN_CLICKED) {
        Browse();
    } else if (id == kFolder && code == EN_CHANGE) {
        button_settings::SetFolder(m_settingsKey, ControlText(m_window, kFolder));
        NotifyChanged();
    } else if (id == kPrefix && code == EN_CHANGE) {
        button_settings::SetPrefix(m_settingsKey, ControlText(m_window, kPrefix));
        NotifyChanged();
    } else if (id == kPassword && code == EN_CHANGE) {
        button_settings::SetPassword(m_settingsKey, ControlText(m_window, kPassword));
        NotifyChanged();
    } else if (id == kFormat && code == CBN_SELCHANGE) {
        // The position is 0-based and the stored format 1-based, so position 1 is written as 2.
        // With nothing selected, nothing is written.
        const LRESULT chosen = SendDlgItemMessageA(m_window, kFormat, CB_GETCURSEL, 0, 0);
        if (chosen != CB_ERR) {
            button_settings::SetFormat(m_settingsKey, static_cast<int>(chosen) + 1);
            NotifyChanged();
        }
    }
}

void SettingsView::Browse() {
    CSHBrowseDlg browse(m_dialog);
    const std::string folder = ControlText(m_window, kFolder);
    if (browse.DoModal(folder.c_str(), m_settings.browseDialogCaption.c_str(), m_settings.appIcon,
                       BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE, 0))
        SetDlgItemTextA(m_window, kFolder,
                        browse.GetFullPath().c_str()); // the edit's change writes it
}

void SettingsView::NotifyChanged() const {
    // Windows gives the same number to everyone who registers this name, so the dialog recognises
    // the message without sharing a constant.
    static const UINT message = RegisterWindowMessageA(kApplyNotificationName);
    if (m_dialog)
        SendMessageA(m_dialog, message, kApplyNotifySettings, 1);
}
