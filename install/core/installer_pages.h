// The seam between the installer core and the pages above it. The core asks
// for its windows through these slots and names no page; the program's shell
// fills them with the pages of install/ui. An empty slot shows nothing: no
// model choice (the installer ends there) and no main menu (the start-up ends
// after the model is fixed).
#pragma once
#include <functional>
#include <memory>

class CDialogBase;
class CInstallApp;

struct InstallerPages {
    // The model choice among two or more found models: sets the selected
    // model of the installer state; true to go on with it.
    std::function<bool(CInstallApp&)> chooseModel;
    // A new, not yet created main menu page.
    std::function<std::unique_ptr<CDialogBase>(CInstallApp&)> createMainMenu;
    // Frees what the pages share (the style table) when the installer ends.
    std::function<void()> releaseShared;
};
