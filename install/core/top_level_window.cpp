#include "install/core/top_level_window.h"

#include <vector>

namespace {
struct TitleSearch {
    const std::string* title;
    HWND found = nullptr;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TitleSearch*>(data);
    const std::string& title = *search->title;
    // Room for one character more than the title, so that a longer title is
    // seen as longer rather than cut to an equal one.
    std::vector<char> text(title.size() + 2, '\0');
    const int length = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    if (length == static_cast<int>(title.size()) && title.compare(0, title.size(), text.data(), length) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}
} // namespace

HWND FindTopLevelWindowTitled(const std::string& title) {
    TitleSearch search{&title};
    EnumWindows(&MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
