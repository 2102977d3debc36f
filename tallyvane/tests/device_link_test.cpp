#include "device_link.h"

#include <gtest/gtest.h>

#include <string>

#include "resource.h"

namespace {
std::string TempFolder(const char* name) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + name + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string ProgramFolder() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.rfind('\\') + 1);
}
} // namespace

TEST(OnDeviceEvent, AnswersOneToCounterProposeAndTwoOtherwise) {
    EXPECT_EQ(OnDeviceEvent(EVENTID_CounterPropose, MakeProposeValue(kSourceAdf, kProposePad), 0), 1u);
    for (uint32_t other : {0u, 1u, 2u, 4u, 0xFFFFFFFFu})
        EXPECT_EQ(OnDeviceEvent(other, 0, 0), 2u) << other;
}

TEST(DeviceLink, WithoutTheLibraryAsksForReinstalling) {
    std::string folder = TempFolder("tallyvane-no-library");
    DeleteFileA((folder + "ScanAdvanced.dll").c_str());
    DeviceLink link;
    EXPECT_EQ(link.Open(folder.c_str()), IDS_REINSTALL);
}

TEST(DeviceLink, ALibraryWithoutTheEntryPointAsksForReinstalling) {
    // Any other DLL under the expected name lacks "SAA_GetFunctionTable".
    std::string folder = TempFolder("tallyvane-wrong-library");
    std::string impostor = folder + "ScanAdvanced.dll";
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "sample-de\\dialog_sample_res.dll").c_str(), impostor.c_str(), FALSE));
    {
        DeviceLink link;
        EXPECT_EQ(link.Open(folder.c_str()), IDS_REINSTALL);
    }
    // Unloaded again: the file can go.
    EXPECT_TRUE(DeleteFileA(impostor.c_str()));
}
