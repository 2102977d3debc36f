/*
 * Reads and operates tab, list view and tooltip controls of other processes. Their messages carry
 * pointers that the control follows in its own address space, and Windows does not translate them
 * for these control messages. So each record is built locally, written to a RemoteBuffer in the
 * control's process, named in the message by its address there, and read back if an answer is
 * wanted. Addresses taken from the buffer are only passed on, never followed here.
 */
#include "remote_controls.h"

#include <commctrl.h>

#include "protocol.h"
#include <vector>

#include "window_find.h"

namespace {

// A block of memory in another process, freed with the object.
class RemoteBuffer {
public:
    // The window decides which process gets the memory. VM_OPERATION is needed to allocate and
    // free, the other two rights to copy in and out.
    RemoteBuffer(HWND owner, size_t size) : m_size(size) {
        DWORD processId = 0;
        GetWindowThreadProcessId(owner, &processId);
        m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (m_process)
            m_address = VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
        if (!m_address)
            throw DriverError("cannot place a buffer in the control's process");
    }
    ~RemoteBuffer() {
        if (m_address)
            VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
        if (m_process)
            CloseHandle(m_process);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    // The address counts in the other process only: use it for messages and for the places of
    // members, not to read or write through.
    template <typename T> T* At() const { return static_cast<T*>(m_address); }
    void Write(const void* data, size_t size) { WriteProcessMemory(m_process, m_address, data, size, nullptr); }
    void Read(void* data, size_t size) const { ReadProcessMemory(m_process, m_address, data, size, nullptr); }

private:
    HANDLE m_process = nullptr;
    void* m_address = nullptr;
    size_t m_size;
};

constexpr int kTextChars = 256;

// A control's item record followed by the text buffer it points to.
template <typename Item> struct RemoteItem {
    // Record and text lie in one block, so a single Write or Read carries both.
    Item item;
    char text[kTextChars];
};

} // namespace

std::string TabTexts(HWND control) {
    RemoteBuffer buffer(control, sizeof(RemoteItem<TCITEMA>));
    auto* remote = buffer.At<RemoteItem<TCITEMA>>();
    std::string out;
    const int count = static_cast<int>(SendMessageA(control, TCM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        RemoteItem<TCITEMA> local{};
        local.item.mask = TCIF_TEXT;
        // Takes only the address of the remote array, nothing is read there. It must be the remote
        // one, since the control writes the text through it.
        local.item.pszText = remote->text;
        local.item.cchTextMax = kTextChars;
        buffer.Write(&local, sizeof(local));
        SendMessageA(control, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&remote->item));
        buffer.Read(&local, sizeof(local));
        // Ends the text even if the control filled the buffer to the last character.
        local.text[kTextChars - 1] = '\0';
        out += std::string(local.text) + "\n";
    }
    return out;
}

std::string ListViewTexts(HWND control) {
    RemoteBuffer buffer(control, sizeof(RemoteItem<LVITEMA>));
    auto* remote = buffer.At<RemoteItem<LVITEMA>>();
    std::string out;
    const int count = static_cast<int>(SendMessageA(control, LVM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        RemoteItem<LVITEMA> local{};
        // Column 0 is the item's own label; the row goes in the message's index.
        local.item.iSubItem = 0;
        local.item.pszText = remote->text;
        local.item.cchTextMax = kTextChars;
        buffer.Write(&local, sizeof(local));
        SendMessageA(control, LVM_GETITEMTEXTA, index, reinterpret_cast<LPARAM>(&remote->item));
        buffer.Read(&local, sizeof(local));
        local.text[kTextChars - 1] = '\0';
        out += std::string(local.text) + "\n";
    }
    return out;
}

std::string TrayTooltips() {
    // The shell keeps one tooltip window per notification icon, owned by its
    // tray window's process; an icon that was deleted keeps its tooltip
    // window but no longer a place in the tray.
    HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
    if (!tray)
        throw DriverError("there is no notification area");
    DWORD shell = 0;
    GetWindowThreadProcessId(tray, &shell);
    WindowQuery query;
    query.className = TOOLTIPS_CLASSA;
    std::string out;
    for (HWND tip : FindTopLevelWindows(query)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(tip, &owner);
        // Tooltip windows of other programs are passed over, as are those without a tool to ask
        // about.
        if (owner != shell || SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0) < 1)
            continue;
        // The wide form: the narrow one cuts texts at 80 characters.
        struct Remote {
            TTTOOLINFOW item;
            wchar_t text[kTextChars];
        };
        RemoteBuffer buffer(tip, sizeof(Remote));
        auto* remote = buffer.At<Remote>();
        Remote local{};
        local.item.cbSize = sizeof(TTTOOLINFOW);
        local.item.lpszText = remote->text;
        buffer.Write(&local, sizeof(local));
        // Asks for the first tool only, in line with one window per icon.
        SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&remote->item));
        buffer.Read(&local, sizeof(local));
        // An empty rectangle means that the icon has no place in the tray any more.
        if (local.item.rect.right <= local.item.rect.left)
            continue;
        local.text[kTextChars - 1] = L'\0';
        // Leaves two bytes for each UTF-16 unit, as double-byte code pages need.
        char text[kTextChars * 2] = "";
        WideCharToMultiByte(CP_ACP, 0, local.text, -1, text, sizeof(text), nullptr, nullptr);
        out += std::string(text) + "\n";
    }
    return out;
}

void ListViewSelect(HWND control, int index) {
    RemoteBuffer buffer(control, sizeof(LVITEMA));
    LVITEMA local{};
    // stateMask names the bits to change and state their new values, so the item's other states
    // stay as they are. Items selected before are not cleared here.
    local.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    local.state = LVIS_SELECTED | LVIS_FOCUSED;
    buffer.Write(&local, sizeof(local));
    SendMessageA(control, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(buffer.At<LVITEMA>()));
}

int ListViewSelected(HWND control) {
    // Starting at -1 includes item 0 in the search. The result is -1 when nothing is selected.
    return static_cast<int>(SendMessageA(control, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Opens the label's edit box, fills it and presses Enter as a user would, then waits for the box
// to vanish. "edited" means that the editing ended, not that the program accepted the text.
std::string ListViewEditLabel(HWND control, int index, const std::string& text, DWORD timeoutMs) {
    HWND edit = reinterpret_cast<HWND>(SendMessageA(control, LVM_EDITLABELA, index, 0));
    if (!edit)
        return "refused\n";
    // Windows itself carries the text of WM_SETTEXT across processes, so no RemoteBuffer is
    // needed. The time limit keeps a hung program from blocking the driver.
    SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 2000,
                        nullptr);
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
    for (DWORD start = GetTickCount(); IsWindow(edit); Sleep(20)) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        if (GetTickCount() - start >= timeoutMs)
            throw DriverError("the label edit did not end within " + std::to_string(timeoutMs) + " ms");
    }
    return "edited\n";
}
