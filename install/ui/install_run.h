// The set-up of one entry of an installation page, run to its end: the disc
// it is on asked for when that is not the current one, the program started
// through the shell and awaited as its launch digit says (its completion
// message, or its process's end) while the installer's messages go on, and
// its registry mark tested afterwards. The page stays minimised and disabled
// meanwhile.
#pragma once
#include <windows.h>

#include <string>

#include "install/ui/page_registry.h"

class CInstallApp;

class CSetupRun {
public:
    CSetupRun(CInstallApp& app, PageRegistry& registry, HWND page);

    struct Outcome {
        bool installed = false; // the entry's mark is there now
        bool restart = false;   // and its installation line asks for a restart
    };
    // installLine: the entry's installation line as AP.INI has it.
    Outcome Run(const std::string& installLine, bool requireValue);

    // The user has left the installer: nothing more is started.
    bool Leaving() const;

private:
    void Start(const std::string& expanded, const std::string& program, const std::string& parameters);
    void WaitForCompletionMessage();
    void DrainMessages();

    CInstallApp& m_app;
    PageRegistry& m_registry;
    HWND m_page;
};
