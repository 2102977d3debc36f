// Telling the user which pages an application did not receive and where
// they are kept.
#pragma once
#include "framework/string_array.h"
#include "family/shared_settings.h"

// One message for the job naming the kept pages (the first few by name) and
// their folder, the folder of the first; nothing when there are none.
void TellPagesNotReceived(const SharedSettings& settings, const CString& application, const CStringArray& pages);
