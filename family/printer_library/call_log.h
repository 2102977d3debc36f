// PrnDriver.log in the temporary folder: one line per call, for tests and for
// anyone tracing what the programs asked the printer library to do.
#pragma once

#include "family/printer_library.h"

// Appends "slot=S<TAB>printer=..<TAB>driver=..<TAB>port=..<TAB>copies=..<TAB>
// scale=..<TAB>flags=0x..<TAB>result=R". Fields without a value (no context,
// no names) read "-".
void LogPrinterCall(int slot, const PrinterNames* names, const PrintContext* context, int result);
