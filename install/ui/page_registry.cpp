#include "install/ui/page_registry.h"

#include <initializer_list>

void PageRegistry::DestroyPages() {
    for (HWND* page : {&softwarePage, &standardPage, &customPage, &compactPage, &documentsPage}) {
        if (*page && IsWindow(*page))
            DestroyWindow(*page);
        *page = nullptr;
    }
}

void PageRegistry::Notify(DWORD identifier) const {
    if (mainWindow)
        SendMessageA(mainWindow, WM_COMMAND, identifier, 0);
}

HWND& PageRegistry::InstallPage(InstallType type) {
    return type == InstallType::Custom ? customPage : type == InstallType::Compact ? compactPage : standardPage;
}
