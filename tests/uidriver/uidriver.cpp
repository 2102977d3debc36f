// The UI driver: acts on real windows in the prefix the way a user would,
// for the end-to-end tests. Every wait has a time bound and says what it
// waited for.
//
//   uidriver COMMAND [--title T] [--class C] [--has ID] [--timeout MS] [--visible] [--id N] [ARG]
//
//   --has ID picks only windows that have a control ID (a dialog, not the
//   message box above it with the same title).
//
//   list                 every top-level window: handle, class, visibility, title
//   wait                 the first matching window's handle
//   gone                 waits until no window matches
//   controls             the window's controls: id, class, visible, enabled, text
//   text                 the window's text, or the control's with --id
//   settext TEXT         sets the control's text (--id)
//   click                clicks the button --id
//   select ITEM          chooses ITEM in the combo or list box --id
//   msgbox               a message box's caption, then its text
//   press BUTTON         presses the button whose text (without '&') or id is BUTTON
//   tabs                 the texts of the tab control --id, one a line
//   tab INDEX            chooses tab INDEX (from 0) of the tab control --id, as a click does
//   key VK               posts a key press (virtual-key code) to the control --id
//   spy FILE             records the command messages and thread-timer ticks the
//                        window's thread takes from its queue into FILE (first
//                        line "hooked") until --timeout ends or the window is
//                        gone; needs msgspy.dll beside the driver
//   command              posts WM_COMMAND --id to the window
//   close                posts WM_CLOSE to the window
//   screenshot FILE      saves the window (or the control --id) as a BMP file
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "screenshot.h"
#include "window_find.h"

namespace {
struct Options {
    std::string command;
    WindowQuery query;
    DWORD timeoutMs = 10000;
    int id = -1;
    std::string argument;
};

[[noreturn]] void Fail(const std::string& message) {
    fprintf(stderr, "uidriver: %s\n", message.c_str());
    exit(1);
}

std::string Describe(const WindowQuery& query) {
    std::string text = "window";
    if (!query.title.empty())
        text += " titled \"" + query.title + "\"";
    if (!query.className.empty())
        text += " of class " + query.className;
    if (query.hasControl >= 0)
        text += " with control " + std::to_string(query.hasControl);
    return text;
}

Options Parse(int argc, char** argv) {
    if (argc < 2)
        Fail("usage: uidriver COMMAND [--title T] [--class C] [--has ID] [--timeout MS] [--visible] [--id N] [ARG]");
    Options options;
    options.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                Fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--title")
            options.query.title = value();
        else if (arg == "--class")
            options.query.className = value();
        else if (arg == "--timeout")
            options.timeoutMs = static_cast<DWORD>(strtoul(value().c_str(), nullptr, 10));
        else if (arg == "--has")
            options.query.hasControl = atoi(value().c_str());
        else if (arg == "--visible")
            options.query.visibleOnly = true;
        else if (arg == "--id")
            options.id = atoi(value().c_str());
        else if (options.argument.empty())
            options.argument = arg;
        else
            Fail("unexpected argument " + arg);
    }
    return options;
}

HWND Target(const Options& options) {
    HWND window = WaitForWindow(options.query, options.timeoutMs);
    if (!window)
        Fail("no " + Describe(options.query) + " within " + std::to_string(options.timeoutMs) + " ms");
    return window;
}

HWND Control(const Options& options, HWND window) {
    if (options.id < 0)
        Fail(options.command + " needs --id");
    HWND control = GetDlgItem(window, options.id);
    // Controls of child dialogs (pages in a tab control): a visible one first.
    for (HWND child : control ? std::vector<HWND>() : ChildWindows(window)) {
        if (GetDlgCtrlID(child) != options.id)
            continue;
        if (!control || (!IsWindowVisible(control) && IsWindowVisible(child)))
            control = child;
    }
    if (!control)
        Fail(Describe(options.query) + " has no control " + std::to_string(options.id));
    return control;
}

std::string WithoutAccelerator(std::string text) {
    std::string plain;
    for (char c : text)
        if (c != '&')
            plain += c;
    return plain;
}

void PostCommand(HWND window, int id, HWND control) {
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

int List() {
    for (HWND window : FindTopLevelWindows(WindowQuery{})) {
        printf("%08lx\t%s\t%d\t%s\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)),
               WindowClass(window).c_str(), IsWindowVisible(window) ? 1 : 0, CaptionText(window).c_str());
    }
    return 0;
}

int Controls(HWND window) {
    for (HWND child : ChildWindows(window)) {
        printf("%d\t%s\t%d\t%d\t%s\n", GetDlgCtrlID(child), WindowClass(child).c_str(),
               IsWindowVisible(child) ? 1 : 0, IsWindowEnabled(child) ? 1 : 0, WindowText(child).c_str());
    }
    return 0;
}

int Select(const Options& options, HWND window) {
    HWND control = Control(options, window);
    std::string cls = WindowClass(control);
    bool combo = cls.find("ComboBox") != std::string::npos || cls.find("COMBOBOX") != std::string::npos;
    UINT find = combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT;
    UINT set = combo ? CB_SETCURSEL : LB_SETCURSEL;
    LRESULT index = SendMessageA(control, find, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(options.argument.c_str()));
    if (index < 0)
        Fail("control " + std::to_string(options.id) + " has no item \"" + options.argument + "\"");
    SendMessageA(control, set, index, 0);
    WORD code = combo ? CBN_SELCHANGE : LBN_SELCHANGE;
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(options.id, code), reinterpret_cast<LPARAM>(control));
    return 0;
}

// The tab control lives in another process: its item texts are read
// through a buffer placed in that process.
int TabTexts(HWND control) {
    DWORD processId = 0;
    GetWindowThreadProcessId(control, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process)
        Fail("cannot open the tab control's process");
    struct Remote {
        TCITEMA item;
        char text[256];
    };
    auto* remote = static_cast<Remote*>(VirtualAllocEx(process, nullptr, sizeof(Remote), MEM_COMMIT, PAGE_READWRITE));
    int count = static_cast<int>(SendMessageA(control, TCM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        Remote local = {};
        local.item.mask = TCIF_TEXT;
        local.item.pszText = remote->text;
        local.item.cchTextMax = sizeof(local.text);
        WriteProcessMemory(process, remote, &local, sizeof(local), nullptr);
        SendMessageA(control, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&remote->item));
        ReadProcessMemory(process, remote, &local, sizeof(local), nullptr);
        local.text[sizeof(local.text) - 1] = '\0';
        printf("%s\n", local.text);
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return 0;
}

int Spy(const Options& options, HWND window) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\UiDriver\\MsgSpy", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        Fail("cannot write the spy's settings");
    RegSetValueExA(key, "Log", 0, REG_SZ, reinterpret_cast<const BYTE*>(options.argument.c_str()),
                   static_cast<DWORD>(options.argument.size() + 1));
    RegCloseKey(key);
    HMODULE spy = LoadLibraryA("msgspy.dll");
    auto proc = spy ? reinterpret_cast<HOOKPROC>(GetProcAddress(spy, "SpyGetMessage")) : nullptr;
    if (!proc)
        Fail("msgspy.dll is missing");
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, proc, spy, GetWindowThreadProcessId(window, nullptr));
    if (!hook)
        Fail("cannot hook the window's thread");
    if (FILE* log = fopen(options.argument.c_str(), "w")) {
        fputs("hooked\n", log);
        fclose(log);
    }
    DWORD start = GetTickCount();
    // Nothing more to hear once the window is gone.
    while (GetTickCount() - start < options.timeoutMs && IsWindow(window)) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(50);
    }
    UnhookWindowsHookEx(hook);
    return 0;
}

int MessageBoxText(Options options) {
    if (options.query.className.empty())
        options.query.className = "#32770";
    HWND box = Target(options);
    printf("%s\n", WindowText(box).c_str());
    for (HWND child : ChildWindows(box)) {
        std::string cls = WindowClass(child);
        if ((cls == "Static" || cls == "STATIC") && !WindowText(child).empty())
            printf("%s\n", WindowText(child).c_str());
    }
    return 0;
}

int Press(Options options) {
    if (options.query.className.empty() && options.query.title.empty())
        options.query.className = "#32770";
    HWND window = Target(options);
    bool numeric = !options.argument.empty() && strspn(options.argument.c_str(), "0123456789") == options.argument.size();
    for (HWND child : ChildWindows(window)) {
        std::string cls = WindowClass(child);
        if (cls != "Button" && cls != "BUTTON")
            continue;
        int id = GetDlgCtrlID(child);
        if (numeric ? id == atoi(options.argument.c_str()) : WithoutAccelerator(WindowText(child)) == options.argument) {
            PostCommand(window, id, child);
            return 0;
        }
    }
    Fail(Describe(options.query) + " has no button \"" + options.argument + "\"");
}
} // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    const std::string& command = options.command;
    if (command == "list")
        return List();
    if (command == "gone") {
        if (!WaitForWindowGone(options.query, options.timeoutMs))
            Fail(Describe(options.query) + " still there after " + std::to_string(options.timeoutMs) + " ms");
        return 0;
    }
    if (command == "msgbox")
        return MessageBoxText(options);
    if (command == "press")
        return Press(options);

    HWND window = Target(options);
    if (command == "wait") {
        printf("%08lx\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)));
        return 0;
    }
    if (command == "controls")
        return Controls(window);
    if (command == "text") {
        printf("%s\n", WindowText(options.id >= 0 ? Control(options, window) : window).c_str());
        return 0;
    }
    if (command == "settext") {
        SendMessageTimeoutA(Control(options, window), WM_SETTEXT, 0,
                            reinterpret_cast<LPARAM>(options.argument.c_str()), SMTO_ABORTIFHUNG, 2000, nullptr);
        return 0;
    }
    if (command == "click") {
        // A real click: the button changes its state and notifies its parent itself.
        PostMessageA(Control(options, window), BM_CLICK, 0, 0);
        return 0;
    }
    if (command == "select")
        return Select(options, window);
    if (command == "spy")
        return Spy(options, window);
    if (command == "tabs")
        return TabTexts(Control(options, window));
    if (command == "tab") {
        // Moving the focus selects the tab and notifies the parent as a click does.
        SendMessageA(Control(options, window), TCM_SETCURFOCUS, atoi(options.argument.c_str()), 0);
        return 0;
    }
    if (command == "key") {
        // Posted, so that it passes the program's message loop as typed keys do.
        HWND control = Control(options, window);
        WPARAM key = static_cast<WPARAM>(strtoul(options.argument.c_str(), nullptr, 0));
        PostMessageA(control, WM_KEYDOWN, key, 1);
        PostMessageA(control, WM_KEYUP, key, 0xC0000001);
        return 0;
    }
    if (command == "command") {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(options.id, 0), 0);
        return 0;
    }
    if (command == "close") {
        PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
    }

    if (command == "screenshot") {
        if (options.argument.empty())
            Fail("screenshot needs a file name");
        HWND target = options.id >= 0 ? Control(options, window) : window;
        if (!SaveWindowScreenshot(target, options.argument.c_str()))
            Fail("could not save a screenshot to " + options.argument);
        return 0;
    }
    Fail("unknown command " + command);
}
