#include "install/ui/ui_pages.h"

#include <memory>

#include "install/controls/skin_shared.h"
#include "install/ui/main_menu_dlg.h"
#include "install/ui/model_dlg.h"
#include "install/ui/software_dlg.h"
#include "install/ui/standard_dlg.h"

InstallerPages InstallerUiPages() {
    InstallerPages pages;
    pages.chooseModel = ChooseModelInDialog;
    pages.createMainMenu = [](CInstallApp& app) -> std::unique_ptr<CDialogBase> {
        SoftwarePageMakers software;
        software.typePage = [](CInstallApp& a, PageRegistry& registry) -> std::unique_ptr<CDialogBase> {
            return std::make_unique<CSoftwareDlg>(a, registry);
        };
        software.installPage = [](CInstallApp& a, PageRegistry& registry, InstallType type) -> std::unique_ptr<CDialogBase> {
            return std::make_unique<CStandardDlg>(a, registry, type);
        };
        return std::make_unique<CInstallDlg>(app, std::move(software));
    };
    pages.releaseShared = ReleaseSkin;
    return pages;
}
