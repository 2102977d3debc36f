// Dialog base: modal and modeless dialogs from resource templates, a message
// dispatch table, control data transfer and the overridable handlers.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "framework/string.h"

class CDialogBase;

// Moves values between controls and members in one direction at a time.
class CDataExchange {
public:
    CDataExchange(CDialogBase& dialog, bool save) : m_dialog(dialog), m_save(save) {}

    void Text(int id, CString& value);
    void Int(int id, int& value);
    void Check(int id, int& value);
    // The 0-based index of a combo box's selection, -1 for none.
    void ComboIndex(int id, int& value);
    // The 0-based index of the checked button in a group starting at firstId.
    void Radio(int firstId, int& value);

private:
    CDialogBase& m_dialog;
    bool m_save;
};

class CDialogBase {
public:
    using Handler = std::function<LRESULT(WPARAM, LPARAM)>;
    using CommandHandler = std::function<void()>;

    explicit CDialogBase(UINT templateId, HWND parent = nullptr);
    virtual ~CDialogBase();
    CDialogBase(const CDialogBase&) = delete;
    CDialogBase& operator=(const CDialogBase&) = delete;

    INT_PTR DoModal();
    BOOL Create(HWND parent = nullptr);
    void EndDialog(int result);

    HWND GetSafeHwnd() const { return m_hWnd; }
    UINT GetTemplateId() const { return m_templateId; }

    BOOL UpdateData(BOOL save = TRUE);
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    CString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const char* text) { ::SetDlgItemTextA(m_hWnd, id, text); }

    // Small item helpers, so that pages do not hand-roll control messages.
    void EnableItem(int id, bool enable) const { ::EnableWindow(GetDlgItem(id), enable ? TRUE : FALSE); }
    void ShowItem(int id, bool show) const { ::ShowWindow(GetDlgItem(id), show ? SW_SHOW : SW_HIDE); }
    void CheckItem(int id, bool checked) const;
    bool IsItemChecked(int id) const;
    // A combo box item's data word; fallback when the index is out of range.
    LPARAM ComboItemData(int id, int index, LPARAM fallback = -1) const;
    // The selected item's data word; fallback when nothing is selected.
    LPARAM SelectedComboItemData(int id, LPARAM fallback = -1) const;
    // Adds a text with its data word; the new item's index, or -1.
    int AddComboItem(int id, const char* text, LPARAM data) const;
    // Selects the first item whose data word is data; false when there is none.
    bool SelectComboItemByData(int id, LPARAM data) const;

    // Overridable handlers.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void PostNcDestroy() {}
    virtual BOOL PreTranslateMessage(MSG* message);
    virtual void DoDataExchange(CDataExchange&) {}

protected:
    // The dispatch table: later entries for the same message win.
    void OnMessage(UINT message, Handler handler);
    void OnCommand(UINT id, CommandHandler handler);
    void OnCommandRange(UINT first, UINT last, std::function<void(UINT)> handler);
    // A control's notification by WM_COMMAND other than a click (CBN_SELCHANGE, EN_CHANGE, ...).
    void OnControl(UINT id, UINT code, CommandHandler handler);
    void OnNotify(UINT id, UINT code, Handler handler);
    // Called for every message before the table; return true with a result to stop there.
    virtual bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    struct Entry {
        UINT message;
        UINT first;
        UINT last;
        UINT code;
        Handler handler;
        // WM_COMMAND only: matches a control's notification `code` instead of a command.
        bool notification = false;
    };
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MessageFilter(int code, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    bool FindHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    UINT m_templateId;
    HWND m_parent;
    HWND m_hWnd = nullptr;
    bool m_modal = false;
    std::vector<Entry> m_entries;
};
