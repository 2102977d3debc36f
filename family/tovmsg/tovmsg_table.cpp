// TovMsg.dll: the entry point "TovMsg_GetFunctionTable" and its table.
#include <windows.h>

#include <cstring>

#include "family/tovmsg.h"
#include "family/tovmsg/messages.h"
#include "family/tovmsg/progress_window.h"

namespace {

int MessageTextSlot(int number, char* buffer, int capacity) {
    if (!buffer || capacity <= 0)
        return 0;
    buffer[0] = '\0';
    const char* text = tovmsg::MessageText(number);
    if (!text)
        return 0;
    const size_t length = std::strlen(text);
    const size_t copied = length < static_cast<size_t>(capacity) ? length : static_cast<size_t>(capacity) - 1;
    std::memcpy(buffer, text, copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

// The caption icon reaches the box through a hook on its creation.
HICON g_boxIcon = nullptr;
HHOOK g_hook = nullptr;

LRESULT CALLBACK OnBoxCreated(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && g_boxIcon) {
        HWND box = reinterpret_cast<HWND>(wParam);
        SendMessageA(box, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(g_boxIcon));
        SendMessageA(box, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(g_boxIcon));
        g_boxIcon = nullptr;
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

int MessageBoxSlot(HWND owner, int number, const char* text, int, const char* caption, UINT style, HICON icon) {
    const char* shown = text && *text ? text : tovmsg::MessageText(number);
    char fallback[64];
    if (!shown) {
        wsprintfA(fallback, "Message %d", number);
        shown = fallback;
    }
    if (owner && !IsWindow(owner))
        owner = nullptr;
    g_boxIcon = icon;
    g_hook = icon ? SetWindowsHookExA(WH_CBT, OnBoxCreated, nullptr, GetCurrentThreadId()) : nullptr;
    int result = MessageBoxA(owner, shown, caption ? caption : "", style);
    if (g_hook)
        UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
    g_boxIcon = nullptr;
    return result;
}

int ProgressCreate(const ProgressDescriptor* descriptor, int) { return tovmsg::CreateProgress(descriptor) ? 1 : 0; }
int ProgressText(int line, const char* text) { return tovmsg::SetProgressText(line, text) ? 1 : 0; }
int ProgressPercent(int percent) { return tovmsg::SetProgressPercent(percent) ? 1 : 0; }
void ProgressClose() { tovmsg::CloseProgress(); }

void* g_table[tovmsg_slot::kTableSize] = {};

} // namespace

extern "C" __declspec(dllexport) void** TovMsg_GetFunctionTable() {
    g_table[tovmsg_slot::kMessageText] = reinterpret_cast<void*>(&MessageTextSlot);
    g_table[tovmsg_slot::kMessageBox] = reinterpret_cast<void*>(&MessageBoxSlot);
    g_table[tovmsg_slot::kProgressCreate] = reinterpret_cast<void*>(&ProgressCreate);
    g_table[tovmsg_slot::kProgressText] = reinterpret_cast<void*>(&ProgressText);
    g_table[tovmsg_slot::kProgressPercent] = reinterpret_cast<void*>(&ProgressPercent);
    g_table[tovmsg_slot::kProgressClose] = reinterpret_cast<void*>(&ProgressClose);
    return g_table;
}
