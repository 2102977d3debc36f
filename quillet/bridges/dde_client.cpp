#include "quillet/bridges/dde_client.h"

#include "framework/process_waits.h"

namespace {
// A string handle of one instance, freed with it.
class DdeString {
public:
    DdeString(DWORD instance, const char* text)
        : m_instance(instance), m_handle(DdeCreateStringHandleA(instance, text, CP_WINANSI)) {}
    ~DdeString() {
        if (m_handle)
            DdeFreeStringHandle(m_instance, m_handle);
    }
    DdeString(const DdeString&) = delete;
    DdeString& operator=(const DdeString&) = delete;
    HSZ get() const { return m_handle; }

private:
    DWORD m_instance;
    HSZ m_handle;
};
} // namespace

DdeClient::~DdeClient() { End(); }

HDDEDATA CALLBACK DdeClient::Callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

bool DdeClient::Initialise() {
    End();
    if (DdeInitializeA(&m_instance, &DdeClient::Callback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
        m_instance = 0;
        return false;
    }
    return true;
}

bool DdeClient::Connect(const char* service, const char* topic) {
    if (!m_instance)
        return false;
    if (m_conversation)
        return true;
    const DdeString serviceName(m_instance, service);
    const DdeString topicName(m_instance, topic);
    if (!serviceName.get() || !topicName.get())
        return false;
    m_conversation = DdeConnect(m_instance, serviceName.get(), topicName.get(), nullptr);
    return m_conversation != nullptr;
}

bool DdeClient::ConnectWithRetries(const char* service, const char* topic, int attempts, DWORD pauseMs) {
    for (int attempt = 0; attempt < attempts && !Connected(); ++attempt) {
        SleepPumping(pauseMs);
        Connect(service, topic);
    }
    return Connected();
}

bool DdeClient::Execute(const char* command, DWORD timeoutMs) {
    if (!m_conversation)
        return false;
    DWORD result = 0;
    const HDDEDATA answer = DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(command)),
                                                 static_cast<DWORD>(lstrlenA(command) + 1), m_conversation, nullptr,
                                                 CF_TEXT, XTYP_EXECUTE, timeoutMs, &result);
    return answer != nullptr;
}

void DdeClient::End() {
    if (m_conversation) {
        DdeDisconnect(m_conversation);
        m_conversation = nullptr;
    }
    if (m_instance) {
        DdeUninitialize(m_instance);
        m_instance = 0;
    }
}
