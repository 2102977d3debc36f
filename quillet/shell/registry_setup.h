// The button manager's registry set-up: the product key (copied from the
// machine's settings to the user's on the first start), the manager key and
// the values every other part reads, published in the shared settings.
#pragma once
#include "family/shared_settings.h"
#include "framework/handles.h"
#include "framework/string.h"

struct RegistrySetup {
    const char* failure = nullptr; // the message to show, or null on success
    // Owners of the keys published in the settings (also after a failure).
    UniqueKey productKey;
    UniqueKey managerKey;
    CString scannerUtility;
    bool scannerUtilityAvailable = false;
};

// Needs the Common Library's table in the settings.
RegistrySetup SetUpProductRegistry(SharedSettings& settings, const CString& programFolder);
