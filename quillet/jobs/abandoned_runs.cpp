#include "quillet/jobs/abandoned_runs.h"

#include <windows.h>

#include <vector>

#include "framework/handles.h"
#include "framework/paths.h"
#include "framework/string_array.h"
#include "quillet/jobs/kept_pages.h"
#include "quillet/jobs/run_journal.h"

namespace {
// A page written after its journal's last line cannot be the journal's: the
// run notes each page right after writing it. The slack covers file systems
// that keep times coarsely.
constexpr ULONGLONG kTimeSlack = 2ull * 10000000ull;
constexpr DWORD kMaxJournalSize = 16u * 1024u * 1024u;

ULONGLONG Ticks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

bool LastWrite(const char* path, FILETIME& time) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    time = data.ftLastWriteTime;
    return true;
}

// The journal's text; false when its run still holds it (or it cannot be read).
bool ReadJournal(const CString& path, CString& text, FILETIME& written) {
    // No sharing: while its run lives, the run's own handle makes this fail.
    UniqueFile file(CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || !GetFileTime(file.get(), nullptr, nullptr, &written))
        return false;
    const DWORD size = GetFileSize(file.get(), nullptr);
    if (size == INVALID_FILE_SIZE || size > kMaxJournalSize)
        return false;
    std::vector<char> buffer(size + 1, '\0');
    DWORD read = 0;
    if (!ReadFile(file.get(), buffer.data(), size, &read, nullptr))
        return false;
    buffer[read] = '\0';
    text = buffer.data();
    return true;
}

// The journal's pages that are still there, in scan order. A page that is
// gone was joined, delivered or kept by the run itself.
CStringArray PagesLeft(const CString& text, const FILETIME& written) {
    CStringArray pages;
    const int keyLength = lstrlenA(run_journal::kPageKey);
    int start = 0;
    while (start < text.GetLength()) {
        int end = text.Find('\n', start);
        if (end < 0)
            end = text.GetLength();
        CString line = text.Mid(start, end - start);
        line.TrimRight();
        start = end + 1;
        if (line.Left(keyLength) != run_journal::kPageKey)
            continue;
        const CString page = line.Mid(keyLength);
        FILETIME pageTime;
        if (LastWrite(page, pageTime) && Ticks(pageTime) <= Ticks(written) + kTimeSlack)
            pages.Add(page);
    }
    return pages;
}
} // namespace

void AbandonedRunRecovery::KeepPagesAndTell() {
    const CString folder = run_journal::Folder();
    if (folder.IsEmpty())
        return;
    CStringArray journals;
    WIN32_FIND_DATAA found;
    {
        UniqueFind find(FindFirstFileA(folder + run_journal::kPattern, &found));
        if (!find)
            return;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                journals.Add(folder + found.cFileName);
        } while (FindNextFileA(find.get(), &found));
    }
    for (int i = 0; i < journals.GetSize(); ++i)
        Recover(journals[i]);
}

void AbandonedRunRecovery::Recover(const CString& journalPath) {
    CString text;
    FILETIME written;
    if (!ReadJournal(journalPath, text, written))
        return;
    const CStringArray pages = PagesLeft(text, written);
    KeptPages kept(m_settings);
    for (int i = 0; i < pages.GetSize(); ++i)
        kept.NoteCollected(pages[i], i + 1);
    kept.KeepCollected(pages);
    // Pages that would not move stay listed for the next start.
    if (kept.KeptCount() == pages.GetSize())
        DeleteFileA(journalPath);
    if (kept.KeptCount() > 0)
        kept.Tell(nullptr, QuilletMessage::kRunPagesKept);
}
