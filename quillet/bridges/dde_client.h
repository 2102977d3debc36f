// A DDE client conversation with another maker's application: one DDE
// instance and at most one conversation, both ended by the owner.
#pragma once
#include <windows.h>
#include <ddeml.h>

class DdeClient {
public:
    DdeClient() = default;
    ~DdeClient();
    DdeClient(const DdeClient&) = delete;
    DdeClient& operator=(const DdeClient&) = delete;

    // A client-only instance whose callback answers nothing.
    bool Initialise();
    // One attempt to open a conversation with service and topic.
    bool Connect(const char* service, const char* topic);
    // Up to `attempts` attempts, each after a pause of `pauseMs` (handling
    // this thread's messages), for a server that is still starting.
    bool ConnectWithRetries(const char* service, const char* topic, int attempts, DWORD pauseMs);
    bool Connected() const { return m_conversation != nullptr; }
    // One execute transaction: the text with its terminating zero as
    // clipboard format 1; true when the server took it within the timeout.
    bool Execute(const char* command, DWORD timeoutMs);
    // Ends the conversation and the instance.
    void End();

private:
    static HDDEDATA CALLBACK Callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR);

    DWORD m_instance = 0;
    HCONV m_conversation = nullptr;
};
