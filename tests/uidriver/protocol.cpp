/*
 * Turns request lines into fields and answers into lines, and converts text between UTF-8, UTF-16
 * and the ANSI code page. Tabs part the fields and a newline ends the line, so Escape must hide
 * both inside a field, and Unescape undoes it after the split. Malformed escapes end in a
 * DriverError.
 */
#include "protocol.h"

#include <cstdio>

std::string Escape(const std::string& field) {
    std::string out;
    out.reserve(field.size());
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 sequences, are not taken for control
    // characters and pass unchanged.
    for (unsigned char c : field) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char hex[5];
                snprintf(hex, sizeof(hex), "\\x%02x", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::string Unescape(const std::string& field) {
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size())
            throw DriverError("a field ends in a lone backslash");
        switch (field[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case '0':
            out += '\0';
            break;
        case 'x': {
            // The bounds are checked before each digit, so a field ending in "\x4" is refused
            // rather than read past its end.
            int high = i + 1 < field.size() ? HexDigit(field[i + 1]) : -1;
            int low = i + 2 < field.size() ? HexDigit(field[i + 2]) : -1;
            if (high < 0 || low < 0)
                throw DriverError("\\x needs two hex digits");
            // "\x41" gives 4 * 16 + 1 = 65, the letter A. The index then rests on the second digit
            // and the loop steps past it.
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            throw DriverError(std::string("unknown escape \\") + field[i]);
        }
    }
    return out;
}

// Splits at real tabs first and unescapes each piece after that, so an escaped tab stays inside
// its field. Empty fields are kept: "a", two tabs and "b" make three fields, and an empty line
// makes one empty field.
std::vector<std::string> SplitRequest(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        fields.push_back(Unescape(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

std::string FormatAnswer(const Answer& answer) {
    std::string line = answer.status == Answer::Status::Ok        ? "ok"
                       : answer.status == Answer::Status::Missing ? "missing"
                                                                  : "error";
    for (const std::string& field : answer.fields)
        line += "\t" + Escape(field);
    return line + "\n";
}

namespace {
std::wstring Widen(const std::string& text, UINT codePage) {
    if (text.empty())
        return std::wstring();
    // The first call only counts, the second converts. Passing the length instead of -1 carries
    // NULs inside the text across and adds no terminator to the result.
    int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

std::string Narrow(const std::wstring& text, UINT codePage) {
    if (text.empty())
        return std::string();
    int length =
        WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(length, '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), &narrow[0], length, nullptr, nullptr);
    return narrow;
}
} // namespace

std::wstring WideFromUtf8(const std::string& text) {
    return Widen(text, CP_UTF8);
}
std::string Utf8FromWide(const std::wstring& text) {
    return Narrow(text, CP_UTF8);
}
// Goes by way of UTF-16, the form Windows converts every code page to and from. Characters the
// ANSI code page lacks come out as a substitute, so the way back need not give the same text.
std::string AnsiFromUtf8(const std::string& text) {
    return Narrow(Widen(text, CP_UTF8), CP_ACP);
}
std::string Utf8FromAnsi(const std::string& text) {
    return Narrow(Widen(text, CP_ACP), CP_UTF8);
}
