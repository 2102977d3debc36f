#include "quillet/jobs/run_journal.h"

#include "framework/paths.h"

namespace run_journal {
CString TemporaryFolder() {
    char folder[MAX_PATH] = "";
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH)
        return CString();
    return WithFinalBackslash(folder);
}

CString Folder() {
    const CString temporary = TemporaryFolder();
    return temporary.IsEmpty() ? temporary : temporary + "Quillet runs\\";
}
} // namespace run_journal

RunJournal::~RunJournal() {
    if (!m_file)
        return;
    m_file.reset();
    DeleteFileA(m_path);
}

bool RunJournal::Open() {
    const CString folder = run_journal::Folder();
    if (folder.IsEmpty())
        return false;
    CreateDirectoryA(folder, nullptr);
    // The process id tells runs of one moment apart, the tick count runs of
    // one process.
    for (int attempt = 0; attempt < 100 && !m_file; ++attempt) {
        m_path.Format("%s%lu-%lu-%d.run", folder.c_str(), GetCurrentProcessId(), GetTickCount(), attempt);
        m_file.reset(CreateFileA(m_path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                 nullptr));
    }
    return static_cast<bool>(m_file);
}

void RunJournal::WriteLine(const char* key, const char* value) {
    CString line = CString(key) + value + "\r\n";
    DWORD written = 0;
    WriteFile(m_file.get(), line.c_str(), static_cast<DWORD>(line.GetLength()), &written, nullptr);
}

void RunJournal::AddTemporaryPage(const char* path) {
    if (m_failed || !path)
        return;
    const CString temporary = run_journal::TemporaryFolder();
    if (temporary.IsEmpty() || lstrlenA(path) <= temporary.GetLength() ||
        CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, path, temporary.GetLength(), temporary,
                       temporary.GetLength()) != CSTR_EQUAL)
        return;
    if (!m_file && !Open()) {
        m_failed = true;
        return;
    }
    WriteLine(run_journal::kPageKey, path);
}
