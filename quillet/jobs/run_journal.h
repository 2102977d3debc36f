// The list of a run's temporary pages, kept on disk while the run lasts, so
// that the pages of a run whose process dies are found again. The run holds
// its journal open without sharing it for writing: a journal that can be
// opened alone belongs to a run that is over.
#pragma once
#include <windows.h>

#include "framework/handles.h"
#include "framework/string.h"

namespace run_journal {
// The temporary folder with its final backslash; empty when there is none.
CString TemporaryFolder();
// The folder of the journals, below the temporary folder, with its final
// backslash; empty when there is no temporary folder.
CString Folder();
// A journal holds one line "page=<path>" per page, in scan order.
constexpr char kPageKey[] = "page=";
constexpr char kPattern[] = "*.run";
} // namespace run_journal

class RunJournal {
public:
    RunJournal() = default;
    // A run that ends as it should leaves no journal: its pages were
    // delivered, deleted or kept, and the user was told.
    ~RunJournal();
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    // Notes a page the run wrote, when it lies in the temporary folder (only
    // such pages can be left behind); the first note opens the journal. A
    // journal that cannot be written costs the run nothing but the recovery.
    void AddTemporaryPage(const char* path);

private:
    bool Open();
    void WriteLine(const char* key, const char* value);

    UniqueFile m_file;
    CString m_path;
    bool m_failed = false;
};
