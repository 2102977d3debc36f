// ReloadConfiguration, the install path and the display model on a real CInstallApp.
#include <gtest/gtest.h>

#include "framework/handles.h"
#include "install/core/install_app.h"
#include "install/core/system_paths.h"
#include "test_support/scratch.h"

namespace {
// Gives each test an application with a scratch model folder holding three languages and an
// AP.INI. A test sets languageKey, calls ReloadConfiguration and looks at the state. No
// Language.Dll exists until PlaceLibrary puts one there.
class ReloadTest : public testing::Test {
protected:
    void SetUp() override {
        InstallerState& s = m_app.State();
        // The test program itself serves as the default resource module, so the tests can compare
        // GetResourceModule with GetModuleHandleA(nullptr).
        s.defaultResources = GetModuleHandleA(nullptr);
        m_app.SetResourceModule(s.defaultResources);
        s.programFolder = m_folder.Slash();
        // File and folder names are appended directly to modelFolder, so it must end in a
        // backslash.
        s.modelFolder = m_folder.MakeFolder("Model") + "\\";
        for (const char* language : {"English", "German", "French"}) {
            m_folder.MakeFolder(std::string("Model\\") + language);
            // Each title is the name of its language, so Title() shows which Language.ini was
            // read.
            m_folder.Write(std::string("Model\\") + language + "\\Language.ini",
                           std::string("[System]\nTitle=") + language + "\n");
        }
        // A language entry is its key, then the folder name and a number: 1036 has the folder
        // French and the number 12.
        m_folder.Write("Model\\AP.INI",
                       "[Language]\nDefault=1033\n1033=English,9\n1031=German,7\n1036=French,12\n");
    }
    void TearDown() override {
        m_app.State().languageTable.Clear();
        m_app.ReloadConfiguration(false); // releases the library, which would keep its file
    }
    // Copies the running test program under the library's name, which gives a loadable module
    // without building one. Call it before ReloadConfiguration(true).
    void PlaceLibrary(const char* language) {
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        CopyFileA(self, (m_app.State().modelFolder + language + "\\Language.Dll").c_str(), FALSE);
    }
    // The files write [System] and Title=, so this lookup also relies on the table finding names
    // whatever their case.
    std::string Title() { return m_app.State().languageTable.Value("SYSTEM", "TITLE"); }

    // Made before the application and removed after it.
    test_support::ScratchFolder m_folder{"reload_test"};
    CInstallApp m_app;
};
} // namespace

TEST_F(ReloadTest, ReadsApIniAndTheLanguagesTexts) {
    m_app.State().languageKey = "1031";
    ASSERT_TRUE(m_app.ReloadConfiguration(false));
    EXPECT_EQ(m_app.State().languageKey, "1031");
    EXPECT_EQ(Title(), "German");
    // The folder comes from the key passed in, not from the current language 1031, and has no
    // backslash at its end.
    EXPECT_EQ(m_app.LanguageFolder("1036"), m_app.State().modelFolder + "French");
}

TEST_F(ReloadTest, AnUnlistedLanguageTakesTheDefault) {
    m_app.State().languageKey = "2052";
    ASSERT_TRUE(m_app.ReloadConfiguration(false));
    // AP.INI has no 2052, so Default=1033 applies, and the state's key is replaced along with the
    // texts.
    EXPECT_EQ(m_app.State().languageKey, "1033");
    EXPECT_EQ(Title(), "English");
    // Looking for the unlisted key must not leave an entry for it in the table.
    EXPECT_FALSE(m_app.State().apTable.HasKey("LANGUAGE", "2052"));
}

TEST_F(ReloadTest, WithoutApIniTheLanguageTableStays) {
    m_app.State().languageKey = "1031";
    ASSERT_TRUE(m_app.ReloadConfiguration(false));
    DeleteFileA((m_app.State().modelFolder + "AP.INI").c_str());
    // The first reload filled the table with German. This one fails for lack of AP.INI and must
    // leave those texts and the program's own resource module in place.
    EXPECT_FALSE(m_app.ReloadConfiguration(true));
    EXPECT_EQ(Title(), "German");
    EXPECT_EQ(m_app.GetResourceModule(), GetModuleHandleA(nullptr));
}

TEST_F(ReloadTest, TheLanguagesLibraryBecomesTheResourceModule) {
    PlaceLibrary("German");
    m_app.State().languageKey = "1031";
    ASSERT_TRUE(m_app.ReloadConfiguration(true));
    ASSERT_TRUE(m_app.State().resourceLibrary);
    // resourceLibrary owns the module; the application only hands out the same handle.
    EXPECT_EQ(m_app.GetResourceModule(), m_app.State().resourceLibrary.get());
    EXPECT_EQ(m_app.State().languageKey, "1031");
    EXPECT_EQ(Title(), "German");
    // Reloading without the library must release it and go back to the program's resources, not
    // keep a handle to an unloaded module.
    ASSERT_TRUE(m_app.ReloadConfiguration(false));
    EXPECT_FALSE(m_app.State().resourceLibrary);
    EXPECT_EQ(m_app.GetResourceModule(), GetModuleHandleA(nullptr));
}

TEST_F(ReloadTest, AMissingLibraryFallsBackToTheDefaultLanguage) {
    // Only English gets a library, so the request for French ends at the default 1033. Key, texts
    // and library must all change together, or the dialogs and texts would be in different
    // languages.
    PlaceLibrary("English");
    m_app.State().languageKey = "1036";
    ASSERT_TRUE(m_app.ReloadConfiguration(true));
    EXPECT_TRUE(m_app.State().resourceLibrary);
    EXPECT_EQ(m_app.State().languageKey, "1033");
    EXPECT_EQ(Title(), "English");
}

TEST_F(ReloadTest, WithoutAnyLibraryTheProgramsOwnResourcesServe) {
    m_app.State().languageKey = "1036";
    ASSERT_TRUE(m_app.ReloadConfiguration(true));
    EXPECT_FALSE(m_app.State().resourceLibrary);
    EXPECT_EQ(m_app.GetResourceModule(), GetModuleHandleA(nullptr));
    // The language still changes to the default although English has no library either.
    EXPECT_EQ(m_app.State().languageKey, "1033");
    EXPECT_EQ(Title(), "English");
}

TEST_F(ReloadTest, ExpandsSpecificationsWithTheLanguagesCode) {
    m_app.State().languageKey = "1036";
    ASSERT_TRUE(m_app.ReloadConfiguration(false));
    m_app.State().installPath = "E:\\Apps";
    // The call returns the fifth field and rewrites the specification in place: the first, third
    // and fourth fields gain "&", "@" and "#", and %5 becomes HKEY_LOCAL_MACHINE. %Ht becomes
    // 000c, which is French's 12 as four hexadecimal digits.
    std::string spec = "1,%5\\K,1,0,x.exe,/code %Ht";
    EXPECT_EQ(m_app.ExpandInstallSpec(spec), "x.exe");
    EXPECT_EQ(spec, "&1,HKEY_LOCAL_MACHINE\\K,@1,#0,x.exe,/code 000c");
    // Here %3 is the install path and %DT the language key in decimal.
    spec = "1,%5\\K,1,0,x.exe,/d \"%3\" /l %DT";
    m_app.ExpandInstallSpec(spec);
    EXPECT_EQ(spec, "&1,HKEY_LOCAL_MACHINE\\K,@1,#0,x.exe,/d \"E:\\Apps\" /l 1036");
    spec = "1,%5\\K,1,0,x.exe,%1";
    m_app.ExpandInstallSpec(spec);
    EXPECT_EQ(spec, "&1,HKEY_LOCAL_MACHINE\\K,@1,#0,x.exe," + WindowsDrive());
}

TEST_F(ReloadTest, TheDisplayModelFollowsTheSingleModelFlag) {
    InstallerState& s = m_app.State();
    s.languageKey = "1033";
    s.modelTable.AddLine("QS-1000", "1033=Oskarin,QS-1000");
    s.modelTable.AddLine("QS-2000", "1033=Oskarin,QS-2000");
    s.currentModel = "QS-1000";
    // currentModel and the selected entry name different models, so the result shows which of them
    // was used.
    s.foundModels = {{0, "QS-1000"}, {1, "QS-2000"}};
    s.selectedModel = 1;
    std::string text = "%1 %2";
    m_app.SubstituteModelNames(text);
    EXPECT_EQ(text, "Oskarin QS-2000");
    // With singleModel set, currentModel decides and the selection of QS-2000 no longer counts.
    s.singleModel = true;
    text = "%2";
    m_app.SubstituteModelNames(text);
    EXPECT_EQ(text, "QS-1000");
}

TEST(InstallPath, FirstPlaceholderOnly) {
    auto programFiles = [] { return std::string("C:\\Program Files"); };
    EXPECT_EQ(ExpandInstallPath("%1\\Oskarin", "C:", programFiles), "C:\\Oskarin");
    EXPECT_EQ(ExpandInstallPath("%2\\Oskarin", "C:", programFiles), "C:\\Program Files\\Oskarin");
    // The %2 after an expanded %1 stays as written.
    EXPECT_EQ(ExpandInstallPath("%1\\%2", "C:", programFiles), "C:\\%2");
    EXPECT_EQ(ExpandInstallPath("D:\\Apps", "C:", programFiles), "D:\\Apps");
}

namespace {
const char kMachineKey[] = "Software\\Oskarin Corp\\InstallCoreTest Machine";
const char kVersionKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";

// HKEY_LOCAL_MACHINE of this process redirected to a scratch key, so that each
// test decides what "ProgramFilesDir" holds, if anything.
class ProgramFilesTest : public testing::Test {
protected:
    void SetUp() override {
        m_machine = m_scratch.Create();
        // A null key would make RegOverridePredefKey restore the real HKEY_LOCAL_MACHINE, so a
        // failed creation must end the test here.
        ASSERT_TRUE(m_machine);
        ASSERT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_machine.get()), ERROR_SUCCESS);
    }
    // The redirection holds for the whole process, so it has to be undone before other tests use
    // the registry.
    void TearDown() override { RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr); }
    // Null data creates the key without the value, which lets a test tell a missing value from a
    // missing key.
    void SetProgramFiles(DWORD type, const void* data, DWORD size) {
        UniqueKey version = m_scratch.Create(kVersionKey);
        ASSERT_TRUE(version);
        if (data)
            RegSetValueExA(version.get(), "ProgramFilesDir", 0, type, static_cast<const BYTE*>(data), size);
    }

    test_support::ScratchKey m_scratch{HKEY_CURRENT_USER, kMachineKey};
    UniqueKey m_machine;
};
} // namespace

TEST_F(ProgramFilesTest, TheRegistryValueIsTheFolder) {
    const char folder[] = "F:\\Programme";
    // For an array sizeof counts the terminating null, which belongs to the size of a REG_SZ
    // value.
    SetProgramFiles(REG_SZ, folder, sizeof(folder));
    EXPECT_EQ(ProgramFilesFolder("D:"), "F:\\Programme");
}

TEST_F(ProgramFilesTest, WithoutTheKeyTheDrivesProgramFilesFolder) {
    EXPECT_EQ(ProgramFilesFolder("D:"), "D:\\Program Files");
    EXPECT_EQ(ExpandInstallPath("%2\\Oskarin", "C:", [] { return ProgramFilesFolder("E:"); }),
              "E:\\Program Files\\Oskarin");
}

TEST_F(ProgramFilesTest, WithoutTheValueTheDrivesProgramFilesFolder) {
    SetProgramFiles(REG_SZ, nullptr, 0);
    EXPECT_EQ(ProgramFilesFolder("D:"), "D:\\Program Files");
}

TEST_F(ProgramFilesTest, AValueThatIsNoTextIsNotRead) {
    const DWORD number = 7;
    SetProgramFiles(REG_DWORD, &number, sizeof(number));
    EXPECT_EQ(ProgramFilesFolder("D:"), "D:\\Program Files");
}

TEST_F(ProgramFilesTest, AValueLongerThanAPathIsNotRead) {
    // The text has 3 + 300 = 303 characters, more than the 260 of MAX_PATH.
    const std::string folder = "F:\\" + std::string(300, 'x');
    SetProgramFiles(REG_SZ, folder.c_str(), static_cast<DWORD>(folder.size() + 1));
    EXPECT_EQ(ProgramFilesFolder("D:"), "D:\\Program Files");
}

TEST(InstallPath, TheDrivesAreTwoCharacters) {
    EXPECT_EQ(SystemDrive().size(), 2u);
    EXPECT_EQ(SystemDrive()[1], ':');
    EXPECT_EQ(WindowsDrive().size(), 2u);
    EXPECT_EQ(WindowsDrive()[1], ':');
}
