#include "tallyvane/device_link.h"

#include <gtest/gtest.h>

#include <string>

#include "tallyvane/resource.h"
#include "test_support/scratch.h"

namespace {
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
    const test_support::ScratchFolder folder("tallyvane-no-library");
    DeviceLink link;
    EXPECT_EQ(link.Open(folder.Slash().c_str()), IDS_REINSTALL);
}

TEST(DeviceLink, ALibraryWithoutTheEntryPointAsksForReinstalling) {
    // Any other DLL under the expected name lacks "SAA_GetFunctionTable".
    const test_support::ScratchFolder folder("tallyvane-wrong-library");
    const std::string impostor = folder.File("ScanAdvanced.dll");
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "sample-de\\dialog_sample_res.dll").c_str(), impostor.c_str(), FALSE));
    {
        DeviceLink link;
        EXPECT_EQ(link.Open(folder.Slash().c_str()), IDS_REINSTALL);
    }
    // Unloaded again: the file can go.
    EXPECT_TRUE(DeleteFileA(impostor.c_str()));
}
