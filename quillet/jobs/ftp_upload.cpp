// Uploading the job's files to the user's FTP server.
#include <vector>

#include "protected_text.h"
#include "scan_job.h"
#include "tovmsg_messages.h"

namespace {
constexpr int kMessageFtpFailed = 26;
constexpr DWORD kBlockSize = 10240;

CString FileNamePart(const CString& path) {
    const int slash = path.ReverseFind('\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

// Copies one local file to the server; false when the transfer failed.
bool UploadFile(CFtpConnection& connection, HANDLE local, const char* remoteName) {
    std::unique_ptr<CInternetFile> remote = connection.OpenFileForWriting(remoteName);
    if (!remote)
        return false;
    std::vector<char> block(kBlockSize);
    DWORD read = 0;
    while (ReadFile(local, block.data(), kBlockSize, &read, nullptr) && read > 0) {
        if (!remote->Write(block.data(), read))
            return false;
    }
    return remote->Close();
}
} // namespace

bool ScanJob::ConnectFtp() {
    CString password;
    // A protected value that does not open here is never sent as it stands.
    if (!UnprotectText(m_ftp.password, password))
        return false;
    const CString user = m_ftp.anonymous ? CString() : m_ftp.username;
    m_ftpConnection = m_internet.GetFtpConnection(m_ftp.hostName, user, password,
                                                  static_cast<INTERNET_PORT>(m_ftp.port & 0xFFFF), m_ftp.passive != 0);
    if (!m_ftpConnection)
        return false;
    if (m_ftp.remoteFolder.IsEmpty())
        return true;
    CString current;
    if (m_ftpConnection->GetCurrentDirectory(current) && current.CompareNoCase(m_ftp.remoteFolder) == 0)
        return true;
    if (m_ftpConnection->SetCurrentDirectory(m_ftp.remoteFolder))
        return true;
    return m_ftpConnection->CreateDirectory(m_ftp.remoteFolder) &&
           m_ftpConnection->SetCurrentDirectory(m_ftp.remoteFolder);
}

void ScanJob::UploadByFtp(const CStringArray& files) {
    if (!ConnectFtp()) {
        m_ftpConnection.reset();
        ShowTovMessage(m_settings.tovMsgTable, nullptr, kMessageFtpFailed,
                       TovMessageText(m_settings.tovMsgTable, kMessageFtpFailed), m_settings.quilletName,
                       MB_ICONHAND, m_settings.appIcon);
        return;
    }
    for (int i = 0; i < files.GetSize(); ++i) {
        UniqueHandle local(CreateFileA(files[i], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!local)
            continue;
        const bool sent = UploadFile(*m_ftpConnection, local.get(), FileNamePart(files[i]));
        local.reset();
        // A broken transfer stops the upload; what is on the server stays.
        if (!sent)
            return;
        if (m_ftp.deleteFile)
            DeleteFileA(files[i]);
    }
}
