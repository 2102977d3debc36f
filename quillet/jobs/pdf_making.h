// Temporary page files waiting to be joined into a PDF.
#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/string_array.h"

// Names in the temporary folder ending in "bmp", whose prefix counts the
// pages of the process in lower-case hexadecimal ("001", "002", ...), and the
// removal of the files once a PDF holds their pages. One object lives as long
// as the process, so the count goes on from job to job.
//
// Removal runs on a thread of the object's own: giving back the hundreds of
// megabytes a batch of bitmaps holds in the file cache takes a good part of a
// second, which the user need not wait for at the end of a job. The object's
// end waits until every file handed over is gone.
class TempPageFiles {
public:
    TempPageFiles() = default;
    ~TempPageFiles();
    TempPageFiles(const TempPageFiles&) = delete;
    TempPageFiles& operator=(const TempPageFiles&) = delete;

    bool Next(char* buffer);
    // The files are deleted soon, in the order given.
    void Remove(const CStringArray& files);
    // Returns once every file handed over so far has been deleted.
    void WaitForRemovals();

private:
    void RemoveQueued();

    int m_counter = 0;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_queue;
    bool m_removing = false;
    bool m_quit = false;
    std::thread m_remover; // started with the first removal
};
