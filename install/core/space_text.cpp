/*
 * Measures a drive's free space and builds the texts that show free and needed space, putting the
 * drive letter into the configured text and the number after it.
 */
#include "install/core/space_text.h"

#include <windows.h>

#include <cstdio>

double FreeMegabytes(const std::string& drive) {
    ULARGE_INTEGER available, total, free;
    // The backslash names the volume's root; "C:" alone would mean the current folder on that
    // drive.
    const std::string root = drive + "\\";
    if (!GetDiskFreeSpaceExA(root.c_str(), &available, &total, &free))
        return 0.0;
    // Counts the whole volume's free bytes, not the share a user's quota allows.
    return static_cast<double>(free.QuadPart) / 1024.0 / 1024.0;
}

bool HasSpacePlaceholder(const std::string& text) { return text.find('%') != std::string::npos; }

namespace {
// The drive letter in place of the first "%" and the character after it;
// the configured text is never used as a format, so other "%" stay as written.
std::string WithDrive(const std::string& text, char driveLetter) {
    const size_t percent = text.find('%');
    if (percent == std::string::npos)
        return text + driveLetter;
    // Keeps substr within the text when "%" is its last character: with drive D, "%1:" gives "D:"
    // and "Free %" gives "Free D".
    const size_t after = percent + 2 <= text.size() ? percent + 2 : text.size();
    return text.substr(0, percent) + driveLetter + text.substr(after);
}

std::string Number(const char* format, double value) {
    char text[64];
    snprintf(text, sizeof(text), format, value);
    return text;
}
} // namespace

std::string FormatFreeSpace(const std::string& text, char driveLetter, double megabytes) {
    const long long whole = static_cast<long long>(megabytes);
    // The integer division cuts instead of rounding: 2047 MB gives 20470 / 1024 = 19, shown as
    // 1.9GB.
    if (megabytes >= 1024.0)
        return WithDrive(text, driveLetter) + Number("%8.1fGB", static_cast<double>(whole * 10 / 1024) / 10.0);
    return WithDrive(text, driveLetter) + Number("%8.1fMB", static_cast<double>(whole));
}

std::string FormatNeededSpace(const std::string& text, char driveLetter, int megabytes) {
    // Widened before the multiplication so that times 10 cannot overflow an int.
    if (megabytes >= 1024)
        return WithDrive(text, driveLetter) +
               Number("%8.1f GB", static_cast<double>(static_cast<long long>(megabytes) * 10 / 1024) / 10.0);
    return WithDrive(text, driveLetter) + Number("%8.0f MB", static_cast<double>(megabytes));
}
