// The driver installer's outcome: only a run that was seen to end gives its
// exit code; anything else is the failure case, 0x80000000.
#include "install/core/driver_installer.h"

#include <gtest/gtest.h>

#include "test_support/scratch.h"

namespace {
std::string SystemProgram(const char* name) {
    char folder[MAX_PATH] = "";
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}
} // namespace

TEST(DriverInstaller, AStartThatFailedInstalledNothing) {
    EXPECT_EQ(DriverInstallerOutcome(ShellStartResult()), kNothingInstalled);
}

TEST(DriverInstaller, AStartWithoutAProcessInstalledNothing) {
    ShellStartResult start;
    start.started = true;
    EXPECT_EQ(DriverInstallerOutcome(start), kNothingInstalled);
}

TEST(DriverInstaller, AnExitCodeThatCannotBeReadInstalledNothing) {
    // A handle that can be waited for but has no exit code to read.
    ShellStartResult start;
    start.started = true;
    start.process.reset(CreateEventA(nullptr, TRUE, TRUE, nullptr));
    ASSERT_TRUE(start.process);
    EXPECT_EQ(DriverInstallerOutcome(start), kNothingInstalled);
}

TEST(DriverInstaller, AProgramThatCannotBeStartedInstalledNothing) {
    const test_support::ScratchFolder folder("driver_installer");
    EXPECT_EQ(RunDriverInstaller(folder.Write("dpinst.exe", "This is no program.\r\n"), "/q /SA"),
              kNothingInstalled);
    EXPECT_EQ(RunDriverInstaller(folder.File("missing.exe"), "/q /SA"), kNothingInstalled);
}

TEST(DriverInstaller, TheExitCodeOfARunThatEndedIsTheOutcome) {
    const std::string shell = SystemProgram("cmd.exe");
    EXPECT_EQ(RunDriverInstaller(shell, "/c exit 0"), 0u);
    EXPECT_EQ(RunDriverInstaller(shell, "/c exit 7"), 7u);
}

TEST(DriverInstaller, TheDefaultParametersFollowACatalogueInTheCurrentFolder) {
    char previous[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, previous);
    const test_support::ScratchFolder folder("driver_catalogue");
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
    EXPECT_EQ(DefaultDriverInstallerParameters(), "/SA");
    folder.Write("Oskarin.cat", "catalogue");
    EXPECT_EQ(DefaultDriverInstallerParameters(), "/q /SA");
    SetCurrentDirectoryA(previous); // the folder cannot go while it is the current one
}
