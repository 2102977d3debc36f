// Initialisation, the connection query and the device's events.
#include "family/scanner/device/device_settings.h"
#include "family/scanner/device/event_windows.h"
#include "framework/handles.h"
#include "family/scanner/scan/scan_library_state.h"

namespace {

// A press goes into the device's "Page Log" as "press N at T" (T as the
// page lines count it), so benchmarks can time a press from its arrival to
// its job's first file.
void NotePress(int button) {
    const DeviceSettings device = ReadDeviceSettings();
    if (device.pageLog.IsEmpty())
        return;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    UniqueFile log(CreateFileA(device.pageLog, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!log)
        return;
    char line[80];
    const int length = wsprintfA(line, "press %d at %I64u\r\n", button,
                                 static_cast<unsigned long long>(now.dwHighDateTime) << 32 | now.dwLowDateTime);
    DWORD written = 0;
    WriteFile(log.get(), line, static_cast<DWORD>(length), &written, nullptr);
}

LRESULT CALLBACK EventWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ScanLibraryState& library = Library();
    if (message == device_events::kButtonPressed || message == device_events::kConnectionChanged) {
        if (message == device_events::kButtonPressed)
            NotePress(static_cast<int>(wParam));
        if (library.initialised && library.callback) {
            int type = message == device_events::kButtonPressed ? kScanEventButton : kScanEventConnection;
            library.callback(type, static_cast<int>(wParam), library.context);
        }
        return 0;
    }
    if (message == device_events::kHostConnection)
        return library.initialised && library.settings && library.settings->connection ? 2 : 1;
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int Initialise(const char* managerKeyPath, const char* programFolder, ScanEventCallback callback,
               SharedSettings* settings, void* context) {
    ScanLibraryState& library = Library();
    if (!settings)
        return 0;
    ReleaseEventWindow();
    library.eventWindow = CreateEventWindow(library.module, device_events::kScanWindowClass, EventWindowProc, nullptr);
    if (!library.eventWindow)
        return 0;
    library.managerKeyPath = managerKeyPath;
    library.programFolder = programFolder;
    library.callback = callback;
    library.settings = settings;
    library.context = context;
    library.connectionQueries = 0;
    FillPaperSizes(settings->PaperSizes());
    library.initialised = true;
    return 1;
}

void ReleaseEventWindow() {
    ScanLibraryState& library = Library();
    library.initialised = false;
    DestroyEventWindow(library.module, device_events::kScanWindowClass, library.eventWindow);
    library.eventWindow = nullptr;
}

HANDLE ConnectionQuery() {
    ScanLibraryState& library = Library();
    if (library.connectionQueries < UINT32_MAX)
        ++library.connectionQueries;
    if (library.connectionQueries <= ReadUnconnectedQueries())
        return nullptr;
    // Any stable non-zero value serves as the handle of the one device.
    return ReadConnected() ? reinterpret_cast<HANDLE>(&library) : nullptr;
}

int StartupCheck() {
    const ScanLibraryState& library = Library();
    return library.initialised && library.settings->imageTable ? 1 : 0;
}

int SettingsApplied() {
    // The device reads its state afresh at every call: nothing to pass on.
    return Library().initialised ? 1 : 0;
}
