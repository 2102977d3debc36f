/*
 * Finds top-level windows by running each one through the query's filters, and reads their texts,
 * classes and children. Both waits repeat that whole search every 50 ms, so they keep no handles
 * between rounds. Title filters compare the stored caption, while WindowText asks the window
 * itself by message and can wait up to two seconds.
 */
#include "window_find.h"

namespace {
struct Search {
    const WindowQuery* query;
    std::vector<HWND> found;
};

// An empty title or class, or a negative control id, filters nothing. Each path returns TRUE,
// since FALSE would end the enumeration and lose later matches.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    const WindowQuery& query = *search->query;
    if (query.visibleOnly && !IsWindowVisible(window))
        return TRUE;
    if (!query.title.empty() && CaptionText(window) != query.title)
        return TRUE;
    if (!query.className.empty() && WindowClass(window) != query.className)
        return TRUE;
    // GetDlgItem sees direct children only: a control inside a nested page does not match here.
    if (query.hasControl >= 0 && !GetDlgItem(window, query.hasControl))
        return TRUE;
    if (query.boxOnly && !IsBox(window))
        return TRUE;
    search->found.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}
} // namespace

std::vector<HWND> FindTopLevelWindows(const WindowQuery& query) {
    // The search only borrows the query; EnumWindows finishes before returning, so the pointer
    // stays valid.
    Search search{&query, {}};
    EnumWindows(&CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForWindow(const WindowQuery& query, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        auto found = FindTopLevelWindows(query);
        if (!found.empty())
            return found.front();
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        // The test follows the search, so a timeout of 0 still looks once.
        if (GetTickCount() - start >= timeoutMs)
            return nullptr;
        Sleep(50);
    }
}

bool WaitForWindowGone(const WindowQuery& query, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    while (!FindTopLevelWindows(query).empty()) {
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(50);
    }
    return true;
}

// An owner alone is enough; otherwise one child of another class rules the window out, and a
// window without children passes.
bool IsBox(HWND window) {
    if (GetWindow(window, GW_OWNER))
        return true;
    for (HWND child : ChildWindows(window)) {
        std::string cls = WindowClass(child);
        if (cls != "Static" && cls != "STATIC" && cls != "Button" && cls != "BUTTON")
            return false;
    }
    return true;
}

std::string WindowText(HWND window) {
    // WM_GETTEXT is carried across processes, so edit controls answer too.
    char buffer[8192] = "";
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer),
                             SMTO_ABORTIFHUNG, 2000, &length))
        return std::string();
    // The length is capped so that at most 8191 characters are taken from the buffer.
    return std::string(buffer, length < sizeof(buffer) ? length : sizeof(buffer) - 1);
}

std::string CaptionText(HWND window) {
    // The stored caption, read without a message: a program busy with a job
    // does not answer messages, and waiting on each of its windows would
    // stall every search.
    char buffer[1024] = "";
    GetWindowTextA(window, buffer, sizeof(buffer));
    return buffer;
}

std::string WindowClass(HWND window) {
    char buffer[256] = "";
    GetClassNameA(window, buffer, sizeof(buffer));
    return buffer;
}

// EnumChildWindows descends into children of children, so controls on nested pages are included.
std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, &CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}
