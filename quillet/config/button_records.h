// The button manager's in-memory picture of its registry store: one entry per
// template read and one per scanner button listed. The main dialog owns both
// lists; a button's plug-in keeps the address of the context inside its
// entry, so entries never move (the lists hold them by pointer).
#pragma once
#include <memory>
#include <vector>

#include "family/utility_plugin.h"
#include "framework/handles.h"
#include "framework/string.h"

struct TemplateEntry {
    int number = 0;      // 1-based position in the template list
    int unavailable = 0; // the plug-in's probe answer; 0 available
    CString keyPath;     // below the manager key
    CString dll;
    CString icon;
    CString disableIcon;
    CString name;
};

struct ButtonEntry {
    int number = 0;         // the button key's number
    int characteristic = 0; // 1: the user may change the template
    int templateNumber = 0; // "Application Type", 1-based
    bool changed = false;
    bool state = false;
    int textEditable = 0;
    bool ownIcon = false;   // the plug-in gave the button an icon of its own
    CString text;
    CString description;
    TemplateEntry* templ = nullptr;
    void** pluginTable = nullptr;
    UniqueModule pluginModule;
    UtilityContext context{};
    HICON icon = nullptr;   // what the list shows
    UniqueIcon ownedIcon;   // the icon this entry destroys: the plug-in's own, or "left.ico" / "RIGHT.ico"
};

using TemplateList = std::vector<std::unique_ptr<TemplateEntry>>;
using ButtonList = std::vector<std::unique_ptr<ButtonEntry>>;
