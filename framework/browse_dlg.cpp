#include "framework/browse_dlg.h"

#include <objbase.h>
#include <shlobj.h>

namespace {
// The shell's folder browser needs COM on the calling thread. A program that
// set it up already only counts it up here, and a thread in another model
// keeps its own.
class ComForThisCall {
public:
    ComForThisCall() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComForThisCall() {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }
    ComForThisCall(const ComForThisCall&) = delete;
    ComForThisCall& operator=(const ComForThisCall&) = delete;

private:
    HRESULT m_result;
};
} // namespace

int CALLBACK CSHBrowseDlg::OnBrowseEvent(HWND window, UINT message, LPARAM, LPARAM data) {
    auto* self = reinterpret_cast<CSHBrowseDlg*>(data);
    if (message == BFFM_INITIALIZED) {
        if (!self->m_initial.IsEmpty())
            SendMessageA(window, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(self->m_initial.c_str()));
        if (self->m_icon)
            SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(self->m_icon));
    }
    return 0;
}

int CSHBrowseDlg::DoModal(const char* initialFolder, const char* caption, HICON icon, UINT flags, int rootFolder) {
    m_initial = initialFolder;
    // The shell wants the folder without a final backslash, except for a drive root.
    if (m_initial.GetLength() > 3 && m_initial.Right(1) == "\\")
        m_initial = m_initial.Left(m_initial.GetLength() - 1);
    m_icon = icon;

    const ComForThisCall com;
    LPITEMIDLIST root = nullptr;
    if (rootFolder != 0 && FAILED(SHGetSpecialFolderLocation(m_owner, rootFolder, &root)))
        root = nullptr;

    char display[MAX_PATH] = "";
    BROWSEINFOA info = {};
    info.hwndOwner = m_owner;
    info.pidlRoot = root;
    info.pszDisplayName = display;
    info.lpszTitle = caption;
    info.ulFlags = flags;
    info.lpfn = &CSHBrowseDlg::OnBrowseEvent;
    info.lParam = reinterpret_cast<LPARAM>(this);

    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    if (root)
        CoTaskMemFree(root);
    if (!chosen)
        return 0;
    char path[MAX_PATH] = "";
    BOOL ok = SHGetPathFromIDListA(chosen, path);
    CoTaskMemFree(chosen);
    if (!ok)
        return 0;
    m_path = path;
    return 1;
}
