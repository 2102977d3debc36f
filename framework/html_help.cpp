#include "framework/html_help.h"

#include "framework/handles.h"
#include "framework/proc_address.h"

namespace {
using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
}

bool ShowHelpContext(HWND owner, const char* file, DWORD context) {
    UniqueModule viewer(LoadLibraryA("hhctrl.ocx"));
    auto htmlHelp = viewer ? ProcAddress<HtmlHelpFn>(viewer.get(), "HtmlHelpA") : nullptr;
    if (!htmlHelp)
        return false;
    const HWND window = htmlHelp(owner, file, kHelpShowContext, context);
    // The viewer's window outlives this call, so its library stays loaded.
    viewer.release();
    return window != nullptr;
}
