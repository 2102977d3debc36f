// Waiting for a started program while the thread's messages go on.
#include <gtest/gtest.h>

#include "framework/shell_start.h"
#include "message_window.h"

namespace {

int g_dispatched = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP)
        ++g_dispatched;
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(ShellStartTest, WaitingPumpsMessagesAndKeepsAQuitRequest) {
    HWND window = test_support::MakeMessageWindow("ShellStartTestWindow", CountingProc);
    ASSERT_NE(window, nullptr);

    ShellStart start;
    start.file = "cmd.exe";
    start.parameters = "/c exit 3";
    start.show = SW_HIDE;
    start.wantProcess = true;
    ShellStartResult started = StartThroughShell(start);
    ASSERT_TRUE(started.started && started.process);
    // What a program talking to every window would need answered meanwhile.
    PostMessageA(window, WM_APP, 0, 0);
    PostQuitMessage(7);

    DWORD exitCode = 0;
    EXPECT_TRUE(WaitForProcessEndPumping(started.process, exitCode));
    EXPECT_EQ(exitCode, 3u);
    EXPECT_EQ(g_dispatched, 1);
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
    DestroyWindow(window);
}

TEST(ShellStartTest, NoProcessNoWait) {
    DWORD exitCode = 99;
    EXPECT_FALSE(WaitForProcessEndPumping(UniqueHandle(), exitCode));
    EXPECT_EQ(exitCode, 99u);
}

} // namespace
