#include "install/ui/ui_pages.h"

#include "framework/dialog.h"
#include "install/ui/model_dlg.h"

InstallerPages InstallerUiPages() {
    InstallerPages pages;
    pages.chooseModel = ChooseModelInDialog;
    pages.createMainMenu = CreatePlaceholderMenuPage;
    pages.releaseShared = [] {}; // no style table yet
    return pages;
}
