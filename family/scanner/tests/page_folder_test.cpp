#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "device/page_folder.h"

namespace {

class PageFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        m_folder = std::string(temp) + "page_folder_test_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_folder.c_str(), nullptr);
    }
    void TearDown() override {
        std::string all = m_folder + '\0';
        SHFILEOPSTRUCTA op = {};
        op.wFunc = FO_DELETE;
        op.pFrom = all.c_str();
        op.fFlags = FOF_NO_UI;
        SHFileOperationA(&op);
    }
    void Touch(const std::string& name) {
        HANDLE file = CreateFileA((m_folder + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(file);
    }
    std::string m_folder;
};

TEST_F(PageFolderTest, ListsImageFilesInNameOrderRegardlessOfCase) {
    for (const char* name : {"b.PNG", "A.tif", "c.jpeg", "a2.bmp", "notes.txt", "d.TIFF", "e.jpg", "noext"})
        Touch(name);
    CreateDirectoryA((m_folder + "\\b-folder.png").c_str(), nullptr);
    std::vector<std::string> expected;
    for (const char* name : {"A.tif", "a2.bmp", "b.PNG", "c.jpeg", "d.TIFF", "e.jpg"})
        expected.push_back(m_folder + "\\" + name);
    EXPECT_EQ(ListPageFiles(m_folder.c_str()), expected);
    EXPECT_EQ(ListPageFiles((m_folder + "\\").c_str()), expected);
}

TEST_F(PageFolderTest, AMissingOrEmptyFolderHasNoPages) {
    EXPECT_TRUE(ListPageFiles(m_folder.c_str()).empty());
    EXPECT_TRUE(ListPageFiles((m_folder + "\\missing").c_str()).empty());
    EXPECT_TRUE(ListPageFiles("").empty());
}

} // namespace
