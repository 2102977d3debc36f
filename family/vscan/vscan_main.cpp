// vscan.exe: acts as the virtual scanner's hardware for people without the
// device, the tests and the demo.
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "family/vscan/counters_report.h"
#include "family/scanner/device/device_settings.h"
#include "family/scanner/device/event_windows.h"
#include "family/vscan/device_values.h"

namespace {

enum ExitCode { kOk = 0, kUsage = 1, kNoListener = 2, kRegistryFailure = 3, kNotConnected = 4 };

int Usage() {
    fprintf(stderr,
            "usage: vscan press N        press scanner button N (1-based)\n"
            "       vscan event N        report a button event with any value N, also one no\n"
            "                            button has (0, -1, more than the buttons set up; for tests)\n"
            "       vscan plug | unplug  connect or disconnect the scanner\n"
            "       vscan counters       print the page and maintenance counters\n"
            "       vscan host-connection  whether the running button manager holds the\n"
            "                            scanner's connection (for tests)\n"
            "       vscan set NAME VALUE change a value of the device, e.g. vscan set Pages 5,\n"
            "                            vscan set \"Page Folder\" C:\\pages, vscan set Counters\\3\\Pad 0\n");
    return kUsage;
}

int Press(const char* argument) {
    char* end = nullptr;
    long button = strtol(argument, &end, 10);
    if (*argument == '\0' || *end != '\0' || button < 1 || button > 999) {
        fprintf(stderr, "vscan: the button number must be from 1 to 999, not \"%s\"\n", argument);
        return kUsage;
    }
    if (!ReadConnected()) {
        fprintf(stderr, "vscan: the scanner is not connected (vscan plug connects it)\n");
        return kNotConnected;
    }
    if (PostToEventWindows(device_events::kScanWindowClass, device_events::kButtonPressed, button, 0) == 0) {
        fprintf(stderr, "vscan: no button manager is running: nobody listens to the scanner's buttons\n");
        return kNoListener;
    }
    printf("button %ld pressed\n", button);
    return kOk;
}

// What a faulty or larger scanner would report: the value goes to the button
// manager as it is, whatever button it names.
int ButtonEvent(const char* argument) {
    char* end = nullptr;
    errno = 0;
    long value = strtol(argument, &end, 10);
    if (*argument == '\0' || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        fprintf(stderr, "vscan: the event value must be a 32-bit number, not \"%s\"\n", argument);
        return kUsage;
    }
    if (!ReadConnected()) {
        fprintf(stderr, "vscan: the scanner is not connected (vscan plug connects it)\n");
        return kNotConnected;
    }
    const auto wParam = static_cast<WPARAM>(static_cast<UINT>(static_cast<int>(value)));
    if (PostToEventWindows(device_events::kScanWindowClass, device_events::kButtonPressed, wParam, 0) == 0) {
        fprintf(stderr, "vscan: no button manager is running: nobody listens to the scanner's buttons\n");
        return kNoListener;
    }
    printf("button event %ld reported\n", value);
    return kOk;
}

int Plug(bool connected) {
    if (!WriteConnected(connected)) {
        fprintf(stderr, "vscan: cannot write \"Connected\" of the virtual scanner's registry key\n");
        return kRegistryFailure;
    }
    int told = PostToEventWindows(device_events::kScanWindowClass, device_events::kConnectionChanged,
                                  connected ? 1 : 0, 0);
    printf("scanner %s\n", connected ? "connected" : "disconnected");
    if (told == 0)
        printf("no button manager is running; it sees the change when it next asks\n");
    return kOk;
}

int HostConnection() {
    HWND window = FindWindowExA(HWND_MESSAGE, nullptr, device_events::kScanWindowClass, nullptr);
    DWORD_PTR answer = 0;
    if (!window || !SendMessageTimeoutA(window, device_events::kHostConnection, 0, 0, SMTO_ABORTIFHUNG, 5000,
                                        &answer) ||
        answer == 0) {
        fprintf(stderr, "vscan: no button manager is running\n");
        return kNoListener;
    }
    printf("%s\n", answer == 2 ? "connected" : "not connected");
    return kOk;
}

int Set(const std::string& name, const std::string& value) {
    DeviceValueChange change;
    std::string error;
    if (!ParseDeviceValue(name, value, change, error)) {
        fprintf(stderr, "vscan: %s\n", error.c_str());
        return kUsage;
    }
    if (!ApplyDeviceValue(change)) {
        fprintf(stderr, "vscan: cannot write \"%s\" of the virtual scanner's registry key\n", change.name.c_str());
        return kRegistryFailure;
    }
    return kOk;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    if (command == "press" && argc == 3)
        return Press(argv[2]);
    if (command == "event" && argc == 3)
        return ButtonEvent(argv[2]);
    if ((command == "plug" || command == "unplug") && argc == 2)
        return Plug(command == "plug");
    if (command == "counters" && argc == 2) {
        fputs(CountersReport().c_str(), stdout);
        return kOk;
    }
    if (command == "host-connection" && argc == 2)
        return HostConnection();
    if (command == "set" && argc == 4)
        return Set(argv[2], argv[3]);
    return Usage();
}
