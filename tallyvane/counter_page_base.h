// What the counter pages share: refreshing every second on a timer and
// painting a status frame with "Normal" or an alarm.
#pragma once
#include "tallyvane/device_link.h"
#include "framework/dialog.h"

class CCounterPageBase : public CDialogBase {
public:
    static constexpr UINT kTimerId = 1301;
    static constexpr UINT kTimerPeriod = 1000;

    CCounterPageBase(UINT templateId, const DeviceLink& link, int source);
    BOOL OnInitDialog() override;

protected:
    // Reads the counters from the device and shows them.
    virtual void Refresh() = 0;
    virtual void PaintStatus(HDC dc) = 0;
    void ShowNumber(int id, uint32_t value);
    // Paints one status frame.
    void PaintStatusFrame(HDC dc, int frameId, uint32_t count, uint32_t proposal, UINT alarmText);
    // The frame's window text carries the status too, so that it can be read
    // without looking at the pixels.
    void ShowStatusText(int frameId, uint32_t count, uint32_t proposal, UINT alarmText);
    // Asks before a reset when confirmText is non-zero; false when the user cancelled.
    bool Confirm(UINT confirmText);
    void Reset(uint32_t index);

    const DeviceLink& m_link;
    int m_source;
};
