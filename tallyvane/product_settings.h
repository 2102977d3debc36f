// What the monitor learns from the product's settings through the Common
// Library: the name of its single-instance lock and its help file.
#pragma once
#include "framework/string.h"

struct ProductSettings {
    CString instanceName; // "PRODUCT NAME" + "0515"; empty when unknown
    CString helpFile;
};

// Any failure leaves the fields empty: the monitor still runs.
ProductSettings ReadProductSettings(const CString& programFolder);
