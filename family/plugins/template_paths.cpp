/*
 * Cuts a template key's full path down to the part below the manager key, or to its last name if
 * it lies elsewhere.
 */
#include "family/plugins/template_paths.h"

#include <windows.h>

std::string TemplateKeyPath(const std::string& full, const std::string& manager) {
    std::string prefix = manager;
    while (!prefix.empty() && prefix.back() == '\\')
        prefix.pop_back();
    prefix += '\\';
    // The final backslash in the prefix keeps manager "A\B" from matching "A\B2\copy"; "a\b\copy"
    // does match and gives "copy".
    if (full.size() > prefix.size() &&
        CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, full.c_str(),
                       static_cast<int>(prefix.size()), prefix.c_str(),
                       static_cast<int>(prefix.size())) == CSTR_EQUAL)
        return full.substr(prefix.size());
    return TemplateName(full);
}

std::string TemplateName(const std::string& full) {
    std::string path = full;
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
