#include "install/ui/ui_pages.h"

#include <memory>

#include "install/controls/skin_shared.h"
#include "install/ui/install_dlg.h"
#include "install/ui/model_dlg.h"

InstallerPages InstallerUiPages() {
    InstallerPages pages;
    pages.chooseModel = ChooseModelInDialog;
    pages.createMainMenu = [](CInstallApp& app) -> std::unique_ptr<CDialogBase> {
        return std::make_unique<CInstallDlg>(app);
    };
    pages.releaseShared = ReleaseSkin;
    return pages;
}
