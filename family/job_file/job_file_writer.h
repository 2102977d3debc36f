// Writes job files: the buttons' registry settings as the job engine reads
// them. Section "Summary" names the manager key ("Root key"), the number of
// buttons ("Utility Count") and each button's template key path (key = button
// number); then each button settings key and every key below it follows,
// depth first, one section per key named by its path below the template key
// ("2", "2\Folder", "2\Session\1").
//
//     JobFileWriter writer(path, managerKeyPath);
//     writer.Begin(buttonCount);
//     writer.AddButton(2, "filing");   // HKCU managerKeyPath\filing\2
#pragma once
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

namespace job_file {

// The message box by which a job file that cannot be written is reported.
void ShowOpenFailure();
// The message box by which a secret that could not be protected is reported.
void ShowUnprotectedSecret(const std::string& section, const std::string& valueName);

class JobFileWriter {
public:
    JobFileWriter(std::string path, std::string managerKeyPath);

    // A new file: any old one goes; "Root key" and "Utility Count" are written.
    bool Begin(int buttonCount);
    // Summary key `number` = `templateKeyPath`, then the tree of
    // HKCU managerKeyPath\templateKeyPath\number. A button settings key that
    // does not exist adds only the Summary key. False when the file could not
    // be opened for appending, or when a secret of the button could not be
    // protected (the user was told of either); the button's sections then
    // stop at that secret, which is in the file neither in clear nor empty,
    // and the file is not fit to run.
    bool AddButton(int number, const std::string& templateKeyPath);

    // What happens when the file cannot be opened for appending; by default a
    // message box without owner.
    void OnOpenFailure(std::function<void()> report) { m_reportOpenFailure = std::move(report); }
    // What happens when the platform refuses to protect a secret (the section
    // and the value's name); by default a message box without owner.
    using UnprotectedReport = std::function<void(const std::string& section, const std::string& valueName)>;
    void OnUnprotectedSecret(UnprotectedReport report) { m_reportUnprotected = std::move(report); }

private:
    // False at a secret that could not be protected (reported).
    bool WriteTree(std::FILE* file, HKEY root, const std::string& keyPath,
                   size_t prefixLength) const;
    bool WriteSection(std::FILE* file, HKEY key, const std::string& section) const;

    std::string m_path;
    std::string m_managerKeyPath;
    std::function<void()> m_reportOpenFailure;
    UnprotectedReport m_reportUnprotected;
};

} // namespace job_file
