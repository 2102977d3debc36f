#include "family/plugins/attached_button.h"

#include <cstring>

#include "family/plugins/job_launch.h"
#include "family/plugins/template_paths.h"
#include "framework/registry_values.h"

namespace {
constexpr char kDefault[] = "Default";
// The custom resolutions the virtual scanner takes.
constexpr int32_t kLowestResolution = 75, kHighestResolution = 600;
} // namespace

AttachedButton::AttachedButton(UtilityContext& context, SharedSettings& settings)
    : m_context(context), m_settings(settings),
      m_templateKeyPath(
          TemplateKeyPath(context.templateKey.GetPath().c_str(), settings.managerKeyPath.c_str())),
      m_keyName(std::to_string(context.buttonNumber)) {}

AttachedButton::~AttachedButton() {
    m_view.reset();
    // Nothing of ours stays reachable through the context.
    if (m_context.multiImage == &m_multiImage)
        m_context.multiImage = nullptr;
}

bool AttachedButton::Attach(bool ownIcon) {
    const HKEY templateKey = m_context.templateKey.GetKey();
    if (!templateKey || m_context.buttonNumber <= 0)
        return false;
    // The button manager copies "Default" for a button read the first time,
    // but only after attach; the view needs the settings now. Whether the
    // button has its key is asked by opening it: a snapshot of it would read
    // every value, and the snapshot below reads them all once already.
    UniqueKey existing;
    if (RegOpenKeyExA(templateKey, m_keyName.c_str(), 0, KEY_READ, existing.put()) != ERROR_SUCCESS)
        RestoreRegistrySnapshot(templateKey, m_keyName.c_str(),
                                TakeRegistrySnapshot(templateKey, kDefault));
    existing.reset();
    if (RegCreateKeyExA(templateKey, m_keyName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        m_settingsKey.put(), nullptr) != ERROR_SUCCESS)
        return false;
    TakeSnapshot();
    ReadMultiImage();
    m_context.multiImage = &m_multiImage;
    // An icon handed over belongs to the button manager from here on, which
    // destroys it with the button.
    if (ownIcon)
        m_context.icon = CopyIcon(LoadIconA(nullptr, IDI_INFORMATION));
    return true;
}

void AttachedButton::TakeSnapshot() {
    m_snapshot = TakeRegistrySnapshot(m_context.templateKey.GetKey(), m_keyName.c_str());
}

// The multi-image record describes the scan this button makes: its colour
// mode, the front side only, and its source's resolution.
void AttachedButton::ReadMultiImage() {
    DWORD mode = 0, source = 4, resolution = 200;
    ReadRegNumber(m_settingsKey.get(), "Mode", mode);
    ReadRegNumber(m_settingsKey.get(), "Source", source);
    // The job engine's names of the sources 0 to 6: the key of the source's scan settings.
    static const char* const kSources[] = {"Color", "Reflection", "Positive",   "Negative",
                                           "ADF",   "Sheetfed",   "Auto Source"};
    UniqueKey sourceKey;
    if (RegOpenKeyExA(m_settingsKey.get(), kSources[source < 7 ? source : 4], 0, KEY_READ,
                      sourceKey.put()) == ERROR_SUCCESS)
        ReadRegNumber(sourceKey.get(), "Resolution", resolution);
    // Modes Color, Gray, BW, Color become the record's colour, gray, black-and-white.
    static const int32_t kScanColorModes[] = {2, 1, 0, 2};
    m_multiImage = MultiImageRecord{};
    m_multiImage.scanColorMode = kScanColorModes[mode < 4 ? mode : 0];
    m_multiImage.sides = 0;
    m_multiImage.scanResolution = static_cast<int32_t>(resolution);
    m_multiImage.lowestCustomResolution = kLowestResolution;
    m_multiImage.highestCustomResolution = kHighestResolution;
    m_multiImage.resolution[0] = m_multiImage.resolution[1] = m_multiImage.resolution[2] =
        m_multiImage.scanResolution;
    m_multiImage.enabled[2 - m_multiImage.scanColorMode] = 1;
}

void AttachedButton::SetDescription(const char* text) {
    RegSetValueExA(m_settingsKey.get(), "Description", 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(text ? text : ""),
                   static_cast<DWORD>(strlen(text ? text : "") + 1));
    // Apply: what the button has now is what a later Cancel goes back to.
    TakeSnapshot();
}

void AttachedButton::Revert() {
    RestoreRegistrySnapshot(m_context.templateKey.GetKey(), m_keyName.c_str(), m_snapshot);
    // The restore made the key anew: the open one no longer names it.
    m_settingsKey.reset();
    RegCreateKeyExA(m_context.templateKey.GetKey(), m_keyName.c_str(), 0, nullptr, 0,
                    KEY_ALL_ACCESS, nullptr, m_settingsKey.put(), nullptr);
    if (m_view)
        m_view->UseKey(m_settingsKey.get());
}

void AttachedButton::ShowView(bool show) {
    if (!m_view && show && m_context.dialog)
        m_view =
            std::make_unique<SettingsView>(m_context.dialog->GetSafeHwnd(), m_context.settingsArea,
                                           m_settingsKey.get(), m_settings);
    if (m_view)
        m_view->Show(show);
}

void AttachedButton::Refresh() {
    ReadMultiImage();
    if (m_view)
        m_view->Reload();
}

void AttachedButton::SetThresholds(const int32_t* thresholds) {
    if (!thresholds)
        return;
    for (int i = 0; i < 3; ++i)
        m_thresholds[i] = thresholds[i];
}

void AttachedButton::Execute() {
    RunButtonJob(m_settings, m_context.buttonNumber, m_templateKeyPath);
}
