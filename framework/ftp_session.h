// An FTP session on WinINet. Every failure comes back as a result with the
// platform's error code; nothing throws.
#pragma once
#include <windows.h>
#include <wininet.h>

#include <memory>

#include "framework/handles.h"
#include "framework/string.h"

class CInternetFile {
public:
    explicit CInternetFile(HINTERNET handle) : m_handle(handle) {}
    CInternetFile(const CInternetFile&) = delete;
    CInternetFile& operator=(const CInternetFile&) = delete;
    ~CInternetFile() { Close(); }

    // Writes all of data or answers false.
    bool Write(const void* data, DWORD size);
    // Ends the transfer; false when the server did not accept the file.
    bool Close();
    DWORD GetLastError() const { return m_error; }

private:
    UniqueInternet m_handle;
    DWORD m_error = 0;
};

class CFtpConnection {
public:
    explicit CFtpConnection(HINTERNET handle) : m_handle(handle) {}
    CFtpConnection(const CFtpConnection&) = delete;
    CFtpConnection& operator=(const CFtpConnection&) = delete;

    bool GetCurrentDirectory(CString& folder);
    bool SetCurrentDirectory(const char* folder);
    bool CreateDirectory(const char* folder);
    bool Remove(const char* file);
    // The size of a file of the server's current folder, as its listing says.
    bool GetFileSize(const char* name, ULONGLONG& size);
    // A remote file opened for binary writing, or null.
    std::unique_ptr<CInternetFile> OpenFileForWriting(const char* name);
    void Close();
    DWORD GetLastError() const { return m_error; }

private:
    bool Check(BOOL ok);

    UniqueInternet m_handle;
    DWORD m_error = 0;
};

class CInternetSession {
public:
    // A null agent gives the default name; accessType INTERNET_OPEN_TYPE_PRECONFIG
    // uses the system's configured access.
    explicit CInternetSession(const char* agent = nullptr, DWORD context = 1,
                              DWORD accessType = INTERNET_OPEN_TYPE_PRECONFIG, DWORD flags = 0);
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;

    bool IsOpen() const { return static_cast<bool>(m_handle); }
    // Null when the connection or the login fails; GetLastError tells why.
    std::unique_ptr<CFtpConnection> GetFtpConnection(const char* host, const char* user, const char* password,
                                                     INTERNET_PORT port, bool passive);
    DWORD GetLastError() const { return m_error; }

private:
    UniqueInternet m_handle;
    DWORD m_context;
    DWORD m_error = 0;
};
