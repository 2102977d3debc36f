// "fnEncryptPdf" through LoadLibrary and GetProcAddress, as the button manager finds it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "family/encrypt_pdf.h"
#include "test_support/scratch.h"

namespace {

TEST(EncryptPdfTest, AnswersNotSupportedAndWritesNothing) {
    HMODULE module = LoadLibraryA("EncryptPdf.dll");
    ASSERT_NE(module, nullptr);
    auto encrypt = reinterpret_cast<EncryptPdfFn>(reinterpret_cast<void*>(GetProcAddress(module, "fnEncryptPdf")));
    ASSERT_NE(encrypt, nullptr);
    test_support::ScratchFolder folder("encrypt_pdf_test");
    const std::string pdf = folder.Write("encrypt_in.pdf", "%PDF-1.4\n%%EOF\n"), out = folder.File("encrypt_out.pdf");
    const std::string text = folder.Write("encrypt_in.txt", "hello");
    EXPECT_EQ(encrypt(pdf.c_str(), out.c_str(), "user", "owner", 0), kEncryptPdfNotSupported);
    EXPECT_EQ(GetFileAttributesA(out.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(encrypt(text.c_str(), out.c_str(), "user", "owner", 0), kEncryptPdfNoFile);
    EXPECT_EQ(encrypt(folder.File("missing.pdf").c_str(), out.c_str(), "", "", 0), kEncryptPdfNoFile);
    EXPECT_EQ(encrypt(nullptr, out.c_str(), "", "", 0), kEncryptPdfBadArgument);
    EXPECT_EQ(encrypt(pdf.c_str(), "", "", "", 0), kEncryptPdfBadArgument);
    EXPECT_EQ(encrypt(std::string(400, 'a').c_str(), out.c_str(), "", "", 0), kEncryptPdfBadArgument);
    FreeLibrary(module);
}

} // namespace
