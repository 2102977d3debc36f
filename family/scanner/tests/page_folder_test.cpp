#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "family/scanner/device/page_folder.h"
#include "test_support/scratch.h"

namespace {

class PageFolderTest : public ::testing::Test {
protected:
    void Touch(const std::string& name) { m_scratch.Write(name); }
    test_support::ScratchFolder m_scratch{"page_folder_test"};
    const std::string& m_folder = m_scratch.Path();
};

TEST_F(PageFolderTest, ListsImageFilesInNameOrderRegardlessOfCase) {
    for (const char* name : {"b.PNG", "A.tif", "c.jpeg", "a2.bmp", "notes.txt", "d.TIFF", "e.jpg", "noext"})
        Touch(name);
    m_scratch.MakeFolder("b-folder.png");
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
