// The export as the dialog runs it, against real registry keys and files:
// what the progress shows, and a job file that cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillet/config/config_export.h"
#include "family/scrambled_text.h"
#include "test_support/refused_protection.h"
#include "test_support/scratch.h"

namespace {

using test_support::ScratchFolder;
using test_support::ScratchKey;

struct Recorded {
    std::vector<std::pair<std::string, int>> steps;
    std::vector<std::string> completed;
};

class RecordingProgress : public ExportProgress {
public:
    explicit RecordingProgress(Recorded& record) : m_record(record) {}
    void Step(const char* text, int percent) override { m_record.steps.emplace_back(text, percent); }
    void Completed(const char* text) override { m_record.completed.emplace_back(text); }

private:
    Recorded& m_record;
};

// Every report counted alike; the password report keeps its button.
ExportReports Counting(int& failures, int* unprotectedButton = nullptr) {
    ExportReports reports;
    reports.cannotWrite = [&failures] { ++failures; };
    reports.unprotectedSecret = [&failures, unprotectedButton](int button) {
        ++failures;
        if (unprotectedButton)
            *unprotectedButton = button;
    };
    return reports;
}

std::string Summary(const std::string& path, const char* key) {
    char value[512] = "";
    GetPrivateProfileStringA("Summary", key, "(missing)", value, sizeof value, path.c_str());
    return value;
}

class ConfigExportTest : public ::testing::Test {
protected:
    ConfigExportTest() : m_manager(HKEY_CURRENT_USER, "Software\\Quillet Tests\\" + test_support::TestName()) {
        for (const char* key : {"filing\\1", "copy\\2", "filing\\3"}) {
            const std::string text = std::string("settings of ") + key;
            RegSetKeyValueA(HKEY_CURRENT_USER, m_manager.Sub(key).c_str(), "String Prefix", REG_SZ, text.c_str(),
                            static_cast<DWORD>(text.size() + 1));
        }
    }

    ExportRequest Request(const std::string& path) const {
        ExportRequest request;
        request.path = path.c_str();
        request.managerKeyPath = m_manager.Path().c_str();
        request.buttons = {{1, "filing"}, {2, "copy"}, {3, "filing"}};
        request.stepMessage = "Exporting the button settings to %s";
        return request;
    }

    ScratchKey m_manager;
    ScratchFolder m_folder{"config_export_test"};
};

TEST_F(ConfigExportTest, ThreeButtonsShowAThirdEachThenCompleted) {
    const std::string path = m_folder.File("Quillet.ini");
    Recorded record;
    RecordingProgress progress(record);
    int failures = 0;
    EXPECT_TRUE(ExportConfiguration(Request(path), progress, Counting(failures)));
    EXPECT_EQ(failures, 0);
    const std::string text = "Exporting the button settings to " + path;
    const std::vector<std::pair<std::string, int>> expected = {{text, 33}, {text, 66}, {text, 100}};
    EXPECT_EQ(record.steps, expected);
    EXPECT_EQ(record.completed, std::vector<std::string>{"Export to ini...100% completed"});
    EXPECT_EQ(Summary(path, "Utility Count"), "3");
    EXPECT_EQ(Summary(path, "3"), "filing");
    char value[256] = "";
    GetPrivateProfileStringA("2", "String Prefix", "", value, sizeof value, path.c_str());
    EXPECT_STREQ(value, "settings of copy\\2");
}

TEST_F(ConfigExportTest, AFileThatCannotBeWrittenIsReportedOnceAndNeverCompleted) {
    // A folder where the file should be: nothing can write it.
    const std::string path = m_folder.MakeFolder("Quillet.ini");
    Recorded record;
    RecordingProgress progress(record);
    int failures = 0;
    EXPECT_FALSE(ExportConfiguration(Request(path), progress, Counting(failures)));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(record.steps.empty());
    EXPECT_TRUE(record.completed.empty());
}

TEST_F(ConfigExportTest, APasswordThatCannotBeProtectedIsReportedOnceAndNothingIsWritten) {
    // Button 2 keeps a password; the platform will not protect it.
    const std::vector<unsigned char> password = scrambled_text::Scramble("s3cret");
    ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, m_manager.Sub("copy\\2\\Session\\1").c_str(), "Password",
                              REG_BINARY, password.data(), static_cast<DWORD>(password.size())),
              ERROR_SUCCESS);
    const std::string path = m_folder.File("Quillet.ini");
    Recorded record;
    RecordingProgress progress(record);
    int failures = 0, button = 0;
    {
        test_support::RefusedProtection refused;
        ASSERT_TRUE(refused.Active());
        EXPECT_FALSE(ExportConfiguration(Request(path), progress, Counting(failures, &button)));
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(button, 2);
    // Button 1 was written before; the file goes all the same, so that no
    // job runs from a file without the password.
    EXPECT_EQ(record.steps.size(), 1u);
    EXPECT_TRUE(record.completed.empty());
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(ExportTexts, PercentAndStepText) {
    EXPECT_EQ(ExportPercent(0, 4), 25);
    EXPECT_EQ(ExportPercent(3, 4), 100);
    EXPECT_EQ(ExportPercent(0, 1), 100);
    EXPECT_EQ(ExportPercent(0, 0), 100);
    struct Case {
        const char* message;
        const char* expected;
    } cases[] = {
        {"Exporting to %s", "Exporting to C:\\P\\Quillet.ini"},
        // Only the first "%s" is the path; nothing else in the text is a format.
        {"%s then %s and %d%n", "C:\\P\\Quillet.ini then %s and %d%n"},
        {"No place for it", "No place for it"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ExportStepText(c.message, "C:\\P\\Quillet.ini").c_str(), c.expected) << c.message;
}

} // namespace
