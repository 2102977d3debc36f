// What the monitor learns from the product's settings through the Common
// Library: the name of its single-instance lock and its help file.
#pragma once
#include <windows.h>

#include "framework/string.h"

struct ProductSettings {
    CString instanceName; // see InstanceNameOf; empty when there is no product key
    CString helpFile;
};

// Any failure leaves the fields empty: the monitor still runs.
ProductSettings ReadProductSettings(const CString& programFolder);

// The name of the monitor's single-instance lock for the product whose settings
// key is open: its "PRODUCT NAME" (read whole, up to 259 characters) followed
// by "0515"; the suffix alone when the name cannot be read.
CString InstanceNameOf(HKEY productKey);
