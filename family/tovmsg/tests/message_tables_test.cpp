// The message tables: the translations keep the placeholders the callers
// fill, and a number or a language without a translation reads in English.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "family/tovmsg/message_translations.h"
#include "family/tovmsg/messages.h"

namespace {

std::vector<std::string> Placeholders(const std::string& text) {
    std::vector<std::string> found;
    for (size_t at = text.find('%'); at != std::string::npos && at + 1 < text.size(); at = text.find('%', at + 2))
        found.push_back(text.substr(at, 2));
    return found;
}

TEST(MessageTables, TranslationsKeepTheCallersPlaceholdersAndFitTheBuffers) {
    struct Table { const char* name; const tovmsg::Message* messages; size_t count; };
    const Table tables[] = {{"German", tovmsg::kGermanMessages, tovmsg::kGermanMessageCount},
                            {"French", tovmsg::kFrenchMessages, tovmsg::kFrenchMessageCount}};
    for (const Table& t : tables) {
        ASSERT_GT(t.count, 0u) << t.name;
        for (size_t i = 0; i < t.count; ++i) {
            const tovmsg::Message& m = t.messages[i];
            const char* english = tovmsg::MessageText(nullptr, 0, m.number);
            ASSERT_NE(english, nullptr) << t.name << " " << m.number << " translates no English message";
            EXPECT_EQ(Placeholders(m.text), Placeholders(english)) << t.name << " " << m.number << ": " << m.text;
            EXPECT_LT(std::string(m.text).size(), 200u) << t.name << " " << m.number; // room for what callers add
            EXPECT_STRNE(m.text, english) << t.name << " " << m.number << " is not translated";
        }
    }
}

TEST(MessageTables, EachLanguageReadsItsOwnTableAndEnglishFillsTheGaps) {
    struct Case { LANGID language; int number; const char* starts; };
    const Case cases[] = {
        {0x0407, 15, "Der Scanner ist nicht angeschlossen."},
        {0x0807, 15, "Der Scanner ist nicht angeschlossen."}, // Swiss German reads German
        {0x040c, 15, "Le scanner n'est pas connect\351."},
        {0x0c0c, 30, "Le fichier de t\342ches %1"},            // Canadian French reads French
        {0x0409, 15, "The scanner is not connected."},
        {0x0410, 15, "The scanner is not connected."},        // Italian: no table, English
        {0x0000, 14, "Do you want to quit %1?"},
    };
    for (const Case& c : cases) {
        const char* text = tovmsg::MessageText(c.language, c.number);
        ASSERT_NE(text, nullptr) << std::hex << c.language;
        EXPECT_EQ(std::string(text).rfind(c.starts, 0), 0u) << std::hex << c.language << ": " << text;
    }
    EXPECT_EQ(tovmsg::MessageText(0x0407, 9999), nullptr);

    // A number that a translation lacks, as one added after the table was made.
    const tovmsg::Message partial[] = {{14, "Quillet beenden?"}};
    EXPECT_STREQ(tovmsg::MessageText(partial, 1, 14), "Quillet beenden?");
    EXPECT_STREQ(tovmsg::MessageText(partial, 1, 15), tovmsg::MessageText(0x0409, 15));
    EXPECT_EQ(tovmsg::MessageText(partial, 1, 9999), nullptr);
}

} // namespace
