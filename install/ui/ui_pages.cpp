#include "ui_pages.h"

#include "framework/dialog.h"
#include "model_dlg.h"

InstallerPages InstallerUiPages() {
    InstallerPages pages;
    pages.chooseModel = ChooseModelInDialog;
    pages.createMainMenu = CreatePlaceholderMenuPage;
    pages.releaseShared = [] {}; // no style table yet
    return pages;
}
