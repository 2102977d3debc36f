// The printer as the open call leaves it in the caller's 40-byte printer
// record, and the four operations on it. Every operation reports success as
// non-zero; a record that open did not fill makes them all fail.
#pragma once

#include "family/printer_library.h"

namespace printer_session {

// A device context for the named printer; the record stays zero when the
// printer is not installed or the names are incomplete.
int Open(const PrinterNames* names, PrinterRecord* record);
// Starts the print job, named after the context's caption.
int StartDocument(const PrintContext* context);
// The context's image on one page per copy.
int PrintPage(const PrintContext* context);
// Ends the job if one runs and releases the printer; the record is zero
// afterwards, so a second call does nothing. Non-zero when a printer was open.
int EndDocument(const PrintContext* context);

} // namespace printer_session
