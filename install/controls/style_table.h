// Text styles of the skinned pages: blocks of four fonts with colours, the
// table of numbered blocks built from Model.ini [COLOR], and the style
// prefix ("$" number "," caption) that picks a block for a control.
#pragma once
#include <windows.h>

#include <map>
#include <string>

class IniTable;

struct StyleEntry {
    LOGFONTA font;
    COLORREF colour; // red in the low byte
};

// By control: 0 normal; 1 pressed (button) or hover (link); 2 hover
// (button); 3 the colour of a greyed item.
struct StyleBlock {
    StyleEntry entries[4];
};
static_assert(sizeof(LOGFONTA) == 60, "the platform's logical font record");
static_assert(sizeof(StyleBlock) == 4 * 64, "four fonts with their colours");

using StyleTable = std::map<int, StyleBlock>;

// Four copies of the font, black.
StyleBlock DefaultStyleBlock(const LOGFONTA& font);

// Style 0 is the default block; [COLOR]'s k-th entry in the table's key
// order becomes style k. Each entry is sixteen numbers, one group of flags
// (1 bold, 2 italic, 4 underline), red, green, blue per block entry; a number
// that is missing or not a number reads as 0.
void BuildStyleTable(StyleTable& table, IniTable& modelTable, const LOGFONTA& defaultFont);

// The text to show for a configured text; a style prefix that the table
// knows replaces the block. An empty text changes nothing.
std::string ApplyStyledText(StyleBlock& block, const std::string& text, const StyleTable& table);
