#include "framework/string.h"
#include "framework/string_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(CString, EmptyStringOwnsNoBuffer) {
    CString empty;
    EXPECT_EQ(*reinterpret_cast<char**>(&empty), nullptr);
    EXPECT_STREQ(empty.c_str(), "");
    CString fromEmpty("");
    EXPECT_EQ(*reinterpret_cast<char**>(&fromEmpty), nullptr);
    CString fromNull(static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromNull.IsEmpty());
}

TEST(CString, TheOnlyMemberPointsAtTheText) {
    CString text("scan");
    EXPECT_STREQ(*reinterpret_cast<char**>(&text), "scan");
}

TEST(CString, CopiesAreIndependent) {
    CString a("page");
    CString b(a);
    b += "s";
    EXPECT_EQ(a, "page");
    EXPECT_EQ(b, "pages");
    a = a; // self-assignment keeps the text
    EXPECT_EQ(a, "page");
    a = a.c_str() + 1; // assignment from its own buffer
    EXPECT_EQ(a, "age");
}

struct ReplaceCase {
    const char* text;
    const char* from;
    const char* to;
    int count;
    const char* result;
};

class CStringReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(CStringReplace, ReplacesEveryOccurrence) {
    const ReplaceCase& c = GetParam();
    CString text(c.text);
    EXPECT_EQ(text.Replace(c.from, c.to), c.count);
    EXPECT_EQ(text, c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, CStringReplace,
                         testing::Values(ReplaceCase{"a/b/c", "/", "-", 2, "a-b-c"},
                                         ReplaceCase{"aaa", "aa", "b", 1, "ba"},
                                         ReplaceCase{"abc", "x", "y", 0, "abc"},
                                         ReplaceCase{"abc", "", "y", 0, "abc"},
                                         ReplaceCase{"%1%1", "%1", "%1%1", 2, "%1%1%1%1"},
                                         ReplaceCase{"", "a", "b", 0, ""}));

TEST(CString, ReplaceFirstTouchesOnlyTheFirst) {
    CString text("run %1 with %1");
    EXPECT_TRUE(text.ReplaceFirst("%1", "C:\\a.tif"));
    EXPECT_EQ(text, "run C:\\a.tif with %1");
    EXPECT_FALSE(text.ReplaceFirst("%2", "x"));
}

TEST(CString, SlicesClampToTheText) {
    CString text("Quillet");
    EXPECT_EQ(text.Left(4), "Quil");
    EXPECT_EQ(text.Left(99), "Quillet");
    EXPECT_EQ(text.Left(-1), "");
    EXPECT_EQ(text.Mid(4), "let");
    EXPECT_EQ(text.Mid(4, 99), "let");
    EXPECT_EQ(text.Mid(99), "");
    EXPECT_EQ(text.Right(3), "let");
    EXPECT_EQ(text.Right(99), "Quillet");
}

TEST(CString, FindAndReverseFind) {
    CString path("C:\\Scans\\page.tif");
    EXPECT_EQ(path.ReverseFind('\\'), 8);
    EXPECT_EQ(path.Find('\\'), 2);
    EXPECT_EQ(path.Find('\\', 3), 8);
    EXPECT_EQ(path.Find("page"), 9);
    EXPECT_EQ(path.Find("x"), -1);
    EXPECT_EQ(path.Find('a', 100), -1);
}

TEST(CString, CaseAndTrim) {
    CString text("  Mixed Case\t\r\n");
    text.Trim();
    EXPECT_EQ(text, "Mixed Case");
    text.MakeUpper();
    EXPECT_EQ(text, "MIXED CASE");
    EXPECT_EQ(text.CompareNoCase("mixed case"), 0);
    text.MakeLower();
    EXPECT_EQ(text, "mixed case");
}

TEST(CString, FormatHandlesLongOutput) {
    std::string longText(5000, 'x');
    CString text;
    text.Format("%s-%d", longText.c_str(), 42);
    EXPECT_EQ(text.GetLength(), 5003);
    EXPECT_EQ(text.Right(3), "-42");
}

TEST(CString, BufferForPlatformCalls) {
    CString text("abc");
    char* buffer = text.GetBuffer(10);
    strcpy(buffer, "abcdefghij");
    text.ReleaseBuffer();
    EXPECT_EQ(text, "abcdefghij");
    text.GetBuffer(5)[0] = '\0';
    text.ReleaseBuffer();
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringArray, InsertRemoveKeepOrder) {
    CStringArray list;
    list.Add("b");
    list.InsertAt(0, "a");
    list.Add("c");
    list.RemoveAt(1);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list[0], "a");
    EXPECT_EQ(list[1], "c");
    EXPECT_THROW(list.GetAt(2), std::out_of_range);
}
