// Folder browser: the shell's folder dialog opened at a chosen folder.
#pragma once
#include <windows.h>

#include "framework/string.h"

class CSHBrowseDlg {
public:
    explicit CSHBrowseDlg(HWND owner = nullptr) : m_owner(owner) {}

    // flags are the shell's browse flags; rootFolder a CSIDL number, 0 for the desktop.
    // Answers 0 when the user cancelled, non-zero when a folder was chosen.
    int DoModal(const char* initialFolder, const char* caption, HICON icon, UINT flags, int rootFolder);
    const CString& GetFullPath() const { return m_path; }

private:
    static int CALLBACK OnBrowseEvent(HWND window, UINT message, LPARAM lParam, LPARAM data);

    HWND m_owner;
    CString m_initial;
    HICON m_icon = nullptr;
    CString m_path;
};
