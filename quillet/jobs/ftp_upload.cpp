// Uploading the job's files to the user's FTP server.
#include "quillet/jobs/ftp_upload.h"

#include <memory>
#include <vector>

#include "framework/ftp_session.h"
#include "framework/handles.h"
#include "framework/paths.h"
#include "framework/protected_text.h"
#include "quillet/common/quillet_messages.h"

namespace {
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
    const bool copied = CopyBlocks(
        [local](char* block, DWORD size, DWORD& read) { return ReadFile(local, block, size, &read, nullptr) != FALSE; },
        [&remote](const char* block, DWORD size) { return remote->Write(block, size); }, kBlockSize);
    // The server keeps what it got either way; only a whole file counts.
    // The end of a transfer is not always reported (a connection that the
    // server broke off closes as well as one it finished), so the file's
    // size on the server has the last word.
    const bool closed = remote->Close();
    LARGE_INTEGER localSize = {};
    ULONGLONG remoteSize = 0;
    return copied && closed && GetFileSizeEx(local, &localSize) && connection.GetFileSize(remoteName, remoteSize) &&
           remoteSize == static_cast<ULONGLONG>(localSize.QuadPart);
}

// Logs in and changes to the remote folder, creating it when it is missing.
std::unique_ptr<CFtpConnection> ConnectFtp(CInternetSession& internet, const FtpValues& ftp) {
    CString password;
    // A protected value that does not open here is never sent as it stands.
    if (!UnprotectText(ftp.password, password))
        return nullptr;
    const CString user = ftp.anonymous ? CString() : ftp.username;
    std::unique_ptr<CFtpConnection> connection = internet.GetFtpConnection(
        ftp.hostName, user, password, static_cast<INTERNET_PORT>(ftp.port & 0xFFFF), ftp.passive != 0);
    if (!connection || ftp.remoteFolder.IsEmpty())
        return connection;
    CString current;
    if (connection->GetCurrentDirectory(current) && current.CompareNoCase(ftp.remoteFolder) == 0)
        return connection;
    if (connection->SetCurrentDirectory(ftp.remoteFolder))
        return connection;
    if (connection->CreateDirectory(ftp.remoteFolder) && connection->SetCurrentDirectory(ftp.remoteFolder))
        return connection;
    return nullptr;
}
// The files from `first` on were not uploaded; they all lie in the job's folder.
void TellUploadBroken(const SharedSettings& settings, const CStringArray& files, int first) {
    int left = 0;
    for (int i = first; i < files.GetSize(); ++i)
        left += FileExists(files[i]) ? 1 : 0;
    ShowKeptFilesMessage(settings, nullptr, QuilletMessage::kFtpUploadBroken, left, FolderOf(files[first]));
}
} // namespace

bool CopyBlocks(const BlockReader& read, const BlockWriter& write, DWORD blockSize) {
    std::vector<char> block(blockSize);
    for (;;) {
        DWORD got = 0;
        if (!read(block.data(), blockSize, got))
            return false;
        if (got == 0)
            return true;
        if (!write(block.data(), got))
            return false;
    }
}

bool UploadByFtp(const FtpValues& ftp, const CStringArray& files, const SharedSettings& settings) {
    CInternetSession internet;
    std::unique_ptr<CFtpConnection> connection = ConnectFtp(internet, ftp);
    if (!connection) {
        ShowQuilletMessage(settings, nullptr, QuilletMessage::kFtpFailed, MB_ICONHAND);
        return false;
    }
    for (int i = 0; i < files.GetSize(); ++i) {
        UniqueFile local(CreateFileA(files[i], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!local)
            continue;
        const bool sent = UploadFile(*connection, local.get(), FileNamePart(files[i]));
        local.reset();
        // A broken transfer stops the upload; what is on the server stays,
        // and so does the local file, and the user learns where.
        if (!sent) {
            TellUploadBroken(settings, files, i);
            return false;
        }
        if (ftp.deleteFile)
            DeleteFileA(files[i]);
    }
    return true;
}
