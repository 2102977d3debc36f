#include "family/job_file/job_file_writer.h"

#include <memory>
#include <vector>

#include "family/job_file/value_text.h"
#include "framework/handles.h"
#include "framework/registry_snapshot.h"

namespace job_file {
namespace {

constexpr char kSummary[] = "Summary";
constexpr DWORD kMaxKeyName = 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

void ShowOpenFailure() {
    MessageBoxA(nullptr, "Error while creating the file", "Registry export", MB_OK);
}

void ShowUnprotectedSecret(const std::string& section, const std::string& valueName) {
    const std::string text = "The value \"" + valueName + "\" of [" + section +
                             "] could not be protected; the job file is not complete.";
    MessageBoxA(nullptr, text.c_str(), "Registry export", MB_OK | MB_ICONERROR);
}

JobFileWriter::JobFileWriter(std::string path, std::string managerKeyPath)
    : m_path(std::move(path)), m_managerKeyPath(std::move(managerKeyPath)),
      m_reportOpenFailure(ShowOpenFailure), m_reportUnprotected(ShowUnprotectedSecret) {}

bool JobFileWriter::Begin(int buttonCount) {
    DeleteFileA(m_path.c_str());
    return WritePrivateProfileStringA(kSummary, "Root key", m_managerKeyPath.c_str(),
                                      m_path.c_str()) &&
           WritePrivateProfileStringA(kSummary, "Utility Count",
                                      std::to_string(buttonCount).c_str(), m_path.c_str());
}

bool JobFileWriter::AddButton(int number, const std::string& templateKeyPath) {
    const std::string name = std::to_string(number);
    WritePrivateProfileStringA(kSummary, name.c_str(), templateKeyPath.c_str(), m_path.c_str());
    // The profile functions may keep the file in a cache of theirs: flush it
    // before the sections go on at the end.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, m_path.c_str());
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(m_path.c_str(), "a"));
    if (!file) {
        if (m_reportOpenFailure)
            m_reportOpenFailure();
        return false;
    }
    const std::string keyPath = m_managerKeyPath + "\\" + templateKeyPath + "\\" + name;
    // Sections are named by the path below the template key.
    const bool whole = WriteTree(file.get(), HKEY_CURRENT_USER, keyPath, keyPath.size() - name.size());
    return std::fflush(file.get()) == 0 && whole;
}

bool JobFileWriter::WriteTree(std::FILE* file, HKEY root, const std::string& keyPath,
                              size_t prefixLength) const {
    UniqueKey key;
    if (RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS,
                      key.put()) != ERROR_SUCCESS)
        return true;
    if (!WriteSection(file, key.get(), keyPath.substr(prefixLength)))
        return false;
    char name[kMaxKeyName + 1];
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof name;
        const LONG status =
            RegEnumKeyExA(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA)
            continue; // a name longer than any we write: left out
        if (status != ERROR_SUCCESS)
            break;
        if (!WriteTree(file, root, keyPath + "\\" + name, prefixLength))
            return false;
    }
    return true;
}

bool JobFileWriter::WriteSection(std::FILE* file, HKEY key, const std::string& section) const {
    std::fprintf(file, "[%s]\n", section.c_str());
    for (const RegistrySnapshot::Value& value : ReadKeyValues(key)) {
        // The profile functions cannot read a key without a name back.
        if (value.name.empty())
            continue;
        std::string text;
        switch (ValueText(value.type, value.data.data(), static_cast<DWORD>(value.data.size()), text)) {
        case ValueTextResult::kText:
            std::fprintf(file, "%s=%s\n", value.name.c_str(), text.c_str());
            break;
        case ValueTextResult::kLeftOut:
            break;
        case ValueTextResult::kUnprotected:
            if (m_reportUnprotected)
                m_reportUnprotected(section, value.name);
            return false;
        }
    }
    return true;
}

} // namespace job_file
