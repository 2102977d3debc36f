/*
 * Checks two mappings to the lower-case names that identify applications: from a plug-in library's
 * file name and from a button's name.
 */
#include <gtest/gtest.h>

#include "quillet/bridges/application_names.h"

namespace {
// An unlisted library keeps its extension in the lower-cased name, and "HWOCR.dll" shows that a
// name need not come from the file name.
TEST(ApplicationNamesTest, PluginLibrariesNameTheirApplications) {
    const struct {
        const char* dll;
        const char* name;
    } cases[] = {
        {"OCRUser.dll", "readiris"},     {"FineReader.DLL", "finereader"}, {"maxreader.dll", "maxreader"},
        {"THOCR.DLL", "thocr"},          {"BizCard.dll", "bizcard"},       {"CardIris.dll", "cardiris"},
        {"HotCard.dll", "hotcard"},      {"KKYFile.dll", "kkyfile"},       {"kkypost.DLL", "kkypost"},
        {"HWOCR.dll", "di express"},     {"Other App.DLL", "other app.dll"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ApplicationNameOfDll(c.dll).c_str(), c.name) << c.dll;
}

// An alias must match the whole name: "BizCard Finder" becomes "hotcard", while "BizCard Finder 2"
// is only lower-cased.
TEST(ApplicationNamesTest, ButtonNamesAreLowerCasedAndAliasesResolved) {
    const struct {
        const char* given;
        const char* name;
    } cases[] = {
        {"BizCard Finder", "hotcard"}, {"DI Express 6", "di express"}, {"ReadIris", "readiris"},
        {"bizcard", "bizcard"},        {"DI Express", "di express"},   {"BizCard Finder 2", "bizcard finder 2"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CanonicalApplicationName(c.given).c_str(), c.name) << c.given;
}
} // namespace
