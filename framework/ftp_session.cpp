#include "framework/ftp_session.h"

#include "framework/app.h"
#include "framework/late_library.h"

bool CInternetFile::Write(const void* data, DWORD size) {
    const BYTE* next = static_cast<const BYTE*>(data);
    const auto write = LATE_FUNCTION(kWinInet, InternetWriteFile);
    while (size > 0) {
        DWORD written = 0;
        if (!m_handle || !write || !write(m_handle.get(), next, size, &written) || written == 0) {
            m_error = ::GetLastError();
            return false;
        }
        next += written;
        size -= written;
    }
    return true;
}

bool CInternetFile::Close() {
    if (!m_handle)
        return m_error == 0;
    // Closing ends the transfer: its answer says whether the server took the file.
    bool ok = CloseInternetHandle(m_handle.release());
    if (!ok)
        m_error = ::GetLastError();
    return ok && m_error == 0;
}

bool CFtpConnection::Check(BOOL ok) {
    m_error = ok ? 0 : ::GetLastError();
    return ok != FALSE;
}

bool CFtpConnection::GetCurrentDirectory(CString& folder) {
    char buffer[MAX_PATH * 2] = "";
    DWORD size = sizeof(buffer);
    const auto get = LATE_FUNCTION(kWinInet, FtpGetCurrentDirectoryA);
    if (!m_handle || !Check(get && get(m_handle.get(), buffer, &size)))
        return false;
    folder = buffer;
    return true;
}

bool CFtpConnection::SetCurrentDirectory(const char* folder) {
    const auto set = LATE_FUNCTION(kWinInet, FtpSetCurrentDirectoryA);
    return m_handle && Check(set && set(m_handle.get(), folder));
}

bool CFtpConnection::CreateDirectory(const char* folder) {
    const auto create = LATE_FUNCTION(kWinInet, FtpCreateDirectoryA);
    return m_handle && Check(create && create(m_handle.get(), folder));
}

bool CFtpConnection::Remove(const char* file) {
    const auto remove = LATE_FUNCTION(kWinInet, FtpDeleteFileA);
    return m_handle && Check(remove && remove(m_handle.get(), file));
}

bool CFtpConnection::GetFileSize(const char* name, ULONGLONG& size) {
    if (!m_handle)
        return false;
    const auto find = LATE_FUNCTION(kWinInet, FtpFindFirstFileA);
    WIN32_FIND_DATAA found = {};
    UniqueInternet listing(find ? find(m_handle.get(), name, &found, INTERNET_FLAG_RELOAD, 0) : nullptr);
    if (!Check(static_cast<bool>(listing)))
        return false;
    size = (static_cast<ULONGLONG>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    return true;
}

std::unique_ptr<CInternetFile> CFtpConnection::OpenFileForWriting(const char* name) {
    if (!m_handle)
        return nullptr;
    const auto open = LATE_FUNCTION(kWinInet, FtpOpenFileA);
    HINTERNET file = open ? open(m_handle.get(), name, GENERIC_WRITE, FTP_TRANSFER_TYPE_BINARY, 1) : nullptr;
    if (!Check(file != nullptr))
        return nullptr;
    return std::make_unique<CInternetFile>(file);
}

void CFtpConnection::Close() { m_handle.reset(); }

// The default agent name is the program's own name.
CInternetSession::CInternetSession(const char* agent, DWORD context, DWORD accessType, DWORD flags)
    : m_context(context) {
    const auto open = LATE_FUNCTION(kWinInet, InternetOpenA);
    if (open)
        m_handle.reset(open(agent ? CString(agent) : ProgramName(), accessType, nullptr, nullptr, flags));
    if (!m_handle)
        m_error = ::GetLastError();
}

std::unique_ptr<CFtpConnection> CInternetSession::GetFtpConnection(const char* host, const char* user,
                                                                   const char* password, INTERNET_PORT port,
                                                                   bool passive) {
    if (!m_handle)
        return nullptr;
    // An empty user name logs in anonymously.
    const char* login = user && *user ? user : nullptr;
    const auto connect = LATE_FUNCTION(kWinInet, InternetConnectA);
    HINTERNET connection = connect ? connect(m_handle.get(), host, port ? port : INTERNET_DEFAULT_FTP_PORT, login,
                                             login ? password : nullptr, INTERNET_SERVICE_FTP,
                                             passive ? INTERNET_FLAG_PASSIVE : 0, m_context)
                                   : nullptr;
    if (!connection) {
        m_error = ::GetLastError();
        return nullptr;
    }
    m_error = 0;
    return std::make_unique<CFtpConnection>(connection);
}
