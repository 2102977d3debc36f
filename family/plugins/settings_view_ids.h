// Control identifiers of the plug-ins' settings view, for the view and for
// tests that act on it.
#pragma once

namespace settings_view_ids {
constexpr int kFolder = 101;
constexpr int kBrowse = 102;
constexpr int kFormat = 103;
constexpr int kPrefix = 104;
constexpr int kPassword = 105; // only for buttons with an FTP session
} // namespace settings_view_ids

// The view's window class (registered per plug-in library).
constexpr char kSettingsViewClass[] = "UtilitySettingsView";
