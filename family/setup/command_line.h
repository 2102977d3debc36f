// The set-up's command line:
//   ProductSetup install   [/product NAME] [/folder FOLDER] [/source FOLDER] [/documents FOLDER]
//                          [/applications FOLDER] [/language LANGID] [/autostart]
//   ProductSetup uninstall [/product NAME]
//   ProductSetup list
// Options may also start with "-"; names are matched case-insensitively.
#pragma once
#include <string>
#include <vector>

struct SetupOptions {
    enum class Action { kNone, kInstall, kUninstall, kList, kHelp } action = Action::kNone;
    std::string product = "Oskarin Scanner";
    std::string folder;    // default: <Program Files>\Oskarin\<product>, with a final backslash
    std::string source;    // default: the set-up's own folder
    std::string documents; // default: <common documents>\<product>, with a final backslash
    std::string applications; // stand-ins of other makers' applications to install; empty: none
    unsigned short language = 0; // /language: four hex digits (0407); 0 when absent
    bool autostart = false; // the button manager starts at logon, and now
    std::string error;     // non-empty: the command line is wrong
};

SetupOptions ParseCommandLine(const std::vector<std::string>& args);
// Empty when the name can be a product name (key and folder name), else why not.
std::string CheckProductName(const std::string& name);
extern const char kUsage[];
