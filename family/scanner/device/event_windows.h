// The device's events travel as posted messages to message-only windows of
// ours: the scan library listens on one in the process that loaded it (button
// presses and connection changes from vscan.exe), the advanced scan library
// on one per registered event callback (counter proposals raised by scans).
#pragma once
#include <windows.h>

namespace device_events {
constexpr char kScanWindowClass[] = "Oskarin Virtual Scanner Events";
constexpr char kCounterWindowClass[] = "Oskarin Virtual Scanner Counter Events";

constexpr UINT kButtonPressed = WM_APP + 0x51;     // wParam: 1-based button position
constexpr UINT kConnectionChanged = WM_APP + 0x52; // wParam: 1 connected, 0 not
constexpr UINT kCounterPropose = WM_APP + 0x53;    // wParam: the propose event value
// Sent, for tests: what the host's shared settings record says of the
// connection. Answers 2 when it holds a connection handle, 1 when it does not.
constexpr UINT kHostConnection = WM_APP + 0x54;
} // namespace device_events

// A message-only window of the class, registered in module on first use;
// userData is kept in the window's user data slot.
HWND CreateEventWindow(HINSTANCE module, const char* className, WNDPROC proc, void* userData);
void DestroyEventWindow(HINSTANCE module, const char* className, HWND window);

// Posts the message to every window of the class in every process; returns
// how many windows got it.
int PostToEventWindows(const char* className, UINT message, WPARAM wParam, LPARAM lParam);
