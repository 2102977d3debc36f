// A dialog for plug-in views to live in, counting the apply notifications
// the plug-ins send it.
#pragma once
#include <windows.h>

#include "family/utility_plugin.h"
#include "framework/dialog.h"

constexpr UINT kHostDialogTemplate = 100;

class HostDialog : public CDialogBase {
public:
    HostDialog() : CDialogBase(kHostDialogTemplate) {
        OnMessage(RegisterWindowMessageA(kApplyNotificationName),
                  [this](WPARAM wParam, LPARAM lParam) {
                      if (wParam == kApplyNotifySettings && lParam == 1)
                          ++settingsChanged;
                      return LRESULT(0);
                  });
    }
    int settingsChanged = 0;
};
