// Drives the framework's FTP session from the command line, for the
// end-to-end tests against a real server on loopback.
//
//   ftp_probe HOST PORT USER PASSWORD passive|active FOLDER LOCAL_FILE [BLOCK_SIZE]
//
// Connects, prints the server's current folder, changes into FOLDER
// (creating it when missing) and uploads LOCAL_FILE under its own name in
// blocks. Exit codes: 0 uploaded, 2 no connection, 3 folder, 4 upload.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/ftp_session.h"

int main(int argc, char** argv) {
    if (argc < 8) {
        fprintf(stderr, "usage: ftp_probe HOST PORT USER PASSWORD passive|active FOLDER LOCAL_FILE [BLOCK_SIZE]\n");
        return 1;
    }
    const char* localPath = argv[7];
    size_t blockSize = argc > 8 ? strtoul(argv[8], nullptr, 10) : 10240;
    CInternetSession session;
    auto connection = session.GetFtpConnection(argv[1], argv[3], argv[4],
                                               static_cast<INTERNET_PORT>(atoi(argv[2])),
                                               strcmp(argv[5], "passive") == 0);
    if (!connection) {
        printf("connect failed %lu\n", session.GetLastError());
        return 2;
    }
    CString current;
    if (connection->GetCurrentDirectory(current))
        printf("current %s\n", current.c_str());
    if (!connection->SetCurrentDirectory(argv[6])) {
        if (!connection->CreateDirectory(argv[6]) || !connection->SetCurrentDirectory(argv[6])) {
            printf("folder failed %lu\n", connection->GetLastError());
            return 3;
        }
        printf("created %s\n", argv[6]);
    }
    FILE* local = fopen(localPath, "rb");
    if (!local) {
        printf("cannot read %s\n", localPath);
        return 1;
    }
    const char* name = strrchr(localPath, '\\');
    name = name ? name + 1 : localPath;
    auto remote = connection->OpenFileForWriting(name);
    bool ok = remote != nullptr;
    std::vector<char> block(blockSize ? blockSize : 1);
    size_t read = 0;
    while (ok && (read = fread(block.data(), 1, block.size(), local)) > 0)
        ok = remote->Write(block.data(), static_cast<DWORD>(read));
    fclose(local);
    if (remote && !remote->Close())
        ok = false;
    printf(ok ? "uploaded %s\n" : "upload failed %s\n", name);
    return ok ? 0 : 4;
}
