#include "dde_server.h"

#include <utility>
#include <vector>

namespace standin {

DdeServer* DdeServer::s_server = nullptr;

DdeServer::DdeServer(const char* service, const char* topic, Handler onExecute)
    : m_service(service), m_topic(topic), m_onExecute(std::move(onExecute)) {}

DdeServer::~DdeServer() {
    if (m_instance) {
        if (m_serviceName) {
            DdeNameService(m_instance, m_serviceName, nullptr, DNS_UNREGISTER);
            DdeFreeStringHandle(m_instance, m_serviceName);
        }
        DdeUninitialize(m_instance);
    }
    if (s_server == this)
        s_server = nullptr;
}

bool DdeServer::Start() {
    s_server = this;
    if (DdeInitializeA(&m_instance, &DdeServer::Callback, APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS |
                                                             CBF_SKIP_UNREGISTRATIONS, 0) != DMLERR_NO_ERROR)
        return false;
    m_serviceName = DdeCreateStringHandleA(m_instance, m_service.c_str(), CP_WINANSI);
    return m_serviceName && DdeNameService(m_instance, m_serviceName, nullptr, DNS_REGISTER) != nullptr;
}

HDDEDATA CALLBACK DdeServer::Callback(UINT type, UINT, HCONV, HSZ topic, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
    DdeServer* server = s_server;
    if (!server)
        return nullptr;
    switch (type) {
    case XTYP_CONNECT: {
        char name[256] = "";
        DdeQueryStringA(server->m_instance, topic, name, sizeof(name), CP_WINANSI);
        return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(lstrcmpiA(name, server->m_topic.c_str()) == 0));
    }
    case XTYP_EXECUTE: {
        const DWORD size = DdeGetData(data, nullptr, 0, 0);
        std::vector<char> text(size + 1, '\0');
        DdeGetData(data, reinterpret_cast<LPBYTE>(text.data()), size, 0);
        const bool processed = server->m_onExecute(text.data());
        return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(processed ? DDE_FACK : DDE_FNOTPROCESSED));
    }
    default:
        return nullptr;
    }
}

} // namespace standin
