// The job file writer against real registry keys: each case builds a button
// settings tree, writes the file and compares the text the job engine reads.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "family/job_file/job_file_writer.h"
#include "family/scrambled_text.h"
#include "framework/protected_text.h"
#include "test_support/refused_protection.h"
#include "test_support/scratch.h"

namespace {

using job_file::JobFileWriter;
using test_support::ScratchFolder;
using test_support::ScratchKey;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text from the first button section on, with line ends as "\n".
std::string Sections(const std::string& file) {
    const size_t first = file.find("\r\n[", file.find("[Summary]") + 1);
    if (first == std::string::npos)
        return "";
    std::string text;
    for (char c : file.substr(first + 2))
        if (c != '\r')
            text += c;
    return text;
}

std::string Summary(const std::string& path, const char* key) {
    char value[512] = "";
    GetPrivateProfileStringA("Summary", key, "(missing)", value, sizeof value, path.c_str());
    return value;
}

class JobFileWriterTest : public ::testing::Test {
public:
    JobFileWriterTest()
        : m_manager(HKEY_CURRENT_USER, "Software\\Quillet Tests\\" + test_support::TestName()) {}

    void Set(const std::string& key, const char* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(
            RegSetKeyValueA(HKEY_CURRENT_USER, m_manager.Sub(key).c_str(), name, type, data, size),
            ERROR_SUCCESS);
    }
    void SetText(const std::string& key, const char* name, const std::string& text) {
        Set(key, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
    }
    void SetDword(const std::string& key, const char* name, DWORD value) {
        Set(key, name, REG_DWORD, &value, sizeof value);
    }
    void MakeKey(const std::string& key) {
        HKEY made = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, m_manager.Sub(key).c_str(), 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &made, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(made);
    }

protected:
    // Writes a file of these buttons (number, template key path).
    std::string Write(const std::vector<std::pair<int, std::string>>& buttons) {
        const std::string path = m_folder.File("Quillet.ini");
        JobFileWriter writer(path, m_manager.Path());
        writer.OnOpenFailure([this] { ++m_openFailures; });
        EXPECT_TRUE(writer.Begin(static_cast<int>(buttons.size())));
        for (const auto& button : buttons)
            EXPECT_TRUE(writer.AddButton(button.first, button.second));
        return path;
    }

    ScratchKey m_manager;
    ScratchFolder m_folder{"job_file_test"};
    int m_openFailures = 0;
};

TEST_F(JobFileWriterTest, ValuesAsTheJobEngineReadsThem) {
    // One byte more than is written, and not zero: the registry adds a
    // terminator to a text value whose last byte is not zero when the byte
    // after it is zero, which would make the value 51 bytes.
    std::vector<BYTE> multi(51);
    for (size_t i = 0; i < multi.size(); ++i)
        multi[i] = static_cast<BYTE>(i);
    const ULONGLONG large = 0x100000000ULL;
    const char expand[] = "%TEMP%";
    struct Case {
        const char* what;
        std::function<void(JobFileWriterTest&)> set;
        const char* line; // the line in section [1]; null: no line
    } cases[] = {
        {"text unchanged", [](auto& t) { t.SetText("filing\\1", "String Prefix", "Scan = 1; x"); },
         "String Prefix=Scan = 1; x\n"},
        {"DWORD signed", [](auto& t) { t.SetDword("filing\\1", "Serial Number", 0xFFFFFFFF); },
         "Serial Number=-1\n"},
        {"DWORD zero", [](auto& t) { t.SetDword("filing\\1", "Pad", 0); }, "Pad=0\n"},
        {"multi-text of 50 bytes in lines of 21",
         [&](auto& t) { t.Set("filing\\1", "List", REG_MULTI_SZ, multi.data(), 50); },
         "List=hex(7):00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,\\\n"
         "15,16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,\\\n"
         "2a,2b,2c,2d,2e,2f,30,31\n"},
        {"expandable text as bytes",
         [&](auto& t) { t.Set("filing\\1", "Where", REG_EXPAND_SZ, expand, sizeof expand); },
         "Where=hex(2):25,54,45,4d,50,25,00\n"},
        {"resource list type",
         [](auto& t) { t.Set("filing\\1", "Res", REG_RESOURCE_LIST, "\x01\x02", 2); },
         "Res=hex(8):01,02\n"},
        {"empty multi-text", [](auto& t) { t.Set("filing\\1", "None", REG_MULTI_SZ, "", 0); },
         "None=hex(7):\n"},
        {"QWORD left out",
         [&](auto& t) { t.Set("filing\\1", "Big", REG_QWORD, &large, sizeof large); }, nullptr},
        {"default value left out", [](auto& t) { t.SetText("filing\\1", "", "unnamed"); }, nullptr},
    };
    for (const Case& c : cases) {
        m_manager.Clear();
        c.set(*this);
        const std::string text = Sections(ReadFile(Write({{1, "filing"}})));
        EXPECT_EQ(text, std::string("[1]\n") + (c.line ? c.line : "")) << c.what;
    }
}

TEST_F(JobFileWriterTest, KeysDepthFirstWithEmptyKeysKept) {
    SetText("ftp\\3", "Description", "Upload");
    SetText("ftp\\3\\Folder", "1", "C:\\Scans");
    MakeKey("ftp\\3\\Session");
    SetText("ftp\\3\\Session\\1", "Host Name", "127.0.0.1");
    MakeKey("ftp\\3\\Session\\1\\Empty");
    SetDword("ftp\\3\\Applications\\1", "Launch", 1);
    const std::string path = Write({{3, "ftp"}});
    // Sub-keys come in the registry's (alphabetical) order.
    EXPECT_EQ(Sections(ReadFile(path)), "[3]\nDescription=Upload\n"
                                        "[3\\Applications]\n"
                                        "[3\\Applications\\1]\nLaunch=1\n"
                                        "[3\\Folder]\n1=C:\\Scans\n"
                                        "[3\\Session]\n"
                                        "[3\\Session\\1]\nHost Name=127.0.0.1\n"
                                        "[3\\Session\\1\\Empty]\n");
    EXPECT_EQ(Summary(path, "Root key"), m_manager.Path());
    EXPECT_EQ(Summary(path, "Utility Count"), "1");
    EXPECT_EQ(Summary(path, "3"), "ftp");
}

TEST_F(JobFileWriterTest, TwoButtonsOfOneTemplateAndAMissingSettingsKey) {
    SetText("filing\\1", "String Prefix", "One");
    SetText("filing\\4", "String Prefix", "Four");
    SetText("filing\\4\\Color", "Format", "2");
    const std::string path = Write({{1, "filing"}, {2, "copy"}, {4, "filing"}});
    EXPECT_EQ(Summary(path, "Utility Count"), "3");
    EXPECT_EQ(Summary(path, "1"), "filing");
    EXPECT_EQ(Summary(path, "2"), "copy");
    EXPECT_EQ(Summary(path, "4"), "filing");
    // The Summary keys written after a button's sections keep those sections.
    EXPECT_EQ(Sections(ReadFile(path)), "[1]\nString Prefix=One\n"
                                        "[4]\nString Prefix=Four\n"
                                        "[4\\Color]\nFormat=2\n");
    char value[64] = "";
    GetPrivateProfileStringA("4\\Color", "Format", "", value, sizeof value, path.c_str());
    EXPECT_STREQ(value, "2");
}

TEST_F(JobFileWriterTest, ScrambledPasswordIsWrittenProtected) {
    struct Case {
        std::string clear;
        std::string expected; // what opens again
    } cases[] = {
        {"s3cret", "s3cret"},
        {"with space and = sign", "with space and = sign"},
        {std::string(70, 'p'), std::string(63, 'p')}, // longer stored texts are cut
        {"", ""},
    };
    for (const Case& c : cases) {
        m_manager.Clear();
        std::vector<unsigned char> stored = scrambled_text::Scramble(c.clear);
        Set("ftp\\2\\Session\\1", "Password", REG_BINARY, stored.data(),
            static_cast<DWORD>(stored.size()));
        const std::string path = Write({{2, "ftp"}});
        char value[2048] = "";
        GetPrivateProfileStringA("2\\Session\\1", "Password", "(missing)", value, sizeof value,
                                 path.c_str());
        const std::string written = value;
        if (!c.clear.empty()) {
            EXPECT_EQ(written.rfind("protected:", 0), 0u) << written;
            EXPECT_EQ(written.find(c.expected), std::string::npos);
        } else {
            EXPECT_EQ(written, "");
        }
        CString opened;
        EXPECT_TRUE(UnprotectText(written.c_str(), opened));
        EXPECT_EQ(std::string(opened.c_str()), c.expected);
    }
}

TEST_F(JobFileWriterTest, APasswordThePlatformWillNotProtectIsReportedAndNotWritten) {
    SetText("ftp\\2", "String Prefix", "Two");
    std::vector<unsigned char> stored = scrambled_text::Scramble("s3cret");
    Set("ftp\\2\\Session\\1", "Password", REG_BINARY, stored.data(), static_cast<DWORD>(stored.size()));
    SetText("ftp\\2\\Session\\1", "User Name", "scanner");
    const std::string path = m_folder.File("Quillet.ini");
    std::vector<std::pair<std::string, std::string>> reports;
    {
        test_support::RefusedProtection refused;
        ASSERT_TRUE(refused.Active());
        JobFileWriter writer(path, m_manager.Path());
        writer.OnOpenFailure([this] { ++m_openFailures; });
        writer.OnUnprotectedSecret(
            [&reports](const std::string& section, const std::string& name) { reports.emplace_back(section, name); });
        ASSERT_TRUE(writer.Begin(1));
        EXPECT_FALSE(writer.AddButton(2, "ftp"));
    }
    const std::vector<std::pair<std::string, std::string>> expected = {{"2\\Session\\1", "Password"}};
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(m_openFailures, 0);
    const std::string text = ReadFile(path);
    // (The root key names the test, which has the word in it.)
    EXPECT_EQ(text.find("\nPassword="), std::string::npos) << text;
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
}

TEST_F(JobFileWriterTest, BeginReplacesAnOldFile) {
    const std::string path = m_folder.Write("Quillet.ini", "[Old]\r\nStale=1\r\n");
    JobFileWriter writer(path, m_manager.Path());
    ASSERT_TRUE(writer.Begin(0));
    EXPECT_EQ(ReadFile(path).find("Stale"), std::string::npos);
    EXPECT_EQ(Summary(path, "Utility Count"), "0");
}

TEST_F(JobFileWriterTest, AFileThatCannotBeOpenedIsReported) {
    SetText("filing\\1", "String Prefix", "One");
    // A folder of that name: neither the profile functions nor appending can write it.
    const std::string path = m_folder.MakeFolder("Quillet.ini");
    JobFileWriter writer(path, m_manager.Path());
    writer.OnOpenFailure([this] { ++m_openFailures; });
    writer.Begin(1);
    EXPECT_FALSE(writer.AddButton(1, "filing"));
    EXPECT_EQ(m_openFailures, 1);
}

} // namespace
