// A new file written under a temporary name in its target's folder and renamed
// over the target only once complete: a failure leaves no file behind and
// keeps an existing target as it was.
#pragma once
#include <cstdio>
#include <string>

class PendingFile {
public:
    // Creates the empty temporary file (prefix: at most three characters).
    PendingFile(const char* target, const char* prefix);
    // Deletes the temporary file unless it was committed.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // False when no temporary file could be made (missing or read-only folder).
    bool IsReady() const { return !m_temporary.empty(); }
    const char* TemporaryPath() const { return m_temporary.c_str(); }
    // The temporary file opened for writing from its start (null when it
    // cannot be opened); the caller closes it.
    std::FILE* OpenForWriting() const;
    // Renames the temporary file over the target; false (and the temporary file
    // deleted) when that fails.
    bool Commit();

private:
    std::string m_target;
    std::string m_temporary;
};
