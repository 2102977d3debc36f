// The documents of a Language.ini [DOCUMENT] list ("MANUAL FILES", "FAQ
// FILES"): the keys it names, each holding a menu label and a file name.
#pragma once
#include <string>
#include <vector>

class IniTable;

struct DocumentEntry {
    std::string label;
    std::string file; // relative to the language folder
};

// One entry per item of the comma-separated list, in its order; an empty
// list is one empty item (which names the language folder itself).
std::vector<DocumentEntry> ReadDocumentList(IniTable& languageTable, const std::string& listKey);
