// "fnEncryptPdf" through LoadLibrary and GetProcAddress, as the button manager finds it.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

#include "family/encrypt_pdf.h"

namespace {

TEST(EncryptPdfTest, AnswersNotSupportedAndWritesNothing) {
    HMODULE module = LoadLibraryA("EncryptPdf.dll");
    ASSERT_NE(module, nullptr);
    auto encrypt = reinterpret_cast<EncryptPdfFn>(reinterpret_cast<void*>(GetProcAddress(module, "fnEncryptPdf")));
    ASSERT_NE(encrypt, nullptr);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string pdf = std::string(temp) + "encrypt_in.pdf", out = std::string(temp) + "encrypt_out.pdf";
    const std::string text = std::string(temp) + "encrypt_in.txt";
    { std::ofstream(pdf) << "%PDF-1.4\n%%EOF\n"; }
    { std::ofstream(text) << "hello"; }
    DeleteFileA(out.c_str());
    EXPECT_EQ(encrypt(pdf.c_str(), out.c_str(), "user", "owner", 0), kEncryptPdfNotSupported);
    EXPECT_EQ(GetFileAttributesA(out.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(encrypt(text.c_str(), out.c_str(), "user", "owner", 0), kEncryptPdfNoFile);
    EXPECT_EQ(encrypt((std::string(temp) + "missing.pdf").c_str(), out.c_str(), "", "", 0), kEncryptPdfNoFile);
    EXPECT_EQ(encrypt(nullptr, out.c_str(), "", "", 0), kEncryptPdfBadArgument);
    EXPECT_EQ(encrypt(pdf.c_str(), "", "", "", 0), kEncryptPdfBadArgument);
    EXPECT_EQ(encrypt(std::string(400, 'a').c_str(), out.c_str(), "", "", 0), kEncryptPdfBadArgument);
    DeleteFileA(pdf.c_str());
    DeleteFileA(text.c_str());
    FreeLibrary(module);
}

} // namespace
