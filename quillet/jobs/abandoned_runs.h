// Pages of runs whose process died (killed, crashed, logged off) before the
// run could deliver, delete or keep them: found again through the runs'
// journals at the next start, kept as a job keeps the pages it cannot save,
// and the user told where.
#pragma once
#include "family/shared_settings.h"
#include "framework/string.h"

class AbandonedRunRecovery {
public:
    explicit AbandonedRunRecovery(const SharedSettings& settings) : m_settings(settings) {}

    // Goes through every journal whose run is over; one message per run
    // whose pages were kept. Runs that still go on are left alone.
    void KeepPagesAndTell();

private:
    void Recover(const CString& journalPath);

    const SharedSettings& m_settings;
};
