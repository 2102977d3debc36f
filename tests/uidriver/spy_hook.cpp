/*
 * Stores the spy's settings under HKEY_CURRENT_USER and hooks its DLL into another thread; callers
 * store the setting before hooking, so it is there when the hook first runs.
 */
#include "spy_hook.h"

#include "protocol.h"

void SetSpySetting(const char* name, const std::string& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\UiDriver\\MsgSpy", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        throw DriverError("cannot write the spy's settings");
    // The size includes the terminating NUL: "abc" is stored as 4 bytes.
    const LONG written = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                        static_cast<DWORD>(value.size() + 1));
    // Closed before the check, so that the throw leaks no handle.
    RegCloseKey(key);
    if (written != ERROR_SUCCESS)
        throw DriverError("cannot write the spy's settings");
}

HHOOK HookWithSpy(int kind, const char* entry, DWORD thread) {
    // Never freed: the driver is short-lived, and the hooked program may still
    // be inside the hook while the driver unhooks.
    const HMODULE spy = LoadLibraryA("msgspy.dll");
    void* address = spy ? reinterpret_cast<void*>(GetProcAddress(spy, entry)) : nullptr;
    if (!address)
        throw DriverError("msgspy.dll is missing");
    // A hook on another process's thread must have its procedure in a DLL, hence the module
    // handle.
    HHOOK hook = SetWindowsHookExA(kind, reinterpret_cast<HOOKPROC>(address), spy, thread);
    if (!hook)
        throw DriverError("cannot hook the window's thread");
    return hook;
}
