// The DDE server side of a stand-in: one service and topic, execute
// transactions handed to the program. One server a process.
#pragma once
#include <windows.h>
#include <ddeml.h>

#include <functional>
#include <string>

namespace standin {

class DdeServer {
public:
    // `onExecute` answers whether the command was processed.
    using Handler = std::function<bool(const std::string& command)>;
    DdeServer(const char* service, const char* topic, Handler onExecute);
    ~DdeServer();
    DdeServer(const DdeServer&) = delete;
    DdeServer& operator=(const DdeServer&) = delete;

    // Registers the service; false when DDE refused.
    bool Start();

private:
    static HDDEDATA CALLBACK Callback(UINT type, UINT format, HCONV, HSZ topic, HSZ service, HDDEDATA data,
                                      ULONG_PTR, ULONG_PTR);

    std::string m_service;
    std::string m_topic;
    Handler m_onExecute;
    DWORD m_instance = 0;
    HSZ m_serviceName = nullptr;
    static DdeServer* s_server;
};

} // namespace standin
