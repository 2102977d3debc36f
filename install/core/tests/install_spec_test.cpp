#include "install/core/install_spec.h"

#include <gtest/gtest.h>

#include "framework/handles.h"
#include "install/core/ini_table.h"
#include "test_support/scratch.h"

namespace {
// Fixed values for the placeholders, chosen so that a mix-up shows: 1031 is 0x0407, so "%DT" gives
// 1031 and "%HT" gives 0407, while the code "7" gives 7 and 0007.
SpecContext Context() {
    SpecContext context;
    context.systemDrive = "C:";
    context.programFiles = [] { return std::string("C:\\Program Files"); };
    context.installPath = "D:\\Oskarin";
    context.languageId = 1031;
    context.languageCode = "7";
    return context;
}

// `expanded` is the whole line after the call and `program` the return value. They disagree about
// field 5 when it holds a placeholder: "%1\x.exe" is returned as written but stands as "C:\x.exe"
// in the line.
struct Expansion {
    const char* spec;
    const char* expanded;
    const char* program;
};

class ExpandCase : public testing::TestWithParam<Expansion> {};
} // namespace

TEST_P(ExpandCase, Expands) {
    // A copy, because the expansion rewrites its argument in place; the line is compared only
    // after the call.
    std::string spec = GetParam().spec;
    EXPECT_EQ(ExpandInstallSpec(spec, Context()), GetParam().program);
    EXPECT_EQ(spec, GetParam().expanded);
}

// In the first row "&", "@" and "#" go before the last character of fields 1, 3 and 4, and "%5"
// becomes HKEY_LOCAL_MACHINE; "%4" would give HKEY_CURRENT_USER. In the rows without a root, two
// characters are removed: the "%3" where there is one, otherwise the "&1" at the start of the
// line.
INSTANTIATE_TEST_SUITE_P(
    Specifications, ExpandCase,
    testing::Values(
        // A typical entry.
        Expansion{"2,%5\\Software\\Reader,1,0,Reader\\setup.exe,/s",
                  "&2,HKEY_LOCAL_MACHINE\\Software\\Reader,@1,#0,Reader\\setup.exe,/s", "Reader\\setup.exe"},
        Expansion{"1,%4\\Software\\A,0,1,A\\setup.exe,/path \"%3\\A\"",
                  "&1,HKEY_CURRENT_USER\\Software\\A,@0,#1,A\\setup.exe,/path \"D:\\Oskarin\\A\"", "A\\setup.exe"},
        // Only the first of %1, %2, %3 found in the parameters is replaced, everywhere.
        Expansion{"1,%5\\K,1,0,%1\\x.exe,%1 %3", "&1,HKEY_LOCAL_MACHINE\\K,@1,#0,C:\\x.exe,C: %3", "%1\\x.exe"},
        Expansion{"1,%5\\K,1,0,x.exe,%2\\App", "&1,HKEY_LOCAL_MACHINE\\K,@1,#0,x.exe,C:\\Program Files\\App",
                  "x.exe"},
        // A %3 outside the parameters stays.
        Expansion{"1,%5\\K%3,1,0,x.exe,/s", "&1,HKEY_LOCAL_MACHINE\\K%3,@1,#0,x.exe,/s", "x.exe"},
        // Language placeholders: only the first kind found.
        Expansion{"1,%5\\K,1,0,x.exe,/l %DT %HT", "&1,HKEY_LOCAL_MACHINE\\K,@1,#0,x.exe,/l 1031 %HT", "x.exe"},
        Expansion{"1,%5\\K,1,0,x.exe,/l %HT", "&1,HKEY_LOCAL_MACHINE\\K,@1,#0,x.exe,/l 0407", "x.exe"},
        Expansion{"1,%5\\K,1,0,x.exe,/l %Dt %Ht", "&1,HKEY_LOCAL_MACHINE\\K,@1,#0,x.exe,/l 7 %Ht", "x.exe"},
        Expansion{"1,%5\\K,1,0,x.exe,/l %Ht", "&1,HKEY_LOCAL_MACHINE\\K,@1,#0,x.exe,/l 0007", "x.exe"},
        // Only the last character of fields 1, 3 and 4 counts.
        Expansion{"Disc2,%5\\K,Launch1,No0, p.exe , /s", "Disc&2,HKEY_LOCAL_MACHINE\\K,Launch@1,No#0, p.exe , /s",
                  " p.exe "},
        // No root: two characters at the first "%" after field 1 go.
        Expansion{"1,Software\\K,1,0,x.exe,/s %3", "&1,Software\\K,@1,#0,x.exe,/s ", "x.exe"},
        Expansion{"1,Software\\K,1,0,x.exe,/s", ",Software\\K,@1,#0,x.exe,/s", "x.exe"},
        // Empty first field.
        Expansion{",%5\\K,1,0,x.exe,", "&,HKEY_LOCAL_MACHINE\\K,@1,#0,x.exe,", "x.exe"},
        // Fewer than six fields: the safe forms.
        Expansion{"1,%5\\K,1,0,x.exe", "&1,HKEY_LOCAL_MACHINE\\K,@1,#0,x.exe", ""},
        Expansion{"1,%5\\K,1", "&1,HKEY_LOCAL_MACHINE\\K,@1", ""}, Expansion{"1,%5\\K", "&1,HKEY_LOCAL_MACHINE\\K", ""},
        Expansion{"1", "&1", ""}, Expansion{"%", "&%", ""}, Expansion{",", "", ""},
        Expansion{"1,%", "&1,", ""}, Expansion{"", "", ""}));

TEST(ExpandInstallSpec, ProgramFilesIsReadOnlyWhenNeeded) {
    SpecContext context = Context();
    int reads = 0;
    // The comma operator counts the read and then yields the text.
    context.programFiles = [&] { return ++reads, std::string("X"); };
    std::string spec = "1,%5\\K,1,0,x.exe,/s";
    ExpandInstallSpec(spec, context);
    EXPECT_EQ(reads, 0);
}

TEST(ExpandInstallSpec, LongAndOddTextStaysWithinItsFields) {
    // No comma: only the mark of field 1 goes in, before the last character.
    std::string spec(100000, '%');
    EXPECT_EQ(ExpandInstallSpec(spec, Context()), "");
    EXPECT_TRUE(spec == std::string(99999, '%') + "&%") << spec.size();

    // Every field empty: the program is empty and the text can only have lost
    // characters or gained the marks and a root name.
    const size_t marks = std::string("&@#HKEY_LOCAL_MACHINE").size();
    std::string commas(1000, ',');
    EXPECT_EQ(ExpandInstallSpec(commas, Context()), "");
    EXPECT_LE(commas.size(), 1000 + marks);
    EXPECT_EQ(commas.find_first_not_of(",&@#HKEY_LOCAL_MACHINE"), std::string::npos) << commas.substr(0, 80);

    // Placeholders everywhere: the program is field 5 as it stood, and only
    // "%1" (the first found) and "%DT" (likewise) are replaced in the parameters.
    std::string original;
    for (int i = 0; i < 5000; ++i)
        original += ",%4%5%1%DT"[i % 10];
    std::string mixed = original;
    const std::string program = ExpandInstallSpec(mixed, Context());
    EXPECT_EQ(program.find(','), std::string::npos);
    EXPECT_NE(original.find(program), std::string::npos) << program;
    EXPECT_EQ(mixed.find("%DT"), std::string::npos);
    EXPECT_EQ(mixed.find("%1"), std::string::npos);
    EXPECT_NE(mixed.find("C:1031"), std::string::npos);
    // Each "%DT" becomes four digits; nothing else grows the text beyond the marks.
    EXPECT_LE(mixed.size(), original.size() + marks + 500);
}

TEST(TrimText, RemovesSpacesAndTabsAtBothEnds) {
    std::string text = " \t a b \t ";
    TrimText(text);
    EXPECT_EQ(text, "a b");
    text = " \t ";
    TrimText(text);
    EXPECT_EQ(text, "");
    // Only spaces and tabs count as blank, so line feeds at the ends stay.
    text = "\nx\n";
    TrimText(text);
    EXPECT_EQ(text, "\nx\n");
}

TEST(SubstituteModelNames, PutsTheDisplayNames) {
    IniTable model;
    // The value splits at its first comma into "Oskarin" and "QS-1000 Scanner".
    model.AddLine("QS-1000", "1033=Oskarin,QS-1000 Scanner");
    model.AddLine("QS-2000", "1033=QuickScan");
    std::string text = "%1 %2 Setup %1";
    SubstituteModelNames(text, model, "QS-1000", "1033");
    EXPECT_EQ(text, "Oskarin QS-1000 Scanner Setup Oskarin");
    text = "[%1][%2]";
    SubstituteModelNames(text, model, "QS-2000", "1033");
    EXPECT_EQ(text, "[][QuickScan]");
    text = "[%1][%2]";
    // This model has no section, so its look-up gives an empty text and both placeholders vanish.
    SubstituteModelNames(text, model, "QS-3000", "1033");
    EXPECT_EQ(text, "[][]");
}

namespace {
const char kTestKey[] = "Software\\Oskarin Corp\\InstallCoreTest";

// Ties two views of one key together: Spec builds the expanded entry that names a mark, and
// SetInstalled writes the value into that same mark through m_marks.
class InstallMarkTest : public testing::Test {
protected:
    static std::string Spec(const char* model) {
        // "%4" expands to HKEY_CURRENT_USER, the root m_marks is opened with. The two must stay
        // the same, or the tests would check a different key from the one they write.
        std::string spec = std::string("1,%4\\") + kTestKey + "\\" + model + ",1,0,Driver\\setup.exe,/s";
        ExpandInstallSpec(spec, Context());
        return spec;
    }
    void SetInstalled(const char* model, DWORD value) {
        // A failed ASSERT_TRUE ends only this helper, not the test that called it.
        ASSERT_TRUE(m_marks.SetDword(model, "INSTALLED", value));
    }

    test_support::ScratchKey m_marks{HKEY_CURRENT_USER, kTestKey};
};
} // namespace

TEST_F(InstallMarkTest, CreateTestAndValue) {
    const std::string spec = Spec("QS-1000");
    // The steps build on each other and cannot be reordered: no key, a key without a value, the
    // value 0 and then the value 1.
    EXPECT_EQ(CheckInstallMark(spec, false, kMarkTest), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(CheckInstallMark(spec, false, kMarkTestOnly), ERROR_FILE_NOT_FOUND);
    // The missing key is reported before the missing value, even in the mode that asks for the
    // value.
    EXPECT_EQ(CheckInstallMark(spec, false, kMarkTestValue), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(CheckInstallMark(spec, false, kMarkTest), ERROR_FILE_NOT_FOUND) << "mode 0 creates nothing";
    EXPECT_EQ(CheckInstallMark(spec, false, kMarkCreate), 0);
    EXPECT_EQ(CheckInstallMark(spec, false, kMarkTest), 0);
    EXPECT_EQ(CheckInstallMark(spec, false, kMarkCreate), 0) << "an existing key stays as it is";
    EXPECT_EQ(CheckInstallMark(spec, false, kMarkTestValue), kMarkNoValue);
    // With requireValue set, the plain test is as strict as kMarkTestValue.
    EXPECT_EQ(CheckInstallMark(spec, true, kMarkTest), kMarkNoValue);
    SetInstalled("QS-1000", 0);
    EXPECT_EQ(CheckInstallMark(spec, false, kMarkTestValue), kMarkNoValue);
    SetInstalled("QS-1000", 1);
    EXPECT_EQ(CheckInstallMark(spec, false, kMarkTestValue), 0);
    EXPECT_EQ(CheckInstallMark(spec, true, kMarkTest), 0);
}

TEST_F(InstallMarkTest, TextWithoutARootNamesNoMark) {
    // Even the creating mode reports the missing root.
    EXPECT_EQ(CheckInstallMark("&1,Software\\X,@1,#0,x,y", false, kMarkCreate), kMarkNoRoot);
    EXPECT_EQ(CheckInstallMark("", false, kMarkTest), kMarkNoRoot);
}

TEST_F(InstallMarkTest, APathWithoutASubKeyIsAbsentAndNeverCreated) {
    // The root alone would open (and "create") the root key itself.
    for (const char* text : {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER\\",
                             "&1,HKEY_CURRENT_USER,@1,#0,x.exe,/s", "&1,HKEY_LOCAL_MACHINE\\,@1,#0,x.exe,/s"}) {
        // Five texts, four modes and both settings of requireValue make 40 calls with the same
        // answer.
        for (int mode : {kMarkTest, kMarkCreate, kMarkTestValue, kMarkTestOnly}) {
            EXPECT_EQ(CheckInstallMark(text, false, mode), ERROR_FILE_NOT_FOUND) << text << " mode " << mode;
            EXPECT_EQ(CheckInstallMark(text, true, mode), ERROR_FILE_NOT_FOUND) << text << " mode " << mode;
        }
    }
    // What an expanded install value with "%4" and no key path gives.
    std::string spec = "1,%4,1,0,Driver\\setup.exe,/s";
    ExpandInstallSpec(spec, Context());
    ASSERT_EQ(spec, "&1,HKEY_CURRENT_USER,@1,#0,Driver\\setup.exe,/s");
    // A result of 0 would report the driver as installed merely because the root key exists.
    EXPECT_NE(CheckInstallMark(spec, false, kMarkTest), 0);
}

TEST_F(InstallMarkTest, TheValueIsReadAsUpToFourBytesOfAnyType) {
    const std::string spec = Spec("QS-2000");
    ASSERT_EQ(CheckInstallMark(spec, false, kMarkCreate), 0);
    // A raw key handle is needed to write types and sizes other than a DWORD.
    UniqueKey key = m_marks.Create("QS-2000");
    ASSERT_TRUE(key);
    const BYTE one[] = {1};
    RegSetValueExA(key.get(), "INSTALLED", 0, REG_BINARY, one, sizeof(one));
    EXPECT_EQ(CheckInstallMark(spec, false, kMarkTestValue), 0) << "one byte, binary";
    // The size 2 includes the terminating null. The bytes are 0x31 and 0, and being non-zero is
    // what counts, not the digit they spell.
    RegSetValueExA(key.get(), "INSTALLED", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);
    EXPECT_EQ(CheckInstallMark(spec, false, kMarkTestValue), 0) << "a text's bytes";
    const BYTE zero[] = {0, 0, 0, 0};
    RegSetValueExA(key.get(), "INSTALLED", 0, REG_BINARY, zero, sizeof(zero));
    EXPECT_EQ(CheckInstallMark(spec, false, kMarkTestValue), kMarkNoValue) << "zero";
    // The first four bytes alone would read as 1, but a value that does not fit into four bytes
    // counts as missing instead of being cut.
    const BYTE five[] = {1, 0, 0, 0, 0};
    RegSetValueExA(key.get(), "INSTALLED", 0, REG_BINARY, five, sizeof(five));
    EXPECT_EQ(CheckInstallMark(spec, false, kMarkTestValue), kMarkNoValue) << "longer than four bytes";
}

TEST_F(InstallMarkTest, TheKeyRunsToTheNextComma) {
    std::string text = std::string("HKEY_CURRENT_USER\\") + kTestKey + "\\Plain";
    // A bare path without the other fields is enough. The next call must find the key created
    // here, so the comma and what follows are not part of its name.
    EXPECT_EQ(CheckInstallMark(text, false, kMarkCreate), 0);
    EXPECT_EQ(CheckInstallMark(text + ",anything", false, kMarkTest), 0);
}
