// The texts of the product's settings that the user reads (button names,
// template names and descriptions, the tray icon's tooltips, the folder
// dialog's caption), in the language the set-up installs. Value names,
// template kinds and folder names stay as they are in every language.
#pragma once
#include <windows.h>

#include "family/product_layout.h"

struct SettingTexts {
    const char* buttons[product_layout::kButtonCount];     // "Button Text", in the order of kButtons
    const char* templates[product_layout::kTemplateCount]; // "Name", in the order of kTemplates
    const char* description;                               // "Description": the template's name, then this
    const char* browseCaption;
    const char* onlineTooltip;
    const char* offlineTooltip;
};

// The texts of the language; English for a language without its own.
const SettingTexts& SettingTextsFor(LANGID language);
