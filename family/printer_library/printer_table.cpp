// PrnDriver.dll: the entry point "Printer_Interface" and its table. Slots
// other than open printer, start document, print page and end document are
// null: the programs call no others. Every call is logged (call_log.h).
#include <windows.h>

#include "family/printer_library/call_log.h"
#include "family/printer_library.h"
#include "family/printer_library/printer_session.h"

namespace {

void OpenPrinterSlot(PrinterNames* names, PrinterRecord* record) {
    LogPrinterCall(printer_slot::kOpenPrinter, names, nullptr, printer_session::Open(names, record));
}

int StartDocumentSlot(PrintContext* context) {
    int result = printer_session::StartDocument(context);
    LogPrinterCall(printer_slot::kStartDocument, nullptr, context, result);
    return result;
}

int PrintPageSlot(PrintContext* context) {
    int result = printer_session::PrintPage(context);
    LogPrinterCall(printer_slot::kPrintPage, nullptr, context, result);
    return result;
}

void EndDocumentSlot(PrintContext* context, int) {
    LogPrinterCall(printer_slot::kEndDocument, nullptr, context, printer_session::EndDocument(context));
}

void* g_table[printer_slot::kTableSize];

} // namespace

extern "C" __declspec(dllexport) void** Printer_Interface() {
    g_table[printer_slot::kOpenPrinter] = reinterpret_cast<void*>(static_cast<PrinterOpenFn>(&OpenPrinterSlot));
    g_table[printer_slot::kStartDocument] = reinterpret_cast<void*>(static_cast<PrinterDocumentFn>(&StartDocumentSlot));
    g_table[printer_slot::kPrintPage] = reinterpret_cast<void*>(static_cast<PrinterDocumentFn>(&PrintPageSlot));
    g_table[printer_slot::kEndDocument] = reinterpret_cast<void*>(static_cast<PrinterEndFn>(&EndDocumentSlot));
    return g_table;
}
