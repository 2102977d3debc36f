#include "quillet/shell/command_line.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {
// atoi of the first space-delimited token: leading digits with an optional
// sign, 0 for text that is no number; clamped instead of overflowing.
int TokenNumber(const CString& token) {
    errno = 0;
    long value = strtol(token, nullptr, 10);
    if (value > INT_MAX || (errno == ERANGE && value > 0))
        return INT_MAX;
    if (value < INT_MIN || (errno == ERANGE && value < 0))
        return INT_MIN;
    return static_cast<int>(value);
}
} // namespace

CommandLine ParseCommandLine(const char* line) {
    CommandLine options;
    CString text(line);
    options.quit = text.CompareNoCase("/q") == 0;

    CString upper(text);
    upper.MakeUpper();
    int button = upper.Find("/B");
    if (button >= 0) {
        int at = button + 2;
        while (upper[at] == ' ')
            ++at;
        int end = at;
        while (upper[end] && upper[end] != ' ')
            ++end;
        if (end > at)
            options.pendingButton = TokenNumber(upper.Mid(at, end - at));
    }
    options.showMain = upper.Find("/M") >= 0;
    options.exportFlag = upper.Find("/EXPORT") >= 0;
    options.skipButtons = upper.Find("/SKIPBTN") >= 0;

    int open = upper.Find('"');
    int close = open >= 0 ? upper.Find('"', open + 1) : -1;
    if (close > open)
        options.iniPath = upper.Mid(open + 1, close - open - 1);
    return options;
}
