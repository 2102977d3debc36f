// The "Global Settings" dialog: up to four pages in a tab control (blank-page
// removal, edge fill, multi-image output, punch-hole removal), each present
// by its product flag. Values reach the shared record as the pages say; OK
// writes the multi-image and punch-hole settings, Apply of the main dialog
// the others.
#pragma once
#include <windows.h>

#include <array>
#include <memory>

#include "family/shared_settings.h"
#include "framework/dialog.h"
#include "quillet/config/global_settings.h"

class CBlankPagePage;
class CMultiImagePage;
class CPunchHolePage;

struct GlobalSettingsInputs {
    GlobalSettingsPages pages;
    int levelCount = 0;
    int sensitivity = 0;
    int32_t buttonValue = 0;           // the selected button's value: non-zero locks the blank page and makes the rear follow the front
    bool multiImageSupported = false;  // the selected button's plug-in offers multi-image output
    MultiImageRecord plugin{};         // its multi-image record
};

enum GlobalPageKind { kPageBlankPage, kPageEdgeFill, kPageMultiImage, kPagePunchHole, kPageKindCount };

// Which pages the dialog shows, in tab order.
std::array<bool, kPageKindCount> GlobalPagesPresent(const GlobalSettingsInputs& inputs);

class CGlobalSettingsDlg : public CDialogBase {
public:
    CGlobalSettingsDlg(SharedSettings& settings, const GlobalSettingsInputs& inputs, HWND parent);
    ~CGlobalSettingsDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    bool HasBlankPage() const { return m_hadBlankPage; }
    // The sensitivity level chosen (0-based).
    int Sensitivity() const { return m_sensitivity; }

private:
    void AddPage(GlobalPageKind kind, CDialogBase* page);
    void CreateEdgeFillView();
    void OnSelectTab();
    void Close(int result);

    SharedSettings& m_settings;
    GlobalSettingsInputs m_inputs;
    HWND m_tabs = nullptr;
    std::unique_ptr<CBlankPagePage> m_blankPage;
    std::unique_ptr<CDialogBase> m_edgeFillPage;
    std::unique_ptr<CMultiImagePage> m_multiImagePage;
    std::unique_ptr<CPunchHolePage> m_punchHolePage;
    HWND m_edgeFillView = nullptr;
    std::array<CDialogBase*, kPageKindCount> m_pages{};
    std::array<GlobalPageKind, kPageKindCount> m_tabKinds{};
    int m_tabCount = 0;
    bool m_hadBlankPage = false;
    int m_sensitivity = 0;
};
