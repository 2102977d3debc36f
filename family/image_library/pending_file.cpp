#include "pending_file.h"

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

bool PendingFile::Commit() {
    if (m_temporary.empty())
        return false;
    bool moved = MoveFileExA(m_temporary.c_str(), m_target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (moved)
        m_temporary.clear();
    return moved;
}
