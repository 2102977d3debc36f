// Asks the user to confirm the folder and prefix of serial-number file names.
#pragma once
#include "family/shared_settings.h"
#include "framework/dialog.h"
#include "framework/string.h"

class CPrefixConfirmDlg : public CDialogBase {
public:
    CPrefixConfirmDlg(const CString& prefix, const CString& folder, SharedSettings& settings);

    const CString& Prefix() const { return m_prefix; }
    bool KeepAsking() const { return m_keepAsking; }
    // The folder selected when the user confirmed, with a final backslash.
    const CString& Folder() const { return m_folder; }

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnBrowse();
    // A folder picked from the list moves to its top.
    void OnFolderChosen();
    void MoveFolderToTop(const CString& folder);
    CString SelectedFolder() const;
    // False (after telling the user) when the prefix text holds an illegal character.
    bool CheckPrefixText();

    CString m_prefix;
    CString m_folder;
    CString m_lastGoodText;
    SharedSettings& m_settings;
    bool m_keepAsking = true;
    bool m_restoring = false;
};
