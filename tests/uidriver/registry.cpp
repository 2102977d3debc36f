/*
 * Carries out the registry commands. SplitKey turns a written path into a root handle and a
 * subkey, OpenKey opens it with just the access the command needs, and the command then makes its
 * calls through the wide functions, so that names and texts keep all of Unicode. Something absent
 * leaves as NotThere and other failures as DriverError, mostly through Refused. RegistryRead and
 * RegistryWrite share the type names and data forms, so a change to one needs its counterpart in
 * the other.
 */
#include "registry.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
struct Root {
    const char* shortName;
    const char* longName;
    HKEY key;
};

const Root kRoots[] = {
    {"HKLM", "HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},   {"HKCU", "HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKCR", "HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},     {"HKU", "HKEY_USERS", HKEY_USERS},
    {"HKCC", "HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
};

struct KeyPath {
    HKEY root;
    std::wstring subKey; // empty for the root itself
};

// Root names match in either form and any case, and trailing backslashes are dropped:
// "hkcu\Software\X\" gives HKEY_CURRENT_USER and "Software\X". A path without a backslash is the
// root alone.
KeyPath SplitKey(const std::string& path) {
    size_t slash = path.find('\\');
    std::string rootName = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    while (!rest.empty() && rest.back() == '\\')
        rest.pop_back();
    for (const Root& root : kRoots) {
        if (_stricmp(rootName.c_str(), root.shortName) == 0 || _stricmp(rootName.c_str(), root.longName) == 0)
            return {root.key, WideFromUtf8(rest)};
    }
    throw DriverError("\"" + path + "\" does not start with a root key such as HKLM or HKEY_CURRENT_USER");
}

std::string ErrorText(LONG code) {
    char* text = nullptr;
    // With ALLOCATE_BUFFER the function stores the address of its own buffer in text, hence the
    // cast, and LocalFree must release it. IGNORE_INSERTS is needed because no arguments are given
    // for placeholders in the message.
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = "error " + std::to_string(code);
    if (text) {
        std::string said = Utf8FromAnsi(text);
        LocalFree(text);
        // System messages end in a line break, which would otherwise stand before the closing
        // bracket.
        while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == ' '))
            said.pop_back();
        message += " (" + said + ")";
    }
    return message;
}

[[noreturn]] void Refused(const std::string& what, const std::string& key, LONG code) {
    throw DriverError(what + " " + key + ": " + ErrorText(code));
}

// Owns an open key.
class OpenKey {
public:
    // With create the key and its missing parents are made, or the existing key is opened. If the
    // constructor throws, the destructor does not run, so RegCloseKey only meets keys that were
    // opened.
    OpenKey(const std::string& path, REGSAM access, bool create) {
        KeyPath where = SplitKey(path);
        LONG result =
            create ? RegCreateKeyExW(where.root, where.subKey.c_str(), 0, nullptr, 0, access, nullptr, &m_key, nullptr)
                   : RegOpenKeyExW(where.root, where.subKey.c_str(), 0, access, &m_key);
        // Only opening can find the key missing; the same code from a creation is a real failure.
        if (result == ERROR_FILE_NOT_FOUND && !create)
            throw NotThere{"key"};
        if (result != ERROR_SUCCESS)
            Refused(create ? "cannot create" : "cannot open", path, result);
    }
    ~OpenKey() { RegCloseKey(m_key); }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

std::string TypeName(DWORD type) {
    switch (type) {
    case REG_SZ:
        return "REG_SZ";
    case REG_EXPAND_SZ:
        return "REG_EXPAND_SZ";
    case REG_MULTI_SZ:
        return "REG_MULTI_SZ";
    case REG_DWORD:
        return "REG_DWORD";
    case REG_QWORD:
        return "REG_QWORD";
    case REG_BINARY:
        return "REG_BINARY";
    case REG_NONE:
        return "REG_NONE";
    default:
        // Types outside the list keep their number, as in "REG_TYPE_8". TypeCode does not take
        // such a name back, so these values can be read but not written.
        return "REG_TYPE_" + std::to_string(type);
    }
}

// Searches by comparing with TypeName, so both directions share one spelling. A new type must be
// added to this list, to TypeName and to the message below.
DWORD TypeCode(const std::string& name) {
    for (DWORD type : {REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_QWORD, REG_BINARY, REG_NONE})
        if (_stricmp(name.c_str(), TypeName(type).c_str()) == 0)
            return type;
    throw DriverError("unknown value type " + name +
                      " (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_QWORD, "
                      "REG_BINARY or REG_NONE)");
}

std::string Hex(const BYTE* data, size_t size) {
    std::string text;
    char pair[3];
    for (size_t i = 0; i < size; ++i) {
        snprintf(pair, sizeof(pair), "%02x", data[i]);
        text += pair;
    }
    return text;
}

// Spaces and commas may stand between the digits: "01,02 ff" gives the bytes 1, 2 and 255. Empty
// text gives no bytes, which is valid empty data.
std::vector<BYTE> FromHex(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ' ' && c != ',')
            digits += c;
    if (digits.size() % 2)
        throw DriverError("binary data needs an even number of hex digits");
    std::vector<BYTE> bytes;
    for (size_t i = 0; i < digits.size(); i += 2) {
        char* end = nullptr;
        std::string pair = digits.substr(i, 2);
        unsigned long value = strtoul(pair.c_str(), &end, 16);
        // strtoul stops at the first character it cannot use, so anything but the end of the pair
        // means a wrong digit.
        if (*end)
            throw DriverError("\"" + pair + "\" is not a hex byte");
        bytes.push_back(static_cast<BYTE>(value));
    }
    return bytes;
}

// Base 0 reads "0x10" as 16 and, with a leading zero, "010" as 8. Without wide only the low 32
// bits stay, so "-1" becomes 4294967295, the DWORD with all bits set.
unsigned long long Number(const std::string& text, bool wide) {
    if (text.empty())
        throw DriverError("a number is needed");
    char* end = nullptr;
    // The conversions set errno on overflow but do not reset it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    bool negative = text[0] == '-';
    unsigned long long value =
        negative ? static_cast<unsigned long long>(strtoll(text.c_str(), &end, 0)) : strtoull(text.c_str(), &end, 0);
    if (*end || errno == ERANGE)
        throw DriverError("\"" + text + "\" is not a number");
    return wide ? value : value & 0xFFFFFFFFull;
}

// The registry counts in bytes, so the size is halved; an odd last byte is left out.
std::wstring WideText(const BYTE* data, DWORD size) {
    return std::wstring(reinterpret_cast<const wchar_t*>(data), size / sizeof(wchar_t));
}
} // namespace

std::vector<std::string> RegistryRead(const std::string& key, const std::string& name) {
    OpenKey open(key, KEY_QUERY_VALUE, false);
    std::wstring valueName = WideFromUtf8(name);
    std::vector<BYTE> data(256);
    DWORD type = 0, size = 0;
    LONG result;
    // The value can grow between two calls, so the read repeats until it fits. After
    // ERROR_MORE_DATA size holds the bytes needed, and it must be set to the buffer's size again
    // before each call.
    do {
        size = static_cast<DWORD>(data.size());
        result = RegQueryValueExW(open.get(), valueName.c_str(), nullptr, &type, data.data(), &size);
        if (result == ERROR_MORE_DATA)
            data.resize(size + 2);
    } while (result == ERROR_MORE_DATA);
    if (result == ERROR_FILE_NOT_FOUND)
        throw NotThere{"value"};
    if (result != ERROR_SUCCESS)
        Refused("cannot read " + name + " of", key, result);

    std::string text;
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ: {
        std::wstring wide = WideText(data.data(), size);
        // The terminating NUL (two for a list) is no part of the data.
        while (!wide.empty() && wide.back() == L'\0')
            wide.pop_back();
        text = Utf8FromWide(wide);
        break;
    }
    case REG_DWORD:
    case REG_QWORD: {
        unsigned long long number = 0;
        // A DWORD fills the low four bytes of the zeroed number, as Windows is little-endian: 2a
        // 00 00 00 gives "42". The cap keeps longer data from running over the number.
        memcpy(&number, data.data(), size < sizeof(number) ? size : sizeof(number));
        text = std::to_string(number);
        break;
    }
    default:
        text = Hex(data.data(), size);
    }
    return {TypeName(type), text};
}

void RegistryWrite(const std::string& key, const std::string& name, const std::string& typeName,
                   const std::string& data) {
    DWORD type = TypeCode(typeName);
    std::vector<BYTE> bytes;
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ: {
        std::wstring wide = WideFromUtf8(data);
        // The stored size includes the terminator. As a list, "a", NUL, "b" becomes a, 0, b, 0, 0:
        // five characters, 10 bytes.
        wide += L'\0';
        if (type == REG_MULTI_SZ)
            wide += L'\0'; // the list ends in an empty text
        const BYTE* begin = reinterpret_cast<const BYTE*>(wide.data());
        bytes.assign(begin, begin + wide.size() * sizeof(wchar_t));
        break;
    }
    case REG_DWORD: {
        DWORD number = static_cast<DWORD>(Number(data, false));
        bytes.assign(reinterpret_cast<BYTE*>(&number), reinterpret_cast<BYTE*>(&number) + sizeof(number));
        break;
    }
    case REG_QWORD: {
        unsigned long long number = Number(data, true);
        bytes.assign(reinterpret_cast<BYTE*>(&number), reinterpret_cast<BYTE*>(&number) + sizeof(number));
        break;
    }
    default:
        bytes = FromHex(data);
    }
    // Opened only now, after type and data have been parsed, so that bad input throws before a key
    // is created.
    OpenKey open(key, KEY_SET_VALUE, true);
    LONG result =
        RegSetValueExW(open.get(), WideFromUtf8(name).c_str(), 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
    if (result != ERROR_SUCCESS)
        Refused("cannot write " + name + " of", key, result);
}

void RegistryCreateKey(const std::string& key) {
    // Creating is all that is wanted; the handle closes as the object goes out of scope. A key
    // that exists already is no error.
    OpenKey open(key, KEY_QUERY_VALUE, true);
}

void RegistryDeleteValue(const std::string& key, const std::string& name) {
    OpenKey open(key, KEY_SET_VALUE, false);
    LONG result = RegDeleteValueW(open.get(), WideFromUtf8(name).c_str());
    if (result == ERROR_FILE_NOT_FOUND)
        throw NotThere{"value"};
    if (result != ERROR_SUCCESS)
        Refused("cannot delete " + name + " of", key, result);
}

void RegistryDeleteKey(const std::string& key) {
    KeyPath where = SplitKey(key);
    // An empty subkey would aim the tree deletion at the root itself.
    if (where.subKey.empty())
        throw DriverError("a root key is not deleted");
    LONG result = RegDeleteTreeW(where.root, where.subKey.c_str());
    if (result == ERROR_FILE_NOT_FOUND)
        throw NotThere{"key"};
    if (result != ERROR_SUCCESS)
        Refused("cannot delete", key, result);
}

std::vector<std::string> RegistryList(const std::string& key) {
    OpenKey open(key, KEY_READ, false);
    std::vector<std::string> entries;
    // Value names have at most 16383 characters and key names far fewer, so with the NUL any name
    // fits and no call needs repeating.
    wchar_t name[16384];
    for (DWORD index = 0;; ++index) {
        // In and out: the call takes the buffer's size and leaves the name's length without the
        // NUL, so it is set anew each round.
        DWORD length = sizeof(name) / sizeof(name[0]);
        LONG result = RegEnumKeyExW(open.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result != ERROR_SUCCESS)
            Refused("cannot list the subkeys of", key, result);
        entries.push_back("key:" + Utf8FromWide(std::wstring(name, length)));
    }
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof(name) / sizeof(name[0]);
        LONG result = RegEnumValueW(open.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result != ERROR_SUCCESS)
            Refused("cannot list the values of", key, result);
        entries.push_back("value:" + Utf8FromWide(std::wstring(name, length)));
    }
    return entries;
}
