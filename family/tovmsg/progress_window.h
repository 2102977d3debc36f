// The progress window: one at a time, on the thread that creates it.
#pragma once
#include "family/tovmsg.h"

namespace tovmsg {
bool CreateProgress(const ProgressDescriptor* descriptor);
bool SetProgressText(int line, const char* text);
bool SetProgressPercent(int percent);
void CloseProgress();
} // namespace tovmsg
