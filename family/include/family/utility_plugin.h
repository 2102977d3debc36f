// The utility plug-in of a button template: a library whose export
// "UtilityEntry" returns a table of twelve cdecl operations. Every operation
// takes the button's plug-in context first; the context lives inside the
// button manager's button entry for as long as the plug-in is attached, so a
// plug-in may keep its address.
#pragma once
#include <windows.h>

#include <cstdint>

#include "family/shared_settings.h"
#include "framework/dialog.h"
#include "framework/layout.h"
#include "framework/reg_ext.h"

constexpr char kUtilityEntryName[] = "UtilityEntry";

struct UtilityContext {
    int32_t buttonNumber;  // 0: probing the template
    CRegExt templateKey;   // open read-write on the template key
    HICON icon;            // the plug-in may set its own icon during attach
    int32_t unused40;
    RECT settingsArea;     // where the plug-in shows its settings view, in the dialog's client coordinates
    int32_t unused60;
    CDialogBase* dialog;   // the main dialog; null while probing
    int32_t available;     // 1: the template was reported available (the plug-in may change it)
    MultiImageRecord* multiImage; // the plug-in's own multi-image record, set by the plug-in
};
PIN_OFFSET(UtilityContext, templateKey, 4);
PIN_OFFSET(UtilityContext, icon, 36);
PIN_OFFSET(UtilityContext, settingsArea, 44);
PIN_OFFSET(UtilityContext, dialog, 64);
PIN_OFFSET(UtilityContext, available, 68);
PIN_OFFSET(UtilityContext, multiImage, 72);
PIN_SIZE(UtilityContext, 76);

namespace utility_slot {
constexpr int kProbe = 0;        // UtilityProbeFn: 0 the template can be used
constexpr int kAttach = 1;       // UtilityProbeFn: non-zero success
constexpr int kDetach = 2;       // UtilityFn
constexpr int kSetDescription = 3; // UtilityTextFn
constexpr int kUnused4 = 4;
constexpr int kRevert = 5;       // UtilityFn
constexpr int kExecute = 6;      // UtilityFn: returns when the job is done
constexpr int kShowView = 7;     // UtilityShowFn: 1 show, 0 hide
constexpr int kReady = 8;        // UtilityQueryFn: non-zero the button can run now
constexpr int kRefresh = 9;      // UtilityFn
constexpr int kThresholds = 10;  // UtilityThresholdsFn: Color, Gray, BW of the current level
constexpr int kNotify = 11;      // UtilityFn
constexpr int kTableSize = 12;
} // namespace utility_slot

using UtilityEntryFn = void** (*)();
using UtilityProbeFn = int (*)(UtilityContext* context, SharedSettings* settings);
using UtilityFn = void (*)(UtilityContext* context);
using UtilityTextFn = void (*)(UtilityContext* context, const char* text);
using UtilityShowFn = void (*)(UtilityContext* context, int show);
using UtilityQueryFn = int (*)(UtilityContext* context);
using UtilityThresholdsFn = void (*)(UtilityContext* context, const int32_t* thresholds);

// What a plug-in may send the main dialog: the message registered under this
// name, with one of the two wParam forms below, and the plain messages 6579
// (show the tray icon again) and 6580 (a per-button value).
constexpr char kApplyNotificationName[] = "Quillet Apply Notification";
constexpr WPARAM kApplyNotifySettings = 0x5080330; // lParam 1: settings changed; 2: notify every plug-in
constexpr WPARAM kApplyNotifyIcon = 0x2200115;     // lParam: address of a ButtonIconChange
constexpr UINT kMessageShowTrayIcon = 6579;
constexpr UINT kMessageButtonValue = 6580;

struct ButtonIconChange {
    int32_t position; // 1-based position in the button list
    HICON icon;       // null: back to the template's icon
};
PIN_SIZE(ButtonIconChange, 8);
