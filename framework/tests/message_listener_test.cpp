// Hearing another program's answer however it gives it.
#include <gtest/gtest.h>
#include <windows.h>

#include "framework/handles.h"
#include "framework/process_waits.h"

namespace {

enum class Way { kPostToThread, kPostBroadcast, kSendBroadcast };

struct Sender {
    UINT message;
};

// A broadcast sent from another thread waits until the listener's thread
// looks at its messages, as one from another program does.
DWORD WINAPI SendFromAnotherThread(void* parameter) {
    const auto* sender = static_cast<const Sender*>(parameter);
    DWORD_PTR result = 0;
    SendMessageTimeoutA(HWND_BROADCAST, sender->message, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    return 0;
}

TEST(MessageListener, HearsTheAnswerPostedOrSent) {
    const UINT answer = RegisterWindowMessageA("FrameworkTestsListenerAnswer");
    ASSERT_NE(answer, 0u);
    for (Way way : {Way::kPostToThread, Way::kPostBroadcast, Way::kSendBroadcast}) {
        MessageListener listener(answer);
        Sender sender{answer};
        UniqueHandle thread;
        if (way == Way::kPostToThread)
            ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), answer, 0, 0));
        else if (way == Way::kPostBroadcast)
            ASSERT_TRUE(PostMessageA(HWND_BROADCAST, answer, 0, 0));
        else
            thread = UniqueHandle(CreateThread(nullptr, 0, SendFromAnotherThread, &sender, 0, nullptr));
        EXPECT_TRUE(listener.WaitWithin(10000, 20)) << static_cast<int>(way);
        // A broadcast also reaches the thread's other windows: the sender
        // waits for them too, and their copies go before the next case.
        for (int i = 0; thread && WaitForSingleObject(thread.get(), 0) == WAIT_TIMEOUT && i < 500; ++i)
            SleepPumping(20);
        MSG left{};
        while (PeekMessageA(&left, nullptr, answer, answer, PM_REMOVE)) {
        }
    }
}

TEST(MessageListener, AnotherMessageIsNotTheAnswer) {
    const UINT answer = RegisterWindowMessageA("FrameworkTestsListenerAnswer");
    const UINT other = RegisterWindowMessageA("FrameworkTestsListenerOther");
    MessageListener listener(answer);
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), other, 0, 0));
    EXPECT_FALSE(listener.WaitWithin(300, 20));
    // The other message came and is still there: the listener saw it go by.
    MSG left{};
    EXPECT_TRUE(PeekMessageA(&left, nullptr, other, other, PM_REMOVE));
}

} // namespace
