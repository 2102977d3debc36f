// RAII holders for the platform's handles: each closes what it owns, once.
#pragma once
#include <windows.h>
#include <wininet.h>

#include <utility>

// InternetCloseHandle, from WinINet as it is loaded on first use.
bool CloseInternetHandle(HINTERNET handle);

template <typename T, typename Traits> class UniqueResource {
public:
    UniqueResource() = default;
    explicit UniqueResource(T value) : m_value(value) {}
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    UniqueResource(UniqueResource&& other) noexcept : m_value(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~UniqueResource() { reset(); }

    T get() const { return m_value; }
    explicit operator bool() const { return Traits::IsValid(m_value); }
    T release() { return std::exchange(m_value, Traits::Invalid()); }
    void reset(T value = Traits::Invalid()) {
        if (Traits::IsValid(m_value))
            Traits::Close(m_value);
        m_value = value;
    }
    // For APIs that return the handle through a pointer.
    T* put() {
        reset();
        return &m_value;
    }

private:
    T m_value = Traits::Invalid();
};

struct KeyTraits {
    static HKEY Invalid() { return nullptr; }
    static bool IsValid(HKEY k) { return k != nullptr; }
    static void Close(HKEY k) { RegCloseKey(k); }
};
struct ModuleTraits {
    static HMODULE Invalid() { return nullptr; }
    static bool IsValid(HMODULE m) { return m != nullptr; }
    static void Close(HMODULE m) { FreeLibrary(m); }
};
struct HandleTraits {
    static HANDLE Invalid() { return nullptr; }
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
struct FileHandleTraits : HandleTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
};
struct GdiTraits {
    static HGDIOBJ Invalid() { return nullptr; }
    static bool IsValid(HGDIOBJ o) { return o != nullptr; }
    static void Close(HGDIOBJ o) { DeleteObject(o); }
};
struct IconTraits {
    static HICON Invalid() { return nullptr; }
    static bool IsValid(HICON i) { return i != nullptr; }
    static void Close(HICON i) { DestroyIcon(i); }
};

struct DcTraits {
    static HDC Invalid() { return nullptr; }
    static bool IsValid(HDC dc) { return dc != nullptr; }
    static void Close(HDC dc) { DeleteDC(dc); }
};
struct FindTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { FindClose(h); }
};
struct InternetTraits {
    static HINTERNET Invalid() { return nullptr; }
    static bool IsValid(HINTERNET h) { return h != nullptr; }
    static void Close(HINTERNET h) { CloseInternetHandle(h); }
};

struct HookTraits {
    static HHOOK Invalid() { return nullptr; }
    static bool IsValid(HHOOK h) { return h != nullptr; }
    static void Close(HHOOK h) { UnhookWindowsHookEx(h); }
};

struct MenuTraits {
    static HMENU Invalid() { return nullptr; }
    static bool IsValid(HMENU m) { return m != nullptr; }
    static void Close(HMENU m) { DestroyMenu(m); }
};

using UniqueKey = UniqueResource<HKEY, KeyTraits>;
using UniqueModule = UniqueResource<HMODULE, ModuleTraits>;
using UniqueHandle = UniqueResource<HANDLE, HandleTraits>;
using UniqueFile = UniqueResource<HANDLE, FileHandleTraits>;
using UniqueGdiObject = UniqueResource<HGDIOBJ, GdiTraits>;
using UniqueIcon = UniqueResource<HICON, IconTraits>;
// A device context made by CreateDC or CreateCompatibleDC (not one borrowed
// from a window, which is released, not deleted).
using UniqueDC = UniqueResource<HDC, DcTraits>;
using UniqueFind = UniqueResource<HANDLE, FindTraits>;
// A menu loaded or created by the program (not one a window owns).
using UniqueMenu = UniqueResource<HMENU, MenuTraits>;
using UniqueInternet = UniqueResource<HINTERNET, InternetTraits>;
using UniqueHook = UniqueResource<HHOOK, HookTraits>;

// Selects a pen, brush, font or bitmap into a DC and puts the one it replaced
// back when it goes, so that a paint path cannot leave its object selected
// (which would keep it from being deleted).
class ScopedSelectObject {
public:
    ScopedSelectObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(object ? SelectObject(dc, object) : nullptr) {}
    ~ScopedSelectObject() {
        if (m_previous && m_previous != HGDI_ERROR)
            SelectObject(m_dc, m_previous);
    }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};
