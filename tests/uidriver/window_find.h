// Finding top-level windows and controls of other processes.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct WindowQuery {
    std::string title; // exact title; empty matches any
    std::string className; // empty matches any
    bool visibleOnly = false;
    int hasControl = -1; // only windows with a control of this id
    bool boxOnly = false; // only boxes (IsBox): a message box, not the dialog under it
};

std::vector<HWND> FindTopLevelWindows(const WindowQuery& query);
// Waits until a window matches, at most timeoutMs; null when none did.
HWND WaitForWindow(const WindowQuery& query, DWORD timeoutMs);
// Waits until no window matches; false when one still does after timeoutMs.
bool WaitForWindowGone(const WindowQuery& query, DWORD timeoutMs);

// A window that is a box shown over others: owned by another window (a
// message box or dialog of a program's window), or holding nothing but static
// texts and buttons (a message box of its own).
bool IsBox(HWND window);

std::string WindowText(HWND window);
// The caption of a top-level window.
std::string CaptionText(HWND window);
std::string WindowClass(HWND window);
std::vector<HWND> ChildWindows(HWND parent);
