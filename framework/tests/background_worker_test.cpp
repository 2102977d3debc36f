// A call run on the worker's thread while the caller goes on.
#include <gtest/gtest.h>

#include <atomic>
#include <new>

#include "framework/background_worker.h"
#include "message_window.h"

namespace {

// Checks the worker from the caller's side: Start hands over a call, Finish waits and returns its
// result, and Busy stays true between the two. The calls report back through captured references,
// so the variables must live until the wait is over. This window procedure serves the test in
// which the call sends a message to the waiting thread; it answers with double the number sent.
LRESULT CALLBACK AnsweringProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP)
        return static_cast<LRESULT>(wParam) * 2;
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(BackgroundWorkerTest, CallsRunOnAnotherThreadOneAfterAnother) {
    BackgroundWorker worker;
    EXPECT_FALSE(worker.Busy());
    EXPECT_EQ(worker.Finish(), 0); // nothing started
    const DWORD caller = GetCurrentThreadId();
    DWORD first = 0;
    // Three rounds show that the worker can be used again after Finish and that it keeps its
    // thread: the id from round 1 is compared with those of the later rounds.
    for (int round = 1; round <= 3; ++round) {
        DWORD ranOn = 0;
        ASSERT_TRUE(worker.Start([&ranOn, round] {
            ranOn = GetCurrentThreadId();
            return round * 10;
        }));
        EXPECT_TRUE(worker.Busy());
        EXPECT_EQ(worker.Finish(), round * 10);
        EXPECT_FALSE(worker.Busy());
        EXPECT_NE(ranOn, caller);
        if (round == 1)
            first = ranOn;
        EXPECT_EQ(ranOn, first); // one thread for all the calls
    }
}

TEST(BackgroundWorkerTest, ASecondCallIsRefusedWhileOneRuns) {
    BackgroundWorker worker;
    // The event holds the first call back, so it is certain to be running when the second is
    // offered.
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(worker.Start([release] {
        WaitForSingleObject(release, INFINITE);
        return 1;
    }));
    bool secondRan = false;
    EXPECT_FALSE(worker.Start([&secondRan] {
        secondRan = true;
        return 2;
    }));
    // Must come before Finish, which would otherwise wait for a call that cannot end.
    SetEvent(release);
    EXPECT_EQ(worker.Finish(), 1);
    EXPECT_FALSE(secondRan);
    CloseHandle(release);
}

TEST(BackgroundWorkerTest, ACallThatThrowsFailsAndTheWorkerGoesOn) {
    BackgroundWorker worker;
    ASSERT_TRUE(worker.Start([]() -> int { throw std::bad_alloc(); }));
    // An exception gives the same 0 as having started nothing; the 7 that follows shows that the
    // thread survived it.
    EXPECT_EQ(worker.Finish(), 0);
    ASSERT_TRUE(worker.Start([] { return 7; }));
    EXPECT_EQ(worker.Finish(), 7);
}

// A call that talks to a window of the waiting thread would hang for good if
// the wait did not answer it.
TEST(BackgroundWorkerTest, WaitingAnswersACallThatSendsToTheCallersWindow) {
    HWND window = test_support::MakeMessageWindow("BackgroundWorkerTestWindow", AnsweringProc);
    ASSERT_NE(window, nullptr);
    BackgroundWorker worker;
    // 21 goes out as wParam, the window procedure returns 42, and the call passes that on as its
    // result. The window belongs to the test's thread, so the answer can come only while Finish
    // handles sent messages.
    ASSERT_TRUE(worker.Start([window] { return static_cast<int>(SendMessageA(window, WM_APP, 21, 0)); }));
    EXPECT_EQ(worker.Finish(), 42);
    DestroyWindow(window);
}

TEST(BackgroundWorkerTest, GoingAwayWaitsForTheCallStillRunning) {
    // Declared outside the block so that it outlives the worker, whose thread writes to it.
    std::atomic<bool> finished{false};
    {
        BackgroundWorker worker;
        ASSERT_TRUE(worker.Start([&finished] {
            // Long enough that the call is normally still running when the block ends and the
            // worker is destroyed without Finish.
            Sleep(200);
            finished = true;
            return 1;
        }));
    }
    EXPECT_TRUE(finished);
}

} // namespace
