// Pages of one job that could not go where the job puts them (a full or
// missing drive, no name left, no PDF made): they are kept in one folder of
// the job's own beside the temporary folder, under readable names, and the
// user is told once, when the run ends, how many and where.
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "family/image_record.h"
#include "family/shared_settings.h"
#include "framework/string.h"
#include "framework/string_array.h"
#include "quillet/common/quillet_messages.h"

class KeptPages {
public:
    explicit KeptPages(const SharedSettings& settings) : m_settings(settings) {}

    // Writes the image (the scan's page number `position`, 1-based) into the
    // folder in `format` at `quality`; the caller still owns the image. A
    // page the Image Library refuses there too is noted as lost.
    void KeepImage(ImageRecord* image, int position, int format, int quality);
    // A temporary page of a PDF that was collected as page `position`.
    void NoteCollected(const char* tempPath, int position);
    // Moves the collected temporary pages that no PDF took into the folder.
    void KeepCollected(const CStringArray& tempPaths);

    // The one message of the job, when there is anything to tell; `kept` is
    // the message that names the folder ("%1" pages, "%2" the folder).
    void Tell(HWND owner, QuilletMessage kept = QuilletMessage::kPagesKept);

    int KeptCount() const { return m_kept; }
    const CString& Folder() const { return m_folder; }

private:
    // The job's folder, made with the first page kept; empty when none can be.
    const CString& EnsureFolder();
    CString PageName(int position, const char* extension) const;
    void NoteLost(int position);

    const SharedSettings& m_settings;
    CString m_folder;
    bool m_folderTried = false;
    int m_kept = 0;
    // Scan positions of the pages that could not be kept either.
    std::vector<int> m_lost;
    std::map<std::string, int> m_collected;
};
