// The UI driver: acts on real windows in the prefix the way a user would,
// and reads and writes the prefix's registry, for the end-to-end tests.
// Every wait has a time bound and says what it waited for.
//
//   uidriver COMMAND [--title T] [--class C] [--has ID] [--timeout MS] [--visible] [--id N] [ARG]...
//   uidriver serve       commands on standard input, one a line; answers on
//                        standard output, one a line (protocol.h); one driver
//                        serves a whole test
//
//   --has ID picks only windows that have a control ID (a dialog, not the
//   message box above it with the same title). A command on a control --id
//   waits for a matching window that has the control.
//
//   The actions (click, select, settext, tab, press, close) return once the
//   program has handled them, or after a second while it still does (a modal
//   box it shows), so that the next command meets the program's new state;
//   key and command post their messages through the program's message loop
//   and return at once.
//
// Windows:
//   list                 every top-level window: handle, class, visibility, title
//   wait                 the first matching window's handle
//   gone                 waits until no window matches
//   controls             the window's controls: id, class, visible, enabled, text
//   text                 the window's text, or the control's with --id
//   settext TEXT         sets the control's text (--id)
//   click                clicks the button --id
//   select ITEM          chooses ITEM in the combo or list box --id
//   msgbox               waits for a box (owned by another window, or of only static
//                        texts and buttons: not the dialog under a message box
//                        with the same title) and gives its caption, then its texts
//   press BUTTON         presses the button whose text (without '&') or id is
//                        BUTTON in the first matching window that has it and takes
//                        input (not one under a modal box); a box pressed is gone
//                        when it returns
//   tabs                 the texts of the tab control --id, one a line
//   items                the item texts of the list view --id, one a line
//   itemselect INDEX     selects item INDEX (from 0) of the list view --id, as a click does
//   itemselected         the index of the selected item of the list view --id (-1: none)
//   editlabel INDEX TEXT renames item INDEX of the list view --id as a user does
//                        (edit, type, Enter): "edited", or "refused" when the
//                        program does not let the edit start
//   trayicons            the tooltips of the notification area's icons, one a line
//   menu                 the entries of the popup menu window (--class "#32768"), its
//                        submenus' indented by two spaces a level, "-" a separator;
//                        needs msgspy.dll beside the driver
//   winver               the Windows version this driver's process is told: major.minor.build
//   post MSG WPARAM LPARAM  posts a message (a number or a registered message's name),
//                        to the control --id when one is given
//   send MSG WPARAM LPARAM  sends it the same way and prints the result; fails when
//                        the window does not answer within the timeout
//   sendall MSG WPARAM LPARAM  sends a message (a number) that carries no pointer to
//                        every matching window: one line each of its handle,
//                        its process id and the answer (a count a control
//                        keeps, read in the program's own process)
//   pid                  the process id of the first matching window
//   tab INDEX            chooses tab INDEX (from 0) of the tab control --id, as a click does
//   key VK               posts a key press (virtual-key code) to the control --id,
//                        or without --id to the window (a popup menu has no controls)
//   spy FILE             records the command messages and thread-timer ticks the
//                        window's thread takes from its queue into FILE (first
//                        line "hooked") until --timeout ends or the window is
//                        gone; needs msgspy.dll beside the driver
//   command              posts WM_COMMAND --id to the window
//   close                closes the window (WM_CLOSE)
//   screenshot FILE      saves the window (or the control --id) as a BMP file
//   rect                 the window's (or the control's --id) screen rectangle:
//                        left top right bottom
//   mouse X Y            moves the pointer to X Y of the window (or of the
//                        control --id), through the input queue as a user would
//   mousedown, mouseup   the left button, where the pointer is
//   cursor               the pointer's cursor: "none" when none shows, else its handle
//   keys VK...           presses and releases keys (virtual-key codes) in turn,
//                        through the input queue: for the active window or menu
//
// Registry (keys as reg.exe writes them: HKLM\Software\..., HKEY_CURRENT_USER\...;
// the default value is the empty name):
//   regget KEY NAME      the value's type and data (registry.h says how data reads)
//   regset KEY NAME TYPE DATA   writes a value (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ,
//                        REG_DWORD, REG_QWORD, REG_BINARY as hex, REG_NONE), creating the key
//   regkey KEY           creates a key (and the keys above it)
//   regdelete KEY NAME   deletes a value
//   regdeletekey KEY     deletes a key with everything below it
//   reglist KEY          the key's subkeys ("key:NAME") and values ("value:NAME")
//   A key or value that is not there is its own answer ("missing key" or
//   "missing value"; exit code 2 on the command line), never an error.
//
//   ping                 answers ok: the serving driver is there
#include <windows.h>

#include <commctrl.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "desktop_anchor.h"
#include "menu_reader.h"
#include "pointer_input.h"
#include "protocol.h"
#include "registry.h"
#include "spy_hook.h"
#include "remote_controls.h"
#include "screenshot.h"
#include "window_find.h"

namespace {
// A request: texts in UTF-8 as they came; the window options in the ANSI code
// page the window functions compare.
struct Request {
    std::string command;
    WindowQuery query;
    DWORD timeoutMs = 10000;
    int id = -1;
    std::vector<std::string> arguments;

    // The first argument, or empty.
    std::string Argument() const { return arguments.empty() ? std::string() : arguments.front(); }
    std::string AnsiArgument() const { return AnsiFromUtf8(Argument()); }
};

[[noreturn]] void Fail(const std::string& message) {
    throw DriverError(message);
}

std::string Describe(const WindowQuery& query) {
    std::string text = "window";
    if (!query.title.empty())
        text += " titled \"" + Utf8FromAnsi(query.title) + "\"";
    if (!query.className.empty())
        text += " of class " + Utf8FromAnsi(query.className);
    if (query.hasControl >= 0)
        text += " with control " + std::to_string(query.hasControl);
    return text;
}

Request Parse(const std::vector<std::string>& words) {
    if (words.empty() || words[0].empty())
        Fail("usage: uidriver COMMAND [--title T] [--class C] [--has ID] [--timeout MS] [--visible] [--id N] [ARG]...");
    Request request;
    request.command = words[0];
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= words.size())
                Fail(word + " needs a value");
            return words[++i];
        };
        if (word == "--title")
            request.query.title = AnsiFromUtf8(value());
        else if (word == "--class")
            request.query.className = AnsiFromUtf8(value());
        else if (word == "--timeout")
            request.timeoutMs = static_cast<DWORD>(strtoul(value().c_str(), nullptr, 10));
        else if (word == "--has")
            request.query.hasControl = atoi(value().c_str());
        else if (word == "--visible")
            request.query.visibleOnly = true;
        else if (word == "--id")
            request.id = atoi(value().c_str());
        else
            request.arguments.push_back(word);
    }
    return request;
}

// The arguments a command takes, exactly.
void Expect(const Request& request, size_t count, const char* usage) {
    if (request.arguments.size() != count)
        Fail(std::string("usage: ") + usage);
}

HWND Target(const Request& request) {
    HWND window = WaitForWindow(request.query, request.timeoutMs);
    if (!window)
        Fail("no " + Describe(request.query) + " within " + std::to_string(request.timeoutMs) + " ms");
    return window;
}

// The window's control with the id, or null. Controls of child dialogs
// (pages in a tab control) count too: a visible one first.
HWND FindControl(HWND window, int id) {
    HWND control = GetDlgItem(window, id);
    for (HWND child : control ? std::vector<HWND>() : ChildWindows(window)) {
        if (GetDlgCtrlID(child) != id)
            continue;
        if (!control || (!IsWindowVisible(control) && IsWindowVisible(child)))
            control = child;
    }
    return control;
}

// The first matching window that has the control --id. A box with the same
// title over it (a message box the program shows or has not yet closed) is
// passed over.
HWND TargetWithControl(const Request& request) {
    if (request.id < 0)
        Fail(request.command + " needs --id");
    DWORD start = GetTickCount();
    bool seen = false;
    for (;;) {
        for (HWND window : FindTopLevelWindows(request.query)) {
            seen = true;
            if (FindControl(window, request.id))
                return window;
        }
        if (GetTickCount() - start >= request.timeoutMs)
            break;
        Sleep(50);
    }
    if (!seen)
        Fail("no " + Describe(request.query) + " within " + std::to_string(request.timeoutMs) + " ms");
    Fail(Describe(request.query) + " has no control " + std::to_string(request.id));
}

HWND Control(const Request& request, HWND window) {
    if (request.id < 0)
        Fail(request.command + " needs --id");
    HWND control = FindControl(window, request.id);
    if (!control)
        Fail(Describe(request.query) + " has no control " + std::to_string(request.id));
    return control;
}

std::string WithoutAccelerator(const std::string& text) {
    std::string plain;
    for (char c : text)
        if (c != '&')
            plain += c;
    return plain;
}

std::string Handle(HWND window) {
    char text[32];
    snprintf(text, sizeof(text), "%08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)));
    return text;
}

// How long an action waits for the program to have handled it. A handler
// that takes longer runs on (a modal box it shows, a long job): by then the
// box is up and its owner disabled, so that what the test does next meets
// the program's new state, not the one before the action.
constexpr UINT kHandledWithinMs = 1000;

// Sends an action's message and returns once the program handled it, or
// after kHandledWithinMs while it still does.
void Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kHandledWithinMs, &result);
}

void PressButton(HWND window, int id, HWND control) {
    Deliver(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// Each command's text output is built in the ANSI code page and handed on as UTF-8.
std::string List() {
    std::string out;
    for (HWND window : FindTopLevelWindows(WindowQuery{})) {
        out += Handle(window) + "\t" + WindowClass(window) + "\t" + (IsWindowVisible(window) ? "1" : "0") + "\t" +
               CaptionText(window) + "\n";
    }
    return out;
}

std::string Controls(HWND window) {
    std::string out;
    for (HWND child : ChildWindows(window)) {
        out += std::to_string(GetDlgCtrlID(child)) + "\t" + WindowClass(child) + "\t" +
               (IsWindowVisible(child) ? "1" : "0") + "\t" + (IsWindowEnabled(child) ? "1" : "0") + "\t" +
               WindowText(child) + "\n";
    }
    return out;
}

std::string Select(const Request& request, HWND window) {
    HWND control = Control(request, window);
    std::string cls = WindowClass(control);
    bool combo = cls.find("ComboBox") != std::string::npos || cls.find("COMBOBOX") != std::string::npos;
    UINT find = combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT;
    UINT set = combo ? CB_SETCURSEL : LB_SETCURSEL;
    std::string item = request.AnsiArgument();
    LRESULT index = SendMessageA(control, find, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item.c_str()));
    if (index < 0)
        Fail("control " + std::to_string(request.id) + " has no item \"" + request.Argument() + "\"");
    SendMessageA(control, set, index, 0);
    WORD code = combo ? CBN_SELCHANGE : LBN_SELCHANGE;
    // The control's own parent hears it: the window, or a page inside it.
    Deliver(GetParent(control), WM_COMMAND, MAKEWPARAM(request.id, code), reinterpret_cast<LPARAM>(control));
    return std::string();
}

std::string Spy(const Request& request, HWND window) {
    std::string path = request.AnsiArgument();
    if (path.empty())
        Fail("spy needs a file name");
    SetSpySetting("Log", path);
    HHOOK hook = HookWithSpy(WH_GETMESSAGE, "SpyGetMessage", GetWindowThreadProcessId(window, nullptr));
    if (FILE* log = fopen(path.c_str(), "w")) {
        fputs("hooked\n", log);
        fclose(log);
    }
    DWORD start = GetTickCount();
    // Nothing more to hear once the window is gone.
    while (GetTickCount() - start < request.timeoutMs && IsWindow(window)) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(50);
    }
    UnhookWindowsHookEx(hook);
    return std::string();
}

std::string MessageBoxText(Request request) {
    if (request.query.className.empty())
        request.query.className = "#32770";
    request.query.boxOnly = true;
    HWND box = Target(request);
    std::string out = WindowText(box) + "\n";
    for (HWND child : ChildWindows(box)) {
        std::string cls = WindowClass(child);
        if ((cls == "Static" || cls == "STATIC") && !WindowText(child).empty())
            out += WindowText(child) + "\n";
    }
    return out;
}

// The button of the window, or null.
HWND FindButton(HWND window, const std::string& button) {
    bool numeric = !button.empty() && strspn(button.c_str(), "0123456789") == button.size();
    for (HWND child : ChildWindows(window)) {
        std::string cls = WindowClass(child);
        if (cls != "Button" && cls != "BUTTON")
            continue;
        if (numeric ? GetDlgCtrlID(child) == atoi(button.c_str()) : WithoutAccelerator(WindowText(child)) == button)
            return child;
    }
    return nullptr;
}

// The first matching window that has the button and takes input (a window
// under a modal box does not): a box about to appear may share its title
// with the window under it. A box is gone when this returns, so that the
// next command does not meet it.
std::string Press(Request request) {
    if (request.query.className.empty() && request.query.title.empty())
        request.query.className = "#32770";
    std::string button = request.AnsiArgument();
    DWORD start = GetTickCount();
    bool seen = false;
    for (;;) {
        for (HWND window : FindTopLevelWindows(request.query)) {
            seen = true;
            HWND control = IsWindowEnabled(window) ? FindButton(window, button) : nullptr;
            if (!control)
                continue;
            bool box = IsBox(window);
            PressButton(window, GetDlgCtrlID(control), control);
            for (DWORD pressed = GetTickCount(); box && IsWindow(window) && GetTickCount() - pressed < 2000;)
                Sleep(20);
            return std::string();
        }
        if (GetTickCount() - start >= request.timeoutMs)
            break;
        Sleep(50);
    }
    if (!seen)
        Fail("no " + Describe(request.query) + " within " + std::to_string(request.timeoutMs) + " ms");
    Fail(Describe(request.query) + " has no button \"" + request.Argument() + "\" that takes input");
}

// The window commands; their output in the ANSI code page.
std::string WindowCommand(const Request& request) {
    const std::string& command = request.command;
    if (command == "list")
        return List();
    if (command == "gone") {
        if (!WaitForWindowGone(request.query, request.timeoutMs))
            Fail(Describe(request.query) + " still there after " + std::to_string(request.timeoutMs) + " ms");
        return std::string();
    }
    if (command == "msgbox")
        return MessageBoxText(request);
    if (command == "press")
        return Press(request);
    if (command == "trayicons")
        return TrayTooltips();
    if (command == "winver") {
        // What a program of the prefix is told; Wine reads it when a process
        // starts, so only a driver started after a change sees the change.
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof(version);
        if (!GetVersionExA(&version))
            Fail("GetVersionExA failed");
        return std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion) + "." +
               std::to_string(version.dwBuildNumber) + "\n";
    }
    if (command == "mousedown" || command == "mouseup") {
        LeftButton(command == "mousedown");
        Sleep(100);
        return std::string();
    }
    if (command == "cursor") {
        CURSORINFO info = {};
        info.cbSize = sizeof(info);
        if (!GetCursorInfo(&info))
            Fail("no cursor information");
        if (!info.hCursor || !(info.flags & CURSOR_SHOWING))
            return "none\n";
        char handle[32];
        wsprintfA(handle, "%p\n", static_cast<void*>(info.hCursor));
        return handle;
    }
    if (command == "sendall") {
        Expect(request, 3, "sendall MESSAGE WPARAM LPARAM");
        const UINT message = static_cast<UINT>(strtoul(request.arguments[0].c_str(), nullptr, 0));
        const WPARAM wParam = static_cast<WPARAM>(strtoull(request.arguments[1].c_str(), nullptr, 0));
        const LPARAM lParam = static_cast<LPARAM>(strtoll(request.arguments[2].c_str(), nullptr, 0));
        std::string out;
        for (HWND window : FindTopLevelWindows(request.query)) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            DWORD_PTR answer = 0;
            if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &answer))
                continue;
            out += Handle(window) + "\t" + std::to_string(process) + "\t" + std::to_string(answer) + "\n";
        }
        return out;
    }
    if (command == "keys") {
        std::string keys;
        for (const std::string& key : request.arguments)
            keys += key + " ";
        PressKeys(keys);
        return std::string();
    }

    const std::string onWindow =
        " wait pid controls text settext click select spy tabs items itemselect itemselected editlabel tab key command post "
        "send close screenshot rect mouse menu ";
    if (onWindow.find(" " + command + " ") == std::string::npos)
        Fail("unknown command " + command);

    // Commands on a control look for a window that has it.
    bool onControl = request.id >= 0 && command != "command" && command != "wait" && command != "pid" && command != "controls" &&
                     command != "close" && command != "spy";
    HWND window = onControl ? TargetWithControl(request) : Target(request);
    if (command == "wait")
        return Handle(window) + "\n";
    if (command == "pid") {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        return std::to_string(process) + "\n";
    }
    if (command == "controls")
        return Controls(window);
    if (command == "rect")
        return ScreenRect(request.id >= 0 ? Control(request, window) : window);
    if (command == "mouse") {
        Expect(request, 2, "mouse X Y");
        RECT rect;
        GetWindowRect(request.id >= 0 ? Control(request, window) : window, &rect);
        MovePointer(rect.left + atoi(request.arguments[0].c_str()), rect.top + atoi(request.arguments[1].c_str()));
        Sleep(100);
        return std::string();
    }
    if (command == "text")
        return WindowText(request.id >= 0 ? Control(request, window) : window) + "\n";
    if (command == "settext") {
        std::string text = request.AnsiArgument();
        SendMessageTimeoutA(Control(request, window), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                            SMTO_ABORTIFHUNG, 2000, nullptr);
        return std::string();
    }
    if (command == "click") {
        // A real click: the button changes its state and notifies its parent itself.
        Deliver(Control(request, window), BM_CLICK, 0, 0);
        return std::string();
    }
    if (command == "select")
        return Select(request, window);
    if (command == "spy")
        return Spy(request, window);
    if (command == "menu")
        return MenuEntries(window);
    if (command == "tabs")
        return TabTexts(Control(request, window));
    if (command == "items")
        return ListViewTexts(Control(request, window));
    if (command == "itemselect") {
        ListViewSelect(Control(request, window), atoi(request.Argument().c_str()));
        return std::string();
    }
    if (command == "itemselected")
        return std::to_string(ListViewSelected(Control(request, window))) + "\n";
    if (command == "editlabel") {
        Expect(request, 2, "editlabel INDEX TEXT");
        return ListViewEditLabel(Control(request, window), atoi(request.arguments[0].c_str()),
                                 AnsiFromUtf8(request.arguments[1]), request.timeoutMs);
    }
    if (command == "post" || command == "send") {
        // A message as another program would post or send it: a number, or
        // the name of a registered message. A send answers with the result.
        Expect(request, 3, command == "post" ? "post MESSAGE WPARAM LPARAM" : "send MESSAGE WPARAM LPARAM");
        const std::string name = AnsiFromUtf8(request.arguments[0]);
        char* end = nullptr;
        UINT message = static_cast<UINT>(strtoul(name.c_str(), &end, 0));
        if (end == name.c_str() || *end)
            message = RegisterWindowMessageA(name.c_str());
        HWND target = request.id >= 0 ? Control(request, window) : window;
        const auto wParam = static_cast<WPARAM>(strtoull(request.arguments[1].c_str(), nullptr, 0));
        const auto lParam = static_cast<LPARAM>(strtoll(request.arguments[2].c_str(), nullptr, 0));
        if (command == "post") {
            PostMessageA(target, message, wParam, lParam);
            return std::string();
        }
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(target, message, wParam, lParam, SMTO_ABORTIFHUNG, request.timeoutMs, &result))
            Fail("the window did not answer within " + std::to_string(request.timeoutMs) + " ms");
        return std::to_string(static_cast<unsigned long long>(result)) + "\n";
    }
    if (command == "tab") {
        // Moving the focus selects the tab and notifies the parent as a click does.
        Deliver(Control(request, window), TCM_SETCURFOCUS, atoi(request.Argument().c_str()), 0);
        return std::string();
    }
    if (command == "key") {
        // Posted, so that it passes the program's message loop as typed keys do.
        // Without --id to the window itself: a popup menu has no controls.
        HWND control = request.id >= 0 ? Control(request, window) : window;
        WPARAM key = static_cast<WPARAM>(strtoul(request.Argument().c_str(), nullptr, 0));
        PostMessageA(control, WM_KEYDOWN, key, 1);
        PostMessageA(control, WM_KEYUP, key, 0xC0000001);
        return std::string();
    }
    if (command == "command") {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(request.id, 0), 0);
        return std::string();
    }
    if (command == "close") {
        Deliver(window, WM_CLOSE, 0, 0);
        return std::string();
    }
    // screenshot
    std::string file = request.AnsiArgument();
    if (file.empty())
        Fail("screenshot needs a file name");
    HWND target = request.id >= 0 ? Control(request, window) : window;
    if (!SaveWindowScreenshot(target, file.c_str()))
        Fail("could not save a screenshot to " + request.Argument());
    return std::string();
}

// A registry command's answer, or an empty optional-like flag when the
// command is no registry command.
bool RegistryCommand(const Request& request, Answer& answer) {
    const std::string& command = request.command;
    const std::vector<std::string>& args = request.arguments;
    if (command == "regget") {
        Expect(request, 2, "regget KEY NAME");
        answer = Answer::Ok(RegistryRead(args[0], args[1]));
    } else if (command == "regset") {
        Expect(request, 4, "regset KEY NAME TYPE DATA");
        RegistryWrite(args[0], args[1], args[2], args[3]);
        answer = Answer::Ok();
    } else if (command == "regkey") {
        Expect(request, 1, "regkey KEY");
        RegistryCreateKey(args[0]);
        answer = Answer::Ok();
    } else if (command == "regdelete") {
        Expect(request, 2, "regdelete KEY NAME");
        RegistryDeleteValue(args[0], args[1]);
        answer = Answer::Ok();
    } else if (command == "regdeletekey") {
        Expect(request, 1, "regdeletekey KEY");
        RegistryDeleteKey(args[0]);
        answer = Answer::Ok();
    } else if (command == "reglist") {
        Expect(request, 1, "reglist KEY");
        answer = Answer::Ok(RegistryList(args[0]));
    } else {
        return false;
    }
    return true;
}

// One command. Window commands answer one field, their text output.
Answer Run(const std::vector<std::string>& words) {
    try {
        Request request = Parse(words);
        if (request.command == "ping")
            return Answer::Ok();
        if (request.command == "serve")
            Fail("the driver serves already");
        Answer answer;
        if (RegistryCommand(request, answer))
            return answer;
        return Answer::Ok({Utf8FromAnsi(WindowCommand(request))});
    } catch (const NotThere& missing) {
        return Answer::Missing(missing.what);
    } catch (const DriverError& error) {
        return Answer::Error(error.what());
    } catch (const std::exception& error) {
        return Answer::Error(std::string("internal error: ") + error.what());
    }
}

bool ReadLine(std::string& line) {
    line.clear();
    char buffer[4096];
    while (fgets(buffer, sizeof(buffer), stdin)) {
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
    }
    return !line.empty();
}

int Serve() {
    const DesktopAnchor anchor;
    // Bytes as they are: no carriage returns added or taken.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    std::string line;
    while (ReadLine(line)) {
        if (line.empty())
            continue;
        Answer answer;
        try {
            answer = Run(SplitRequest(line));
        } catch (const DriverError& error) {
            answer = Answer::Error(error.what());
        }
        fputs(FormatAnswer(answer).c_str(), stdout);
        fflush(stdout);
    }
    return 0;
}

// The command line in UTF-8, as the serve mode takes its requests.
std::vector<std::string> CommandLineWords() {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> words;
    for (int i = 1; argv && i < count; ++i)
        words.push_back(Utf8FromWide(argv[i]));
    LocalFree(argv);
    return words;
}
} // namespace

int main() {
    std::vector<std::string> words = CommandLineWords();
    if (words.size() == 1 && words[0] == "serve")
        return Serve();
    Answer answer = Run(words);
    if (answer.status == Answer::Status::Error) {
        fprintf(stderr, "uidriver: %s\n", answer.fields.empty() ? "failed" : answer.fields[0].c_str());
        return 1;
    }
    if (answer.status == Answer::Status::Missing) {
        printf("missing %s\n", answer.fields[0].c_str());
        return 2;
    }
    bool registry = words[0].rfind("reg", 0) == 0;
    if (registry && words[0] == "regget") {
        printf("%s\t%s\n", answer.fields[0].c_str(), Escape(answer.fields[1]).c_str());
    } else {
        for (const std::string& field : answer.fields)
            fputs(registry ? (Escape(field) + "\n").c_str() : field.c_str(), stdout);
    }
    return 0;
}
