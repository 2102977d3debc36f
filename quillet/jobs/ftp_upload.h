// Uploading files to the user's FTP server.
#pragma once
#include <windows.h>

#include <functional>

#include "family/shared_settings.h"
#include "framework/string_array.h"
#include "quillet/jobs/job_records.h"

// Uploads the files in order; a file that cannot be opened is passed over, a
// broken transfer stops the upload. "Delete File" removes a local file only
// once the server has all of it. False when the connection failed (the user
// has been told) or a transfer broke.
bool UploadByFtp(const FtpValues& ftp, const CStringArray& files, const SharedSettings& settings);

// The copy loop of one file: reads blocks until the end and writes each.
// `read` answers false on a read error, else the bytes read (0 at the end).
// False as soon as a read or a write fails: a file the loop could not read to
// its end is not a sent file.
using BlockReader = std::function<bool(char* block, DWORD size, DWORD& read)>;
using BlockWriter = std::function<bool(const char* block, DWORD size)>;
bool CopyBlocks(const BlockReader& read, const BlockWriter& write, DWORD blockSize);
