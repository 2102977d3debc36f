#include "quillet/jobs/kept_pages.h"

#include "framework/family_library.h"
#include "framework/paths.h"
#include "quillet/common/quillet_messages.h"

namespace {
// More page numbers than this make the lost pages' list end in "...".
constexpr int kMaxListedPages = 20;
// Jobs of the same second get folders " (2)", " (3)", ...
constexpr int kMaxFolderTries = 100;

const char* ExtensionOf(int format) {
    switch (format) {
    case kFormatJpeg:
        return "jpg";
    case kFormatTiff:
        return "tif";
    case kFormatPng:
        return "png";
    default:
        return "bmp";
    }
}

bool MakeFolder(const CString& path) {
    return CreateDirectoryA(path, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// Beside the temporary folder (the user's local application data on the
// usual set-up) rather than in it: the system's clean-up empties the
// temporary folder, and these pages are the only copy of what was scanned.
// A temporary folder right below a drive root keeps them inside itself.
CString KeptPagesBase(const CString& temp) {
    const CString parent = FolderOf(WithoutFinalBackslash(temp));
    if (parent.GetLength() > 3 && MakeFolder(parent + "Quillet") && MakeFolder(parent + "Quillet\\Kept Pages"))
        return parent + "Quillet\\Kept Pages\\";
    if (MakeFolder(temp + "Quillet Kept Pages"))
        return temp + "Quillet Kept Pages\\";
    return CString();
}
} // namespace

const CString& KeptPages::EnsureFolder() {
    if (m_folderTried)
        return m_folder;
    m_folderTried = true;
    char temp[MAX_PATH] = "";
    const DWORD length = GetTempPathA(MAX_PATH, temp);
    if (length == 0 || length >= MAX_PATH)
        return m_folder;
    const CString base = KeptPagesBase(WithFinalBackslash(temp));
    if (base.IsEmpty())
        return m_folder;
    SYSTEMTIME now;
    GetLocalTime(&now);
    CString stamp;
    stamp.Format("%04d-%02d-%02d %02d.%02d.%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                 now.wSecond);
    // A folder of its own, so that pages of another job never mix with these.
    for (int n = 1; n <= kMaxFolderTries; ++n) {
        CString folder = base + stamp;
        if (n > 1) {
            CString suffix;
            suffix.Format(" (%d)", n);
            folder += suffix;
        }
        if (CreateDirectoryA(folder, nullptr)) {
            m_folder = folder;
            break;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    return m_folder;
}

CString KeptPages::PageName(int position, const char* extension) const {
    CString name;
    name.Format("%s\\Page %03d.%s", m_folder.c_str(), position, extension);
    return name;
}

void KeptPages::NoteLost(int position) { m_lost.push_back(position); }

void KeptPages::KeepImage(ImageRecord* image, int position, int format, int quality) {
    if (!image)
        return;
    if (!m_settings.imageTable || EnsureFolder().IsEmpty()) {
        NoteLost(position);
        return;
    }
    ImageSaveOptions options = {};
    options.quality = quality;
    const CString path = PageName(position, ExtensionOf(format));
    const int result = Slot<ImageSaveFn>(m_settings.imageTable, image_slot::kSave)(path, format, &options, image, 0, 0);
    if (result == image_save::kSaveWritten)
        ++m_kept;
    else
        NoteLost(position);
}

void KeptPages::NoteCollected(const char* tempPath, int position) { m_collected[tempPath] = position; }

void KeptPages::KeepCollected(const CStringArray& tempPaths) {
    for (int i = 0; i < tempPaths.GetSize(); ++i) {
        const auto found = m_collected.find(tempPaths[i].c_str());
        const int position = found != m_collected.end() ? found->second : 0;
        if (found != m_collected.end())
            m_collected.erase(found);
        if (!FileExists(tempPaths[i]))
            continue;
        if (!EnsureFolder().IsEmpty() &&
            MoveFileExA(tempPaths[i], PageName(position, "bmp"), MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH))
            ++m_kept;
        else
            NoteLost(position);
    }
}

void KeptPages::Tell(HWND owner, QuilletMessage kept) {
    if (m_kept == 0 && m_lost.empty())
        return;
    CString lostText;
    if (!m_lost.empty()) {
        CString pages;
        for (size_t i = 0; i < m_lost.size() && i < kMaxListedPages; ++i) {
            CString number;
            number.Format(i ? ", %d" : "%d", m_lost[i]);
            pages += number;
        }
        if (m_lost.size() > kMaxListedPages)
            pages += ", ...";
        lostText = TovMessageText(m_settings.tovMsgTable, QuilletMessage::kPagesLost);
        lostText.Replace("%1", pages);
    }
    if (m_kept == 0) {
        ShowTovMessage(m_settings.tovMsgTable, owner, QuilletMessage::kPagesLost, lostText, m_settings.quilletName,
                       MB_ICONEXCLAMATION, m_settings.appIcon);
        return;
    }
    CString count;
    count.Format("%d", m_kept);
    CString text = TovMessageText(m_settings.tovMsgTable, kept);
    text.Replace("%1", count);
    text.Replace("%2", m_folder);
    // One box per job: the lost pages come first, so that the box still ends
    // with the folder where the others are.
    if (!lostText.IsEmpty())
        text = lostText + "\n\n" + text;
    ShowTovMessage(m_settings.tovMsgTable, owner, kept, text, m_settings.quilletName, MB_ICONEXCLAMATION,
                   m_settings.appIcon);
}
