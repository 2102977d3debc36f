#include "family/setup/command_line.h"

#include <cctype>
#include <cstring>

namespace {
// Four hexadecimal digits, not all zero; 0 otherwise.
unsigned short ParseLanguage(const std::string& text) {
    if (text.size() != 4)
        return 0;
    unsigned value = 0;
    for (unsigned char c : text) {
        if (!std::isxdigit(c))
            return 0;
        value = value * 16 + static_cast<unsigned>(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    return static_cast<unsigned short>(value);
}
} // namespace

const char kUsage[] =
    "usage: ProductSetup install   [/product NAME] [/folder FOLDER] [/source FOLDER] [/documents FOLDER]\n"
    "                              [/applications FOLDER] [/language LANGID] [/autostart]\n"
    "       ProductSetup uninstall [/product NAME]\n"
    "       ProductSetup list\n"
    "Installs a scanner product: its programs into the program folder (default\n"
    "<Program Files>\\Oskarin\\NAME), the shared libraries into <Common Files>\\Oskarin Corp,\n"
    "and its settings into HKLM \"Software\\Oskarin Corp\\Scanners\\NAME\". The default product\n"
    "is \"Oskarin Scanner\". Exit codes: 0 done, 1 wrong command line, 2 refused (the folder\n"
    "belongs to another product, or the product lives in another folder), 3 failed,\n"
    "4 not installed. /applications installs the stand-ins of other makers' OCR, card and\n"
    "capture applications from FOLDER, so that the button manager finds them.\n"
    "/language installs the programs' texts and help in that language (four hexadecimal\n"
    "digits, as 0407 for German) and records it for the messages; without it the user's\n"
    "language is installed. /autostart registers the button manager to start at logon\n"
    "and starts it.\n";

SetupOptions ParseCommandLine(const std::vector<std::string>& args) {
    SetupOptions options;
    if (args.empty()) {
        options.error = "no action given";
        return options;
    }
    const std::string& action = args[0];
    if (_stricmp(action.c_str(), "install") == 0)
        options.action = SetupOptions::Action::kInstall;
    else if (_stricmp(action.c_str(), "uninstall") == 0)
        options.action = SetupOptions::Action::kUninstall;
    else if (_stricmp(action.c_str(), "list") == 0)
        options.action = SetupOptions::Action::kList;
    else if (action == "/?" || action == "-h" || _stricmp(action.c_str(), "--help") == 0 ||
             _stricmp(action.c_str(), "help") == 0)
        options.action = SetupOptions::Action::kHelp;
    else {
        options.error = "unknown action \"" + action + "\"";
        return options;
    }
    std::string language;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg.size() > 1 && (arg[0] == '/' || arg[0] == '-') ? arg.substr(arg[1] == '-' ? 2 : 1) : "";
        if (_stricmp(name.c_str(), "autostart") == 0 && options.action == SetupOptions::Action::kInstall) {
            options.autostart = true; // a switch: no value follows
            continue;
        }
        std::string* target = nullptr;
        if (_stricmp(name.c_str(), "product") == 0)
            target = &options.product;
        else if (_stricmp(name.c_str(), "folder") == 0 && options.action == SetupOptions::Action::kInstall)
            target = &options.folder;
        else if (_stricmp(name.c_str(), "source") == 0 && options.action == SetupOptions::Action::kInstall)
            target = &options.source;
        else if (_stricmp(name.c_str(), "documents") == 0 && options.action == SetupOptions::Action::kInstall)
            target = &options.documents;
        else if (_stricmp(name.c_str(), "applications") == 0 && options.action == SetupOptions::Action::kInstall)
            target = &options.applications;
        else if (_stricmp(name.c_str(), "language") == 0 && options.action == SetupOptions::Action::kInstall)
            target = &language;
        if (!target) {
            options.error = "unknown option \"" + arg + "\"";
            return options;
        }
        if (i + 1 >= args.size()) {
            options.error = "option \"" + arg + "\" needs a value";
            return options;
        }
        *target = args[++i];
        if (target == &language && !(options.language = ParseLanguage(language))) {
            options.error = "the language \"" + language + "\" is not four hexadecimal digits such as 0407";
            return options;
        }
    }
    for (std::string* folder : {&options.folder, &options.source, &options.documents, &options.applications}) {
        if (folder->size() > 200) {
            options.error = "folder longer than 200 characters: " + folder->substr(0, 40) + "...";
            return options;
        }
        if (!folder->empty() && folder->back() != '\\')
            *folder += '\\';
    }
    std::string why = CheckProductName(options.product);
    if (!why.empty())
        options.error = why;
    return options;
}

std::string CheckProductName(const std::string& name) {
    if (name.empty())
        return "the product name is empty";
    if (name.size() > 60)
        return "the product name is longer than 60 characters";
    if (name.find_first_of("\\/:*?\"<>|") != std::string::npos)
        return "the product name holds one of \\ / : * ? \" < > |";
    if (name.front() == ' ' || name.back() == ' ' || name.back() == '.')
        return "the product name starts or ends with a space or ends with a dot";
    for (unsigned char c : name)
        if (c < 32)
            return "the product name holds a control character";
    return std::string();
}
