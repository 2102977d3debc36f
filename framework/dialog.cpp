#include "framework/dialog.h"

#include <cstdlib>

#include "framework/app.h"

namespace {
// Modal dialogs run the platform's own loop; a message filter hook gives
// the innermost one its PreTranslateMessage.
thread_local std::vector<CDialogBase*> t_modalStack;
thread_local HHOOK t_filterHook = nullptr;
} // namespace

void CDataExchange::Text(int id, CString& value) {
    if (m_save)
        value = m_dialog.GetDlgItemText(id);
    else
        m_dialog.SetDlgItemText(id, value);
}

void CDataExchange::Int(int id, int& value) {
    if (m_save) {
        value = atoi(m_dialog.GetDlgItemText(id));
    } else {
        CString text;
        text.Format("%d", value);
        m_dialog.SetDlgItemText(id, text);
    }
}

void CDataExchange::Check(int id, int& value) {
    HWND control = m_dialog.GetDlgItem(id);
    if (m_save)
        value = static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0));
    else
        SendMessageA(control, BM_SETCHECK, value, 0);
}

void CDataExchange::ComboIndex(int id, int& value) {
    HWND control = m_dialog.GetDlgItem(id);
    if (m_save)
        value = static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0));
    else
        SendMessageA(control, CB_SETCURSEL, value, 0);
}

void CDataExchange::Radio(int firstId, int& value) {
    HWND dialog = m_dialog.GetSafeHwnd();
    HWND control = m_dialog.GetDlgItem(firstId);
    if (m_save)
        value = -1;
    for (int index = 0; control; ++index) {
        if (m_save && SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED)
            value = index;
        if (!m_save)
            SendMessageA(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        control = GetNextDlgGroupItem(dialog, control, FALSE);
        if (control == m_dialog.GetDlgItem(firstId) || (GetWindowLongA(control, GWL_STYLE) & WS_GROUP))
            break;
    }
}

CDialogBase::CDialogBase(UINT templateId, HWND parent) : m_templateId(templateId), m_parent(parent) {}

CDialogBase::~CDialogBase() {
    if (m_hWnd && !m_modal) {
        HWND window = m_hWnd;
        m_hWnd = nullptr;
        SetWindowLongPtrA(window, DWLP_USER, 0);
        DestroyWindow(window);
        if (CApp::Get())
            CApp::Get()->RemoveModeless(this);
    }
}

LRESULT CALLBACK CDialogBase::MessageFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && !t_modalStack.empty()) {
        if (t_modalStack.back()->PreTranslateMessage(reinterpret_cast<MSG*>(lParam)))
            return 1;
    }
    return CallNextHookEx(t_filterHook, code, wParam, lParam);
}

INT_PTR CDialogBase::DoModal() {
    m_modal = true;
    HINSTANCE module = CApp::Get() ? CApp::Get()->GetResourceModule() : GetModuleHandleA(nullptr);
    if (t_modalStack.empty())
        t_filterHook = SetWindowsHookExA(WH_MSGFILTER, &CDialogBase::MessageFilter, nullptr, GetCurrentThreadId());
    t_modalStack.push_back(this);
    INT_PTR result = DialogBoxParamA(module, MAKEINTRESOURCEA(m_templateId), m_parent, &CDialogBase::DialogProc,
                                     reinterpret_cast<LPARAM>(this));
    t_modalStack.pop_back();
    if (t_modalStack.empty() && t_filterHook) {
        UnhookWindowsHookEx(t_filterHook);
        t_filterHook = nullptr;
    }
    return result;
}

BOOL CDialogBase::Create(HWND parent) {
    m_modal = false;
    if (parent)
        m_parent = parent;
    HINSTANCE module = CApp::Get() ? CApp::Get()->GetResourceModule() : GetModuleHandleA(nullptr);
    HWND window = CreateDialogParamA(module, MAKEINTRESOURCEA(m_templateId), m_parent, &CDialogBase::DialogProc,
                                     reinterpret_cast<LPARAM>(this));
    if (!window)
        return FALSE;
    if (CApp::Get())
        CApp::Get()->AddModeless(this);
    return TRUE;
}

void CDialogBase::EndDialog(int result) {
    if (!m_hWnd)
        return;
    if (m_modal)
        ::EndDialog(m_hWnd, result);
    else
        DestroyWindow(m_hWnd);
}

BOOL CDialogBase::UpdateData(BOOL save) {
    if (!m_hWnd)
        return FALSE;
    CDataExchange exchange(*this, save != FALSE);
    DoDataExchange(exchange);
    return TRUE;
}

void CDialogBase::CheckItem(int id, bool checked) const {
    SendMessageA(GetDlgItem(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CDialogBase::IsItemChecked(int id) const {
    return SendMessageA(GetDlgItem(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

LPARAM CDialogBase::ComboItemData(int id, int index, LPARAM fallback) const {
    HWND combo = GetDlgItem(id);
    if (!combo || index < 0 || index >= static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0)))
        return fallback;
    return static_cast<LPARAM>(SendMessageA(combo, CB_GETITEMDATA, index, 0));
}

LPARAM CDialogBase::SelectedComboItemData(int id, LPARAM fallback) const {
    return ComboItemData(id, static_cast<int>(SendMessageA(GetDlgItem(id), CB_GETCURSEL, 0, 0)), fallback);
}

int CDialogBase::AddComboItem(int id, const char* text, LPARAM data) const {
    HWND combo = GetDlgItem(id);
    const auto item = static_cast<int>(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    if (item < 0)
        return -1;
    SendMessageA(combo, CB_SETITEMDATA, item, data);
    return item;
}

bool CDialogBase::SelectComboItemByData(int id, LPARAM data) const {
    HWND combo = GetDlgItem(id);
    const auto count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int item = 0; item < count; ++item) {
        if (static_cast<LPARAM>(SendMessageA(combo, CB_GETITEMDATA, item, 0)) == data) {
            SendMessageA(combo, CB_SETCURSEL, item, 0);
            return true;
        }
    }
    return false;
}

CString CDialogBase::GetDlgItemText(int id) const {
    HWND control = GetDlgItem(id);
    int length = control ? GetWindowTextLengthA(control) : 0;
    CString text;
    if (length > 0) {
        GetWindowTextA(control, text.GetBuffer(length), length + 1);
        text.ReleaseBuffer();
    }
    return text;
}

BOOL CDialogBase::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialogBase::OnOK() {
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialogBase::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialogBase::PreTranslateMessage(MSG*) { return FALSE; }

void CDialogBase::OnMessage(UINT message, Handler handler) {
    m_entries.push_back({message, 0, 0, 0, std::move(handler)});
}

void CDialogBase::OnCommand(UINT id, CommandHandler handler) {
    m_entries.push_back({WM_COMMAND, id, id, 0, [handler](WPARAM, LPARAM) {
                             handler();
                             return LRESULT(0);
                         }});
}

void CDialogBase::OnCommandRange(UINT first, UINT last, std::function<void(UINT)> handler) {
    m_entries.push_back({WM_COMMAND, first, last, 0, [handler](WPARAM wParam, LPARAM) {
                             handler(LOWORD(wParam));
                             return LRESULT(0);
                         }});
}

void CDialogBase::OnControl(UINT id, UINT code, CommandHandler handler) {
    Entry entry{WM_COMMAND, id, id, code, [handler](WPARAM, LPARAM) {
                    handler();
                    return LRESULT(0);
                }};
    entry.notification = true;
    m_entries.push_back(std::move(entry));
}

void CDialogBase::OnNotify(UINT id, UINT code, Handler handler) {
    m_entries.push_back({WM_NOTIFY, id, id, code, std::move(handler)});
}

bool CDialogBase::WindowProc(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

bool CDialogBase::FindHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        if (entry->message != message)
            continue;
        if (message == WM_COMMAND) {
            UINT id = LOWORD(wParam);
            if (id < entry->first || id > entry->last)
                continue;
            // A command comes from a menu, an accelerator or a click; every other
            // notification of a control goes to the handler for its code only.
            UINT code = HIWORD(wParam);
            if (entry->notification ? (!lParam || code != entry->code) : (lParam && code != BN_CLICKED))
                continue;
        } else if (message == WM_NOTIFY) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->idFrom != entry->first || header->code != entry->code)
                continue;
        }
        result = entry->handler(wParam, lParam);
        return true;
    }
    return false;
}

INT_PTR CDialogBase::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (WindowProc(message, wParam, lParam, result) || FindHandler(message, wParam, lParam, result)) {
        if (message == WM_CTLCOLORDLG || message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN ||
            message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX)
            return result;
        SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
            OnOK();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED) {
            OnCancel();
            return TRUE;
        }
        break;
    }
    return FALSE;
}

INT_PTR CALLBACK CDialogBase::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialogBase* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<CDialogBase*>(lParam);
        self->m_hWnd = window;
        SetWindowLongPtrA(window, DWLP_USER, lParam);
    } else {
        self = reinterpret_cast<CDialogBase*>(GetWindowLongPtrA(window, DWLP_USER));
    }
    if (!self)
        return FALSE;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, DWLP_USER, 0);
        self->m_hWnd = nullptr;
        if (!self->m_modal && CApp::Get())
            CApp::Get()->RemoveModeless(self);
        self->PostNcDestroy();
        return FALSE;
    }
    return self->Dispatch(message, wParam, lParam);
}
