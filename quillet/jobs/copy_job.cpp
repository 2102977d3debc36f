// Copy jobs: every page goes to the chosen printer through the printer library.
#include <windows.h>
#include <winspool.h>

#include <vector>

#include "framework/app.h"
#include "framework/family_library.h"
#include "framework/late_library.h"
#include "quillet/common/resource.h"
#include "quillet/jobs/scan_job.h"

void ScanJob::FindPrinter() {
    m_printer.driverName.Empty();
    m_printer.portName.Empty();
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0;
    DWORD count = 0;
    const auto enumerate = LATE_FUNCTION(kSpooler, EnumPrintersA);
    if (!enumerate)
        return;
    enumerate(flags, nullptr, 2, nullptr, 0, &needed, &count);
    if (needed == 0)
        return;
    std::vector<BYTE> buffer(needed);
    if (!enumerate(flags, nullptr, 2, buffer.data(), needed, &needed, &count))
        return;
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        // The name must match exactly, letter case included.
        if (printers[i].pPrinterName && strcmp(printers[i].pPrinterName, m_printer.printerName) == 0) {
            m_printer.driverName = printers[i].pDriverName;
            m_printer.portName = printers[i].pPortName;
            return;
        }
    }
}

int ScanJob::LoadPrinterLibrary() {
    m_printerLibrary = LoadLibraryFrom(m_settings.programFolder + "PrnDriver.dll");
    m_printerTable = LibraryTable(m_printerLibrary.get(), "Printer_Interface");
    if (!m_printerTable) {
        m_printerLibrary.reset();
        return 0;
    }
    return 1;
}

void ScanJob::CopyRun() {
    StartRun();
    if (!m_printerTable) {
        // Without the printer library every page would be scanned for nothing.
        MessageBoxA(nullptr, LoadResString(IDS_NO_PRINTER_LIBRARY), m_settings.quilletName, MB_ICONHAND | MB_OK);
        EndOfScan();
        return;
    }
    const CString& printer = m_printer.printerName;
    const CString& driver = m_printer.driverName;
    const CString& port = m_printer.portName;
    m_printerNameTexts.assign(printer.GetLength() + driver.GetLength() + port.GetLength() + 3, '\0');
    char* text = m_printerNameTexts.data();
    m_printerNames.printer = lstrcpyA(text, printer);
    text += printer.GetLength() + 1;
    m_printerNames.driver = lstrcpyA(text, driver);
    text += driver.GetLength() + 1;
    m_printerNames.port = lstrcpyA(text, port);
    m_printerRecord = {};
    Slot<PrinterOpenFn>(m_printerTable, printer_slot::kOpenPrinter)(&m_printerNames, &m_printerRecord);

    m_printContext = {};
    m_printContext.caption = m_settings.quilletName;
    m_printContext.copies = m_printer.copies;
    m_printContext.scale = m_printer.fitInPage ? 100 : m_printer.scale;
    m_printContext.flags = kPrintFlagsBase | (m_printer.centerOnPage ? kPrintCenter : 0) |
                           (m_printer.fitInPage ? kPrintFit : kPrintScale);
    m_printContext.imageTable = m_settings.imageTable;
    m_printContext.names = &m_printerNames;
    m_printContext.printer = &m_printerRecord;

    if (Scan(&m_printContext))
        Slot<PrinterEndFn>(m_printerTable, printer_slot::kEndDocument)(&m_printContext, 0);
    EndOfScan();
}

int ScanJob::OnCopyPage(ImageRecord* image, void* context) {
    auto* print = static_cast<PrintContext*>(context);
    if (!image || !print || !m_printerTable)
        return 1;
    ++m_pagePosition;
    print->image = image;
    const auto* header = reinterpret_cast<const int32_t*>(image->header);
    print->imageWidth = header ? header[1] : 0;
    print->imageResolution = header ? header[3] : 0;
    bool printed = m_documentStarted || Slot<PrinterDocumentFn>(m_printerTable, printer_slot::kStartDocument)(print);
    if (printed) {
        m_documentStarted = true;
        printed = Slot<PrinterDocumentFn>(m_printerTable, printer_slot::kPrintPage)(print) != 0;
        if (!printed)
            Slot<PrinterEndFn>(m_printerTable, printer_slot::kEndDocument)(print, 0);
    }
    print->image = nullptr;
    // A page the printer did not take is the only copy of the sheet: it is
    // kept without loss for the user, and the scan goes on.
    if (!printed) {
        image->flags &= ~kImageFlagTransient;
        KeepPage(image, kFormatPng);
        return 1;
    }
    ReleaseImage(image);
    return 1;
}
