#include "family/image_library/pending_file.h"

#include <windows.h>

PendingFile::PendingFile(const char* target, const char* prefix) : m_target(target) {
    size_t slash = m_target.find_last_of("\\/");
    std::string folder =
        slash == std::string::npos ? std::string(".") : m_target.substr(0, slash + 1);
    char temporary[MAX_PATH];
    if (folder.size() < MAX_PATH - 14 && GetTempFileNameA(folder.c_str(), prefix, 0, temporary))
        m_temporary = temporary;
}

PendingFile::~PendingFile() {
    if (!m_temporary.empty())
        DeleteFileA(m_temporary.c_str());
}

std::FILE* PendingFile::OpenForWriting() const {
    // The file was made empty a moment ago, so it is opened without truncating
    // it, as "wb" would. On ext4 a file cut to nothing is written to disk as
    // soon as it is closed: a PDF job's temporary page would go to disk just
    // before it is read back and deleted.
    return m_temporary.empty() ? nullptr : std::fopen(m_temporary.c_str(), "r+b");
}

bool PendingFile::Commit() {
    if (m_temporary.empty())
        return false;
    bool moved = MoveFileExA(m_temporary.c_str(), m_target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (moved)
        m_temporary.clear();
    return moved;
}
