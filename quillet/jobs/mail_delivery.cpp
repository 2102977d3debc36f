// Handing the job's files to the user's mail program through Simple MAPI.
#include <windows.h>
#include <mapi.h>

#include <cstring>
#include <vector>

#include "framework/handles.h"
#include "framework/paths.h"
#include "framework/proc_address.h"
#include "quillet/common/quillet_messages.h"
#include "quillet/jobs/mail_delivery.h"

namespace {
struct MapiInitRecord {
    ULONG version;
    ULONG flags;
};
using MapiInitializeFn = HRESULT(WINAPI*)(void*);
using MapiUninitializeFn = void(WINAPI*)();

// The paths joined with ";" into buffer, which holds MAX_PATH characters per file.
void JoinPaths(const CStringArray& files, char* buffer) {
    char* end = buffer;
    for (int i = 0; i < files.GetSize(); ++i) {
        if (i > 0)
            *end++ = ';';
        const int length = files[i].GetLength() < MAX_PATH ? files[i].GetLength() : MAX_PATH - 1;
        memcpy(end, files[i].c_str(), length);
        end += length;
    }
    *end = '\0';
}
} // namespace

void SendByMail(const CStringArray& listed, const SharedSettings& settings, HWND owner) {
    // A page that could not be saved is still listed, and Simple MAPI refuses
    // a whole message for one attachment it cannot find: the good pages go.
    CStringArray files;
    for (int i = 0; i < listed.GetSize(); ++i) {
        if (FileExists(listed[i]))
            files.Add(listed[i]);
    }
    if (files.GetSize() == 0)
        return;
    UniqueModule mapi(LoadLibraryA("Mapi32.dll"));
    if (!mapi) {
        ShowQuilletMessage(settings, owner, QuilletMessage::kNoMailProgram, MB_ICONHAND);
        return;
    }
    auto initialize = ProcAddress<MapiInitializeFn>(mapi.get(), "MAPIInitialize");
    auto uninitialize = ProcAddress<MapiUninitializeFn>(mapi.get(), "MAPIUninitialize");
    auto logon = ProcAddress<LPMAPILOGON>(mapi.get(), "MAPILogon");
    auto logoff = ProcAddress<LPMAPILOGOFF>(mapi.get(), "MAPILogoff");
    auto sendDocuments = ProcAddress<LPMAPISENDDOCUMENTS>(mapi.get(), "MAPISendDocuments");
    auto sendMail = ProcAddress<LPMAPISENDMAIL>(mapi.get(), "MAPISendMail");
    if (!logon || !logoff || !sendDocuments || !sendMail)
        return;
    SetCursor(LoadCursor(nullptr, IDC_WAIT));

    std::vector<char> buffer(static_cast<size_t>(MAX_PATH) * files.GetSize() + 1, '\0');
    MapiInitRecord init = {0, 1};
    if (initialize)
        initialize(&init);

    ULONG result = MAPI_E_FAILURE;
    LHANDLE session = 0;
    if (logon(0, nullptr, nullptr, MAPI_LOGON_UI | MAPI_NEW_SESSION, 0, &session) == SUCCESS_SUCCESS) {
        std::vector<MapiFileDesc> descriptions(files.GetSize());
        for (int i = 0; i < files.GetSize(); ++i) {
            char* path = buffer.data() + static_cast<size_t>(i) * MAX_PATH;
            lstrcpynA(path, files[i], MAX_PATH);
            descriptions[i] = {};
            descriptions[i].lpszPathName = path;
        }
        MapiMessage message = {};
        message.flFlags = MAPI_RECEIPT_REQUESTED;
        message.nFileCount = files.GetSize();
        message.lpFiles = descriptions.data();
        result = sendMail(session, 0, &message, MAPI_DIALOG, 0);
        if (result != SUCCESS_SUCCESS && result != MAPI_USER_ABORT) {
            JoinPaths(files, buffer.data());
            char noNames[] = "";
            result = sendDocuments(0, const_cast<char*>(";"), buffer.data(), noNames, 0);
        }
        logoff(session, 0, 0, 0);
    } else {
        JoinPaths(files, buffer.data());
        result = sendDocuments(0, const_cast<char*>(";"), buffer.data(), nullptr, 0);
    }
    if (uninitialize)
        uninitialize();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // The user who cancels knows; a mail program that refused the files
    // must not pass for a sent mail. The files stay where they were saved.
    if (result != SUCCESS_SUCCESS && result != MAPI_USER_ABORT)
        ShowKeptFilesMessage(settings, owner, QuilletMessage::kMailNotSent, files.GetSize(), FolderOf(files[0]));
}
