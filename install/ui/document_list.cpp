#include "install/ui/document_list.h"

#include "install/core/ini_table.h"
#include "install/core/install_spec.h"

std::vector<DocumentEntry> ReadDocumentList(IniTable& languageTable, const std::string& listKey) {
    std::vector<DocumentEntry> documents;
    const std::string list = languageTable.Value("DOCUMENT", listKey);
    size_t start = 0;
    for (;;) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::string value = languageTable.Value("DOCUMENT", item);
        TrimText(value);
        documents.push_back({BeforeFirstComma(value), AfterFirstComma(value)});
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return documents;
}
