#include "quillet/jobs/prefix_confirm_dlg.h"

#include <windows.h>
#include <shlobj.h>

#include "framework/browse_dlg.h"
#include "framework/paths.h"
#include "quillet/common/quillet_messages.h"
#include "quillet/common/resource.h"
#include "quillet/jobs/naming_patterns.h"

namespace {
constexpr int kFolderList = 7000;
constexpr int kBrowseButton = 1024;
constexpr int kPrefixEdit = 1005;
constexpr int kKeepAskingCheck = 1062;
// Folders the list keeps.
constexpr int kMaxFolders = 10;
} // namespace

CPrefixConfirmDlg::CPrefixConfirmDlg(const CString& prefix, const CString& folder, SharedSettings& settings)
    : CDialogBase(IDD_CONFIRM_PREFIX), m_prefix(prefix), m_folder(folder), m_settings(settings) {
    OnCommand(kBrowseButton, [this] { OnBrowse(); });
    OnControl(kPrefixEdit, EN_CHANGE, [this] {
        if (!m_restoring)
            CheckPrefixText();
    });
    OnControl(kFolderList, CBN_SELCHANGE, [this] { OnFolderChosen(); });
}

BOOL CPrefixConfirmDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    HWND window = GetSafeHwnd();
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_settings.appIcon));
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_settings.appIcon));
    CheckItem(kKeepAskingCheck, true);
    m_lastGoodText = m_prefix;
    m_restoring = true;
    SetDlgItemText(kPrefixEdit, m_prefix);
    m_restoring = false;
    MoveFolderToTop(WithFinalBackslash(m_folder));
    return TRUE;
}

void CPrefixConfirmDlg::MoveFolderToTop(const CString& folder) {
    HWND list = GetDlgItem(kFolderList);
    const LRESULT found = SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(folder.c_str()));
    if (found != CB_ERR)
        SendMessageA(list, CB_DELETESTRING, found, 0);
    SendMessageA(list, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    while (SendMessageA(list, CB_GETCOUNT, 0, 0) > kMaxFolders)
        SendMessageA(list, CB_DELETESTRING, kMaxFolders, 0);
    SendMessageA(list, CB_SETCURSEL, 0, 0);
}

CString CPrefixConfirmDlg::SelectedFolder() const {
    HWND list = GetDlgItem(kFolderList);
    char folder[MAX_PATH] = "";
    const LRESULT index = SendMessageA(list, CB_GETCURSEL, 0, 0);
    if (index != CB_ERR && SendMessageA(list, CB_GETLBTEXTLEN, index, 0) < MAX_PATH)
        SendMessageA(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(folder));
    return folder;
}

void CPrefixConfirmDlg::OnBrowse() {
    CSHBrowseDlg browse(GetSafeHwnd());
    if (browse.DoModal(SelectedFolder(), m_settings.browseDialogCaption, m_settings.appIcon, 36, 0) == 0)
        return;
    MoveFolderToTop(WithFinalBackslash(browse.GetFullPath()));
}

bool CPrefixConfirmDlg::CheckPrefixText() {
    const CString text = GetDlgItemText(kPrefixEdit);
    if (!HasIllegalPrefixCharacter(text)) {
        m_lastGoodText = text;
        return true;
    }
    MessageBeep(MB_OK);
    ShowQuilletMessage(m_settings, GetSafeHwnd(), QuilletMessage::kIllegalPrefix, MB_ICONHAND);
    SetFocus(GetSafeHwnd());
    m_restoring = true;
    SetDlgItemText(kPrefixEdit, m_lastGoodText);
    m_restoring = false;
    return false;
}

void CPrefixConfirmDlg::OnFolderChosen() {
    const CString folder = SelectedFolder();
    if (!folder.IsEmpty())
        MoveFolderToTop(folder);
}

void CPrefixConfirmDlg::OnOK() {
    if (!CheckPrefixText())
        return;
    m_prefix = GetDlgItemText(kPrefixEdit);
    m_keepAsking = IsItemChecked(kKeepAskingCheck);
    m_folder = SelectedFolder();
    CDialogBase::OnOK();
}
