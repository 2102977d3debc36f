// mapi_probe.exe FILE...: loads "Mapi32.dll" by name, as a program does, and
// calls each of its Simple MAPI functions once with known arguments. Prints
// one line per call: the function's name and its answer.
#include <windows.h>

#include <mapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using InitializeFn = HRESULT(WINAPI*)(LPVOID);
using UninitializeFn = void(WINAPI*)();

template <typename Fn> Fn Find(HMODULE module, const char* name) {
    auto function = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (!function)
        std::printf("missing %s\n", name);
    return function;
}

} // namespace

int main(int argc, char** argv) {
    HMODULE module = LoadLibraryA("Mapi32.dll");
    if (!module) {
        std::printf("cannot load Mapi32.dll\n");
        return 1;
    }
    auto initialize = Find<InitializeFn>(module, "MAPIInitialize");
    auto uninitialize = Find<UninitializeFn>(module, "MAPIUninitialize");
    auto logon = Find<LPMAPILOGON>(module, "MAPILogon");
    auto logoff = Find<LPMAPILOGOFF>(module, "MAPILogoff");
    auto sendMail = Find<LPMAPISENDMAIL>(module, "MAPISendMail");
    auto sendDocuments = Find<LPMAPISENDDOCUMENTS>(module, "MAPISendDocuments");
    if (!initialize || !uninitialize || !logon || !logoff || !sendMail || !sendDocuments)
        return 1;

    ULONG init[2] = {0, 1};
    std::printf("MAPIInitialize 0x%lX\n", static_cast<unsigned long>(initialize(init)));
    LHANDLE session = 0;
    ULONG answer = logon(0, nullptr, nullptr, MAPI_LOGON_UI | MAPI_NEW_SESSION, 0, &session);
    std::printf("MAPILogon %lu session %llu\n", answer, static_cast<unsigned long long>(session));

    std::vector<MapiFileDesc> files(argc - 1);
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        files[i - 1] = MapiFileDesc{};
        files[i - 1].lpszPathName = argv[i];
        files[i - 1].nPosition = i == 1 ? 0 : static_cast<ULONG>(-1);
        joined += (i > 1 ? ";" : "") + std::string(argv[i]);
    }
    char name[] = "Desk";
    char address[] = "SMTP:desk@example.org";
    MapiRecipDesc recipient{0, MAPI_TO, name, address, 0, nullptr};
    char subject[] = "Scanned pages";
    char note[] = "Line one\r\nLine two\t100%";
    MapiMessage message{};
    message.lpszSubject = subject;
    message.lpszNoteText = note;
    message.flFlags = MAPI_RECEIPT_REQUESTED;
    message.nRecipCount = 1;
    message.lpRecips = &recipient;
    message.nFileCount = static_cast<ULONG>(files.size());
    message.lpFiles = files.data();
    std::printf("MAPISendMail %lu\n", sendMail(session, 0, &message, MAPI_DIALOG, 0));

    char delimiter[] = ";";
    char noNames[] = "";
    std::printf("MAPISendDocuments %lu\n", sendDocuments(0, delimiter, &joined[0], noNames, 0));
    std::printf("MAPILogoff %lu\n", logoff(session, 0, 0, 0));
    uninitialize();
    std::printf("MAPIUninitialize\n");
    FreeLibrary(module);
    return 0;
}
