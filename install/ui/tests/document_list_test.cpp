// The documents a [DOCUMENT] list names.
#include <gtest/gtest.h>

#include "install/core/ini_table.h"
#include "install/ui/document_list.h"

namespace {
IniTable Documents(const std::string& manualFiles) {
    IniTable texts;
    texts.AddLine("DOCUMENT", "MANUAL FILES=" + manualFiles);
    texts.AddLine("DOCUMENT", "MANUAL1=User Manual,Manual.pdf");
    texts.AddLine("DOCUMENT", "MANUAL2= \tQuick Start, Guide,Quick.pdf\t ");
    texts.AddLine("DOCUMENT", "MANUAL3=Labels only");
    return texts;
}
} // namespace

TEST(DocumentList, ItemsNameKeysWithLabelAndFile) {
    struct Case {
        const char* list;
        std::vector<std::pair<std::string, std::string>> expected;
    } cases[] = {
        {"MANUAL1", {{"User Manual", "Manual.pdf"}}},
        // Label before the first comma, the rest is the file; both ends trimmed.
        {"MANUAL1,MANUAL2", {{"User Manual", "Manual.pdf"}, {"Quick Start", " Guide,Quick.pdf"}}},
        // An empty list is one empty item: the language folder itself.
        {"", {{"", ""}}},
        // A key that is not there, or a value without a comma.
        {"MISSING,MANUAL3", {{"", ""}, {"Labels only", ""}}},
        {"MANUAL1,", {{"User Manual", "Manual.pdf"}, {"", ""}}},
    };
    for (const Case& c : cases) {
        IniTable texts = Documents(c.list);
        std::vector<DocumentEntry> documents = ReadDocumentList(texts, "MANUAL FILES");
        ASSERT_EQ(documents.size(), c.expected.size()) << c.list;
        for (size_t i = 0; i < documents.size(); ++i) {
            EXPECT_EQ(documents[i].label, c.expected[i].first) << c.list << " item " << i;
            EXPECT_EQ(documents[i].file, c.expected[i].second) << c.list << " item " << i;
        }
    }
}
