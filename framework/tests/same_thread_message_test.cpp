/*
 * Checks a per-thread message filter that, once installed for one message and one wParam, keeps
 * posted copies from the window while sent ones still arrive. The fixture's window procedure
 * records each arrival of the message, and the tests send or post, run the queue where needed,
 * then compare the records. Posted messages need a pump to arrive; a send on the window's own
 * thread does not.
 */
#include "framework/same_thread_message.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

constexpr WPARAM kGuarded = 0x2200115;
constexpr WPARAM kOther = 0x5080330;
constexpr UINT kDone = WM_APP + 1;

// A window that notes what reaches it of the test's message and whether each
// came from a call on its own thread.
struct Heard {
    WPARAM wParam;
    LPARAM lParam;
    bool fromThisThread;
};

class SameThreadMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        message = RegisterWindowMessageA("Same Thread Message Test");
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &SameThreadMessageTest::WindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "SameThreadMessageTest";
        // The class stays registered after a test, so later tests in the same process fail here
        // and create their window from the first registration.
        RegisterClassA(&windowClass);
        window = CreateWindowExA(0, "SameThreadMessageTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        s_test = this;
    }

    void TearDown() override {
        DestroyWindow(window);
        s_test = nullptr;
    }

    // Takes the queue's messages through GetMessage or PeekMessage until the
    // end mark, posted after everything else, has come.
    void Pump(bool peek) {
        // Posted messages come out in order, so once this one is dispatched the earlier posts have
        // been taken or dropped.
        PostMessageA(window, kDone, 0, 0);
        done = false;
        const DWORD start = GetTickCount();
        // The unsigned difference stays right even when the tick count wraps to zero.
        while (!done && GetTickCount() - start < 10000) {
            MSG queued;
            if (peek ? PeekMessageA(&queued, nullptr, 0, 0, PM_REMOVE) : GetMessageA(&queued, nullptr, 0, 0) > 0)
                DispatchMessageA(&queued);
        }
        ASSERT_TRUE(done) << "the end mark never came";
    }

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        SameThreadMessageTest* test = s_test;
        if (test && msg == test->message) {
            test->heard.push_back({wParam, lParam, SameThreadMessage::FromThisThread()});
            // DefWindowProc would answer 0 here, so a sender that gets 1 knows this branch ran.
            return 1;
        }
        if (test && msg == kDone) {
            test->done = true;
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }

    // The window procedure is a plain callback without an object, so it finds the running test
    // here; while null, messages get default handling.
    static SameThreadMessageTest* s_test;
    UINT message = 0;
    HWND window = nullptr;
    bool done = false;
    std::vector<Heard> heard;
};

SameThreadMessageTest* SameThreadMessageTest::s_test = nullptr;

TEST_F(SameThreadMessageTest, ACallOnTheThreadArrivesAndCountsAsItsOwn) {
    SameThreadMessage filter;
    ASSERT_TRUE(filter.Install(message, kGuarded));
    EXPECT_EQ(SendMessageA(window, message, kGuarded, 7), 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].lParam, 7);
    EXPECT_TRUE(heard[0].fromThisThread);
}

TEST_F(SameThreadMessageTest, PostedCopiesNeverArriveWhateverLoopTakesThem) {
    for (bool peek : {false, true}) {
        heard.clear();
        // Lives for one round only: the next Install on this thread needs the previous filter
        // gone.
        SameThreadMessage filter;
        ASSERT_TRUE(filter.Install(message, kGuarded));
        PostMessageA(window, message, kGuarded, 0x12345678);
        // The same message with another wParam carries no address and passes.
        PostMessageA(window, message, kOther, 2);
        Pump(peek);
        ASSERT_EQ(heard.size(), 1u) << (peek ? "PeekMessage" : "GetMessage");
        EXPECT_EQ(heard[0].wParam, kOther);
    }
}

TEST_F(SameThreadMessageTest, ASendFromAnotherThreadDoesNotCountAsTheThreadsOwn) {
    SameThreadMessage filter;
    ASSERT_TRUE(filter.Install(message, kGuarded));
    HWND target = window;
    const UINT id = message;
    LRESULT answer = 0;
    // Blocks until the window's thread has handled the message, so joining before the loop below
    // would deadlock.
    std::thread sender([&] { answer = SendMessageA(target, id, kGuarded, 9); });
    // The send is served while this thread waits for messages.
    const DWORD start = GetTickCount();
    while (heard.empty() && GetTickCount() - start < 10000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_SENDMESSAGE);
        MSG none;
        // Even without removing anything, peeking delivers sends waiting from other threads, which
        // is what fills the record.
        PeekMessageA(&none, nullptr, 0, 0, PM_NOREMOVE);
    }
    sender.join();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].fromThisThread);
    EXPECT_EQ(answer, 1);
}

TEST_F(SameThreadMessageTest, RemovedFilterLetsPostedCopiesThroughAgainAndOnlyOneFilterPerThread) {
    SameThreadMessage first;
    ASSERT_TRUE(first.Install(message, kGuarded));
    SameThreadMessage second;
    // Refused while the first filter holds the thread, even for the same message and wParam.
    EXPECT_FALSE(second.Install(message, kGuarded));
    first.Remove();
    PostMessageA(window, message, kGuarded, 3);
    Pump(false);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].lParam, 3);
    // After the first is gone another may take the thread.
    EXPECT_TRUE(second.Install(message, kGuarded));
}

} // namespace
