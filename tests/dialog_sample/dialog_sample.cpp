// A small program on the dialog framework for the end-to-end tests of the
// framework and the UI driver: a modeless main dialog with data transfer,
// a modal dialog, a message box, the folder browser, a PreTranslateMessage
// that keeps the Enter key from closing the dialog, and texts taken from
// "dialog_sample_res.dll" when it lies beside the program.
#include <windows.h>

#include <shlobj.h>

#include "framework/app.h"
#include "framework/browse_dlg.h"
#include "framework/dialog.h"
#include "framework/handles.h"
#include "resource.h"

namespace {
class CNameDlg : public CDialogBase {
public:
    CNameDlg() : CDialogBase(IDD_NAME) {}
    void DoDataExchange(CDataExchange& dx) override { dx.Text(IDC_NEW_NAME, m_name); }
    CString m_name;
};

class CSampleDlg : public CDialogBase {
public:
    CSampleDlg() : CDialogBase(IDD_SAMPLE) {
        OnCommand(IDC_APPLY, [this] { Apply(); });
        OnCommand(IDC_ASK, [this] { Ask(); });
        OnCommand(IDC_RENAME, [this] { Rename(); });
        OnCommand(IDC_BROWSE, [this] { Browse(); });
    }

    BOOL OnInitDialog() override {
        for (const char* format : {"BMP", "JPEG", "TIFF", "PDF"})
            SendMessageA(GetDlgItem(IDC_FORMAT), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(format));
        m_name = "Scan";
        m_format = 2;
        return CDialogBase::OnInitDialog();
    }

    void DoDataExchange(CDataExchange& dx) override {
        dx.Text(IDC_NAME, m_name);
        dx.ComboIndex(IDC_FORMAT, m_format);
        dx.Check(IDC_DUPLEX, m_duplex);
    }

    BOOL PreTranslateMessage(MSG* message) override {
        if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
            SetDlgItemText(IDC_RESULT, "Enter ignored");
            return TRUE;
        }
        return FALSE;
    }

    // The exit code tells the tests what the dialog held when it closed.
    void OnCancel() override {
        UpdateData(TRUE);
        CDialogBase::OnCancel();
        PostQuitMessage(m_duplex ? 3 : 0);
    }

private:
    void Apply() {
        UpdateData(TRUE);
        CString result;
        result.Format("Applied: %s, format %d, duplex %d", m_name.c_str(), m_format, m_duplex);
        SetDlgItemText(IDC_RESULT, result);
    }

    void Ask() {
        int answer = MessageBoxA(GetSafeHwnd(), LoadResString(IDS_QUESTION), "Dialog Sample", MB_YESNO | MB_ICONQUESTION);
        SetDlgItemText(IDC_RESULT, answer == IDYES ? "Answer: Yes" : "Answer: No");
    }

    void Rename() {
        CNameDlg dialog;
        dialog.m_name = m_name;
        if (dialog.DoModal() == IDOK) {
            m_name = dialog.m_name;
            UpdateData(FALSE);
            SetDlgItemText(IDC_RESULT, "Renamed");
        }
    }

    void Browse() {
        char windows[MAX_PATH] = "";
        GetWindowsDirectoryA(windows, MAX_PATH);
        CSHBrowseDlg browser(GetSafeHwnd());
        HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
        if (browser.DoModal(CString(windows) + "\\", LoadResString(IDS_BROWSE_CAPTION), icon,
                            BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT, 0))
            SetDlgItemText(IDC_RESULT, "Folder: " + browser.GetFullPath());
        else
            SetDlgItemText(IDC_RESULT, "Browse cancelled");
    }

    CString m_name;
    int m_format = -1;
    int m_duplex = 0;
};

class CSampleApp : public CApp {
public:
    BOOL InitInstance() override {
        m_resources.reset(LoadLibraryA(GetProgramFolder() + "dialog_sample_res.dll"));
        if (m_resources)
            SetResourceModule(m_resources.get());
        if (!m_dialog.Create())
            return FALSE;
        SetMainWnd(&m_dialog);
        ShowWindow(m_dialog.GetSafeHwnd(), SW_SHOW);
        return TRUE;
    }

private:
    UniqueModule m_resources;
    CSampleDlg m_dialog;
};

CSampleApp theApp;
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    return theApp.Main(instance, commandLine);
}
