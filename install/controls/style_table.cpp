/*
 * Turns the [COLOR] section into numbered style blocks and lets a configured text choose one of
 * them. BuildStyleTable reads the values with ReadNumbers and numbers the blocks from 1, after the
 * default block 0. ApplyStyledText later looks up the number behind a text's dollar sign, replaces
 * the control's block if the table has it, and returns the caption.
 */
#include "install/controls/style_table.h"

#include <cstdlib>

#include "install/core/ini_table.h"

namespace {
constexpr int kNumbersPerStyle = 16;

// The comma-separated numbers of a [COLOR] value; fields past the end read as 0.
void ReadNumbers(const std::string& value, int (&numbers)[kNumbersPerStyle]) {
    size_t start = 0;
    for (int i = 0; i < kNumbersPerStyle; ++i) {
        // The start passes the size only after the last field was read, so a trailing comma still
        // gives one empty field, which atoi turns into 0.
        if (start > value.size()) {
            numbers[i] = 0;
            continue;
        }
        size_t comma = value.find(',', start);
        std::string field = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        numbers[i] = atoi(field.c_str());
        start = comma == std::string::npos ? value.size() + 1 : comma + 1;
    }
}
} // namespace

StyleBlock DefaultStyleBlock(const LOGFONTA& font) {
    StyleBlock block;
    for (StyleEntry& entry : block.entries) {
        entry.font = font;
        entry.colour = RGB(0, 0, 0);
    }
    return block;
}

void BuildStyleTable(StyleTable& table, IniTable& modelTable, const LOGFONTA& defaultFont) {
    table.clear();
    table[0] = DefaultStyleBlock(defaultFont);
    int number = 0;
    for (const auto& entry : modelTable.GetSection("COLOR")) {
        int numbers[kNumbersPerStyle];
        ReadNumbers(entry.second, numbers);
        StyleBlock block;
        for (int i = 0; i < 4; ++i) {
            const int* group = numbers + 4 * i;
            StyleEntry& style = block.entries[i];
            style.font = defaultFont;
            if (group[0] & 1)
                style.font.lfWeight = 900;
            if (group[0] & 2)
                style.font.lfItalic = TRUE;
            if (group[0] & 4)
                style.font.lfUnderline = TRUE;
            // The casts keep the low byte: 300 becomes 44 and -1 becomes 255.
            style.colour = RGB(static_cast<BYTE>(group[1]), static_cast<BYTE>(group[2]), static_cast<BYTE>(group[3]));
        }
        table[++number] = block;
    }
}

std::string ApplyStyledText(StyleBlock& block, const std::string& text, const StyleTable& table) {
    if (text.empty())
        return text;
    size_t dollar = text.find('$');
    int number = 0;
    // Two characters at most are read: "$123,x" asks for style 12, "$x" for style 0.
    if (dollar != std::string::npos)
        number = atoi(text.substr(dollar + 1, 2).c_str());
    auto style = table.find(number);
    if (style != table.end())
        block = style->second;
    if (dollar == std::string::npos)
        return text;
    // The search starts at the beginning of the text, not at the dollar sign, so "a,b$4" gives
    // "b$4".
    size_t comma = text.find(',');
    return comma == std::string::npos ? text : text.substr(comma + 1);
}
