#include "framework/ftp_session.h"

#include "framework/app.h"

bool CInternetFile::Write(const void* data, DWORD size) {
    const BYTE* next = static_cast<const BYTE*>(data);
    while (size > 0) {
        DWORD written = 0;
        if (!m_handle || !InternetWriteFile(m_handle.get(), next, size, &written) || written == 0) {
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
    bool ok = InternetCloseHandle(m_handle.release()) != FALSE;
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
    if (!m_handle || !Check(FtpGetCurrentDirectoryA(m_handle.get(), buffer, &size)))
        return false;
    folder = buffer;
    return true;
}

bool CFtpConnection::SetCurrentDirectory(const char* folder) {
    return m_handle && Check(FtpSetCurrentDirectoryA(m_handle.get(), folder));
}

bool CFtpConnection::CreateDirectory(const char* folder) {
    return m_handle && Check(FtpCreateDirectoryA(m_handle.get(), folder));
}

bool CFtpConnection::Remove(const char* file) { return m_handle && Check(FtpDeleteFileA(m_handle.get(), file)); }

bool CFtpConnection::GetFileSize(const char* name, ULONGLONG& size) {
    if (!m_handle)
        return false;
    WIN32_FIND_DATAA found = {};
    UniqueInternet listing(FtpFindFirstFileA(m_handle.get(), name, &found, INTERNET_FLAG_RELOAD, 0));
    if (!Check(static_cast<bool>(listing)))
        return false;
    size = (static_cast<ULONGLONG>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    return true;
}

std::unique_ptr<CInternetFile> CFtpConnection::OpenFileForWriting(const char* name) {
    if (!m_handle)
        return nullptr;
    HINTERNET file = FtpOpenFileA(m_handle.get(), name, GENERIC_WRITE, FTP_TRANSFER_TYPE_BINARY, 1);
    if (!Check(file != nullptr))
        return nullptr;
    return std::make_unique<CInternetFile>(file);
}

void CFtpConnection::Close() { m_handle.reset(); }

// The default agent name is the program's own name.
CInternetSession::CInternetSession(const char* agent, DWORD context, DWORD accessType, DWORD flags)
    : m_context(context) {
    m_handle.reset(InternetOpenA(agent ? CString(agent) : ProgramName(), accessType, nullptr, nullptr, flags));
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
    HINTERNET connection = InternetConnectA(m_handle.get(), host, port ? port : INTERNET_DEFAULT_FTP_PORT, login,
                                            login ? password : nullptr, INTERNET_SERVICE_FTP,
                                            passive ? INTERNET_FLAG_PASSIVE : 0, m_context);
    if (!connection) {
        m_error = ::GetLastError();
        return nullptr;
    }
    m_error = 0;
    return std::make_unique<CFtpConnection>(connection);
}
