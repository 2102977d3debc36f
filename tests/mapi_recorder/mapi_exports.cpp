// The recording Mapi32.dll: the Simple MAPI functions a mail hand-over calls,
// each logged with its arguments and answering what Mapi32.ini says.
#include <windows.h>

#include <mapi.h>

#include <string>

#include "recorder_files.h"

namespace {

// Sessions are numbered from 1 so that a log shows which logon a call used.
LHANDLE g_lastSession = 0;

std::string Hex(unsigned long value) {
    char text[16];
    wsprintfA(text, "0x%lX", value);
    return text;
}

std::string Field(const char* name, const std::string& value) { return std::string("\t") + name + "=" + value; }

std::string Number(const char* name, unsigned long long value) { return Field(name, std::to_string(value)); }

std::string MessageFields(const MapiMessage* message) {
    if (!message)
        return Field("message", "(null)");
    std::string fields = Field("subject", recorder::Text(message->lpszSubject)) +
                         Field("note", recorder::Text(message->lpszNoteText)) +
                         Number("recipients", message->nRecipCount) +
                         Field("message_flags", Hex(message->flFlags)) + Number("files", message->nFileCount);
    for (ULONG i = 0; message->lpFiles && i < message->nFileCount; ++i) {
        const MapiFileDesc& file = message->lpFiles[i];
        std::string n = std::to_string(i + 1);
        fields += Field(("path" + n).c_str(), recorder::Text(file.lpszPathName)) +
                  Field(("name" + n).c_str(), recorder::Text(file.lpszFileName)) +
                  Field(("position" + n).c_str(), std::to_string(static_cast<LONG>(file.nPosition)));
    }
    return fields;
}

} // namespace

// The record is MAPIINIT_0: version and flags, two 32-bit numbers.
extern "C" __declspec(dllexport) HRESULT WINAPI MAPIInitialize(LPVOID init) {
    HRESULT answer = static_cast<HRESULT>(recorder::Answer("MAPIInitialize"));
    std::string fields;
    if (init) {
        const ULONG* record = static_cast<const ULONG*>(init);
        fields = Number("version", record[0]) + Field("flags", Hex(record[1]));
    } else {
        fields = Field("init", "(null)");
    }
    recorder::Log("MAPIInitialize", fields + Field("answer", Hex(static_cast<unsigned long>(answer))));
    return answer;
}

extern "C" __declspec(dllexport) void WINAPI MAPIUninitialize() { recorder::Log("MAPIUninitialize", ""); }

extern "C" __declspec(dllexport) ULONG WINAPI MAPILogon(ULONG_PTR ui, LPSTR profile, LPSTR password, FLAGS flags,
                                                        ULONG reserved, LPLHANDLE session) {
    ULONG answer = recorder::Answer("MAPILogon");
    LHANDLE given = answer == SUCCESS_SUCCESS ? ++g_lastSession : 0;
    if (session)
        *session = given;
    // The password is a secret even in a test log: only whether one was given.
    recorder::Log("MAPILogon", Number("ui", ui) + Field("profile", recorder::Text(profile)) +
                                   Field("password", password ? (*password ? "given" : "empty") : "(null)") +
                                   Field("flags", Hex(flags)) + Number("reserved", reserved) +
                                   Number("session", given) + Number("answer", answer));
    return answer;
}

extern "C" __declspec(dllexport) ULONG WINAPI MAPILogoff(LHANDLE session, ULONG_PTR ui, FLAGS flags, ULONG reserved) {
    ULONG answer = recorder::Answer("MAPILogoff");
    recorder::Log("MAPILogoff", Number("session", session) + Number("ui", ui) + Field("flags", Hex(flags)) +
                                    Number("reserved", reserved) + Number("answer", answer));
    return answer;
}

extern "C" __declspec(dllexport) ULONG WINAPI MAPISendMail(LHANDLE session, ULONG_PTR ui, lpMapiMessage message,
                                                           FLAGS flags, ULONG reserved) {
    ULONG answer = recorder::Answer("MAPISendMail");
    recorder::Log("MAPISendMail", Number("session", session) + Number("ui", ui) + Field("flags", Hex(flags)) +
                                      Number("reserved", reserved) + MessageFields(message) +
                                      Number("answer", answer));
    return answer;
}

extern "C" __declspec(dllexport) ULONG WINAPI MAPISendDocuments(ULONG_PTR ui, LPSTR delimiter, LPSTR paths,
                                                                LPSTR names, ULONG reserved) {
    ULONG answer = recorder::Answer("MAPISendDocuments");
    recorder::Log("MAPISendDocuments", Number("ui", ui) + Field("delimiter", recorder::Text(delimiter)) +
                                           Field("paths", recorder::Text(paths)) +
                                           Field("names", recorder::Text(names)) + Number("reserved", reserved) +
                                           Number("answer", answer));
    return answer;
}
