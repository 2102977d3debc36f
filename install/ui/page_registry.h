// The pages of the installer that hide and show each other: their windows
// while they exist, the installation type whose page is visible, and the
// main menu window the pages send their notifications and Exit to.
#pragma once
#include <windows.h>

#include "install/ui/install_type.h"

struct PageRegistry {
    HWND mainWindow = nullptr;
    HWND softwarePage = nullptr; // the installation-type page
    HWND standardPage = nullptr;
    HWND customPage = nullptr;
    HWND compactPage = nullptr;
    HWND documentsPage = nullptr;
    InstallType installType = InstallType::None;
    // An installation run waits for a set-up's completion message while this is set.
    bool waitingForCompletion = false;
    // The set-ups' completion message "BrevantInstallation", registered by the
    // main menu page when it is made.
    UINT completionMessage = 0;

    // The installation page of a type.
    HWND& InstallPage(InstallType type);

    // Destroys every page window other than the main menu and forgets them.
    void DestroyPages();
    // The notification routine: a command with the identifier to the main menu.
    void Notify(DWORD identifier) const;
};
