// The dialog templates' ids, positions, sizes, styles and fonts, read back
// from the compiled resources (DLGTEMPLATEEX).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/ui/resource.h"

namespace {
// One control as the template stores it, with position and size in dialog units rather than
// pixels. The style keeps all its bits, so the tests mask out the part they compare.
struct Item {
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    std::string cls; // name, or "#0x80" style ordinal
    std::string text;
};

// Load returns this with its defaults when the resource is not found, so a missing dialog shows up
// in the tests as a size of 0 by 0.
struct Template {
    DWORD style = 0;
    short cx = 0, cy = 0;
    std::string caption;
    WORD pointSize = 0;
    std::string font;
    std::vector<Item> items;
    // Null when no control has the id; of controls sharing an id, the first in template order
    // wins. The pointer goes into items, so it lasts only as long as this template.
    const Item* Find(DWORD id) const {
        for (const Item& item : items)
            if (item.id == id)
                return &item;
        return nullptr;
    }
};

// A cursor over the raw resource. Each read moves it on, so fields have to be taken in their
// stored order, the unwanted ones included.
class Reader {
public:
    explicit Reader(const BYTE* data) : m_base(data), m_at(data) {}
    WORD Word() { WORD v; memcpy(&v, m_at, 2); m_at += 2; return v; }
    DWORD Dword() { DWORD v; memcpy(&v, m_at, 4); m_at += 4; return v; }
    short Short() { return static_cast<short>(Word()); }
    // A first word of 0 means empty, 0xffff means that an ordinal follows, and anything else is
    // already the first character of a zero-terminated UTF-16 string. So ffff 0080 gives "#128".
    // Only the low byte of a character is kept, which is enough for ASCII.
    std::string SzOrOrd() {
        WORD first = Word();
        if (first == 0)
            return "";
        if (first == 0xffff)
            return "#" + std::to_string(Word());
        std::string text(1, static_cast<char>(first));
        for (WORD c = Word(); c; c = Word())
            text += static_cast<char>(c);
        return text;
    }
    // Rounds the offset from the start of the resource up to a multiple of four: 30 becomes 32,
    // and 32 stays.
    void AlignDword() { m_at = m_base + ((m_at - m_base + 3) & ~3); }
    void Skip(size_t n) { m_at += n; }

private:
    const BYTE* m_base;
    const BYTE* m_at;
};

// Class names written out in a CONTROL statement, as the ordinals the others get.
std::string ClassOrdinal(std::string name) {
    // Class names are matched without regard to case, as Windows does. Ordinals such as "#128"
    // hold no letters and come through unchanged.
    for (char& c : name)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (name == "BUTTON")
        return "#128";
    if (name == "EDIT")
        return "#129";
    if (name == "STATIC")
        return "#130";
    if (name == "LISTBOX")
        return "#131";
    if (name == "COMBOBOX")
        return "#133";
    return name;
}

Template Load(UINT id) {
    Template t;
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG));
    if (!found)
        return t;
    Reader r(static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found))));
    // Version 1 and signature 0xffff mark the extended layout; the older DLGTEMPLATE starts with
    // its style, and the reads below would not fit it.
    EXPECT_EQ(r.Word(), 1);
    EXPECT_EQ(r.Word(), 0xffff);
    r.Dword(); // help id
    r.Dword(); // extended style
    t.style = r.Dword();
    WORD count = r.Word();
    r.Short();
    r.Short();
    t.cx = r.Short();
    t.cy = r.Short();
    r.SzOrOrd(); // menu
    r.SzOrOrd(); // class
    t.caption = r.SzOrOrd();
    // The font fields are stored only when this style bit is set. Reading them without it would
    // eat into the first control.
    if (t.style & DS_SETFONT) {
        t.pointSize = r.Word();
        r.Word(); // weight
        r.Skip(2); // italic, charset
        t.font = r.SzOrOrd();
    }
    for (WORD i = 0; i < count; ++i) {
        // Controls start on a DWORD boundary, while the strings and creation data before them may
        // end in between.
        r.AlignDword();
        Item item;
        r.Dword(); // help id
        r.Dword(); // extended style
        item.style = r.Dword();
        item.x = r.Short();
        item.y = r.Short();
        item.cx = r.Short();
        item.cy = r.Short();
        item.id = r.Dword();
        item.cls = ClassOrdinal(r.SzOrOrd());
        item.text = r.SzOrOrd();
        // The word read here is the byte count of the creation data that follows; when it is 0,
        // only the word itself is passed.
        r.Skip(r.Word());
        t.items.push_back(item);
    }
    return t;
}

const char kButton[] = "#128";
const char kStatic[] = "#130";
const char kListBox[] = "#131";
const char kComboBox[] = "#133";

// Leaving out cx skips the size check, so cx and cy go together. The ASSERT leaves only this
// helper: the test itself goes on.
void ExpectItem(const Template& t, DWORD id, const char* cls, short x, short y, short cx = -1, short cy = -1) {
    const Item* item = t.Find(id);
    ASSERT_NE(item, nullptr) << "control " << id;
    EXPECT_EQ(item->cls, cls) << "control " << id;
    EXPECT_EQ(item->x, x) << "control " << id;
    EXPECT_EQ(item->y, y) << "control " << id;
    if (cx >= 0) {
        EXPECT_EQ(item->cx, cx) << "control " << id;
        EXPECT_EQ(item->cy, cy) << "control " << id;
    }
}
} // namespace

TEST(Templates, ModelChoiceForTwoModels) {
    Template t = Load(IDD_MODEL_TWO);
    EXPECT_EQ(t.cx, 214);
    EXPECT_EQ(t.cy, 90);
    EXPECT_EQ(t.font, "MS Shell Dlg");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_TRUE(t.style & WS_CAPTION);
    ASSERT_EQ(t.items.size(), 5u);
    ExpectItem(t, 1004, kStatic, 7, 11);
    ExpectItem(t, 1056, kButton, 9, 31);
    ExpectItem(t, 1057, kButton, 9, 48);
    ExpectItem(t, 1059, kButton, 97, 72);
    ExpectItem(t, 1060, kButton, 155, 72);
    // Button kinds are values in the low bits, not separate flags: BS_AUTORADIOBUTTON is 9, which
    // contains the 1 of BS_DEFPUSHBUTTON. Hence the mask and the comparison of the whole value.
    EXPECT_EQ(t.Find(1056)->style & BS_TYPEMASK, static_cast<DWORD>(BS_AUTORADIOBUTTON));
    EXPECT_EQ(t.Find(1057)->style & BS_TYPEMASK, static_cast<DWORD>(BS_AUTORADIOBUTTON));
    EXPECT_EQ(t.Find(1059)->style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(t.Find(1060)->style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
}

TEST(Templates, ModelChoiceForThreeOrMore) {
    Template t = Load(IDD_MODEL_MANY);
    EXPECT_EQ(t.cx, 252);
    EXPECT_EQ(t.cy, 110);
    EXPECT_EQ(t.font, "MS Shell Dlg");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_TRUE(t.style & WS_CAPTION);
    ASSERT_EQ(t.items.size(), 4u);
    ExpectItem(t, 1004, kStatic, 7, 11);
    ExpectItem(t, 1001, kListBox, 5, 33, 128, 71);
    ExpectItem(t, 1059, kButton, 141, 89);
    ExpectItem(t, 1060, kButton, 194, 89);
    DWORD list = t.Find(1001)->style;
    EXPECT_TRUE(list & LBS_NOTIFY);
    EXPECT_TRUE(list & WS_VSCROLL);
    EXPECT_FALSE(list & LBS_SORT);
    EXPECT_EQ(t.Find(1059)->style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
}

TEST(Templates, MainMenu) {
    Template t = Load(IDD_MAIN_MENU);
    EXPECT_EQ(t.cx, 400);
    EXPECT_EQ(t.cy, 310);
    EXPECT_EQ(t.font, "Microsoft Sans Serif");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_TRUE(t.style & WS_VISIBLE);
    EXPECT_TRUE(t.style & WS_SYSMENU);
    // WS_CAPTION is made of WS_BORDER and WS_DLGFRAME, so this fails if either bit is set.
    EXPECT_FALSE(t.style & WS_CAPTION);
    EXPECT_FALSE(t.style & WS_BORDER);
    ExpectItem(t, 1001, kButton, 279, 82, 111, 15);
    ExpectItem(t, 1002, kButton, 278, 102, 111, 15);
    ExpectItem(t, 1003, kButton, 278, 123, 111, 15);
    ExpectItem(t, 1004, kButton, 278, 142, 111, 15);
    ExpectItem(t, 1005, kButton, 320, 296, 19, 14);
    ExpectItem(t, 1008, kComboBox, 42, 298, 86, 133);
    ExpectItem(t, 1000, kStatic, 17, 122, 116, 45);
    ExpectItem(t, 1006, kStatic, 137, 285, 90, 15);
    ExpectItem(t, 1049, kStatic, 18, 181, 153, 49);
    ExpectItem(t, 1054, kStatic, 20, 241, 171, 19);
    ExpectItem(t, 1055, kStatic, 15, 65, 168, 42);
    ExpectItem(t, 1061, kStatic, 13, 296, 21, 14);
    EXPECT_EQ(t.Find(1003)->text, "DROWSE CD");
    EXPECT_EQ(t.Find(1000)->text,
              "Click here to install the scanner software and other imagin and OCR applocations.");
    // CBS_DROPDOWNLIST is 3, the bits of CBS_SIMPLE (1) and CBS_DROPDOWN (2) together, so only
    // equality tells it from them.
    EXPECT_EQ(t.Find(1008)->style & 0x3, static_cast<DWORD>(CBS_DROPDOWNLIST));
}

TEST(Templates, DocumentsPage) {
    Template t = Load(IDD_DOCUMENT);
    EXPECT_EQ(t.cx, 399);
    EXPECT_EQ(t.cy, 310);
    EXPECT_EQ(t.font, "MS Shell Dlg");
    EXPECT_FALSE(t.style & WS_VISIBLE);
    ExpectItem(t, 1031, kStatic, 24, 92, 155, 35);
    ExpectItem(t, 1032, kStatic, 23, 176, 169, 62);
    ExpectItem(t, 1001, kButton, 259, 89, 110, 14);
    ExpectItem(t, 1002, kButton, 259, 119, 110, 14);
    ExpectItem(t, 1004, kButton, 295, 283, 19, 14);
    ExpectItem(t, 1005, kButton, 324, 283, 18, 14);
}

TEST(Templates, CompletionDialog) {
    Template t = Load(IDD_COMPLETE);
    EXPECT_EQ(t.cx, 282);
    EXPECT_EQ(t.cy, 198);
    EXPECT_EQ(t.font, "System");
    EXPECT_EQ(t.pointSize, 10);
    EXPECT_TRUE(t.style & WS_CAPTION);
    ExpectItem(t, 1062, kButton, 118, 173, 50, 14);
    ExpectItem(t, 1060, kStatic, 91, 5, 166, 36);
    ExpectItem(t, 1056, kButton, 32, 48, 250, 20);
    ExpectItem(t, 1057, kButton, 23, 73, 259, 18);
    ExpectItem(t, 1061, kStatic, 93, 118, 161, 36);
    ExpectItem(t, 1059, kStatic, 6, 7, 78, 144);
    // Not the automatic kind: Windows does not move the check mark on a click, the dialog's code
    // has to.
    EXPECT_EQ(t.Find(1056)->style & BS_TYPEMASK, static_cast<DWORD>(BS_RADIOBUTTON));
    EXPECT_TRUE(t.Find(1056)->style & WS_GROUP);
    EXPECT_TRUE(t.Find(1057)->style & WS_GROUP);
}

TEST(Templates, SoftwarePagesHaveTheirSizesAndControls) {
    Template type = Load(IDD_SOFTWARE);
    EXPECT_EQ(type.cx, 399);
    EXPECT_EQ(type.cy, 310);
    EXPECT_FALSE(type.style & WS_CAPTION);
    // Only the presence of the controls is checked here; their places may change without failing
    // the test.
    for (DWORD id : {1005, 1006, 1013, 1007, 1008, 1009, 1010})
        EXPECT_NE(type.Find(id), nullptr) << id;
    Template page = Load(IDD_STANDARD);
    EXPECT_EQ(page.cx, 399);
    EXPECT_EQ(page.cy, 310);
    for (DWORD id : {1014, 1015, 1026, 1027, 1028, 1029, 1062, 1063, 1051, 1050, 1018, 1019, 1025})
        EXPECT_NE(page.Find(id), nullptr) << id;
}

TEST(Templates, DocumentMenu) {
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_DOCUMENT_MENU));
    ASSERT_NE(menu, nullptr);
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GetMenuItemID(popup, 0), static_cast<UINT>(ID_DOCUMENT_FILE1));
    char text[32] = "";
    GetMenuStringA(popup, 0, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, "File1");
    // Takes the submenu with it, so popup needs no call of its own.
    DestroyMenu(menu);
}
