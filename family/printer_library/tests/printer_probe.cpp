// printer_probe.exe list
//     one line per printer the system reports (level 2): name, driver, port, tab-separated
// printer_probe.exe print PRINTER COPIES FLAGS SCALE WIDTHxHEIGHTxBITS@DPI...
//     prints sample pages of those sizes through PrnDriver.dll the way a copy job
//     does, with driver and port of the printer of exactly that name (empty when
//     there is none); prints one line per call with its result.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "family/printer_library.h"
#include "family/image_library/tests/image_library_client.h"

namespace {

std::vector<PRINTER_INFO_2A> Printers(std::vector<BYTE>& buffer) {
    DWORD needed = 0, count = 0;
    DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    EnumPrintersA(flags, nullptr, 2, nullptr, 0, &needed, &count);
    buffer.resize(needed ? needed : 1);
    if (!EnumPrintersA(flags, nullptr, 2, buffer.data(), needed, &needed, &count))
        return {};
    auto* first = reinterpret_cast<PRINTER_INFO_2A*>(buffer.data());
    return std::vector<PRINTER_INFO_2A>(first, first + count);
}

int List() {
    std::vector<BYTE> buffer;
    for (const PRINTER_INFO_2A& p : Printers(buffer))
        std::printf("%s\t%s\t%s\n", p.pPrinterName, p.pDriverName ? p.pDriverName : "",
                    p.pPortName ? p.pPortName : "");
    return 0;
}

struct PageSize {
    int width, height, bits, dpi;
};

bool ParsePage(const char* text, PageSize& page) {
    return std::sscanf(text, "%dx%dx%d@%d", &page.width, &page.height, &page.bits, &page.dpi) == 4;
}

int Print(int argc, char** argv) {
    std::string printer = argv[2], driver, port;
    std::vector<BYTE> buffer;
    for (const PRINTER_INFO_2A& p : Printers(buffer))
        if (printer == p.pPrinterName) {
            driver = p.pDriverName ? p.pDriverName : "";
            port = p.pPortName ? p.pPortName : "";
            break;
        }
    std::vector<PageSize> pages;
    for (int i = 6; i < argc; ++i) {
        PageSize page;
        if (!ParsePage(argv[i], page)) {
            std::fprintf(stderr, "bad page size %s\n", argv[i]);
            return 2;
        }
        pages.push_back(page);
    }

    ImageLibraryClient images;
    UniqueModule library(LoadLibraryA("PrnDriver.dll"));
    auto entry = library ? reinterpret_cast<PrinterInterfaceFn>(
                               reinterpret_cast<void*>(GetProcAddress(library.get(), "Printer_Interface")))
                         : nullptr;
    void** table = entry ? entry() : nullptr;
    if (!table || !images.Load()) {
        std::fprintf(stderr, "cannot load PrnDriver.dll or ImageLib.dll\n");
        return 1;
    }
    auto open = reinterpret_cast<PrinterOpenFn>(table[printer_slot::kOpenPrinter]);
    auto start = reinterpret_cast<PrinterDocumentFn>(table[printer_slot::kStartDocument]);
    auto print = reinterpret_cast<PrinterDocumentFn>(table[printer_slot::kPrintPage]);
    auto end = reinterpret_cast<PrinterEndFn>(table[printer_slot::kEndDocument]);

    PrinterNames names{printer.c_str(), driver.c_str(), port.c_str()};
    PrinterRecord record{};
    open(&names, &record);
    PrintContext context{};
    context.caption = "Printer probe";
    context.copies = std::atoi(argv[3]);
    context.flags = static_cast<int32_t>(std::strtol(argv[4], nullptr, 0));
    context.scale = std::atoi(argv[5]);
    context.imageTable = images.Table();
    context.names = &names;
    context.printer = &record;

    bool started = false;
    int failures = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        ImageRecord* image = images.Create(pages[i].width, pages[i].height, pages[i].bits, pages[i].dpi);
        if (!image)
            return 1;
        DrawSamplePage(image, static_cast<int>(i));
        context.image = image;
        context.imageWidth = image->header->width;
        context.imageResolution = image->header->resolution;
        if (!started) {
            int result = start(&context);
            std::printf("start %d\n", result);
            if (!result) {
                images.Release(image);
                ++failures;
                continue;
            }
            started = true;
        }
        int result = print(&context);
        std::printf("print %d\n", result);
        if (!result) {
            end(&context, 0);
            ++failures;
        }
        images.Release(image);
    }
    end(&context, 0);
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "list")
        return List();
    if (argc >= 7 && std::string(argv[1]) == "print")
        return Print(argc, argv);
    std::fprintf(stderr, "usage: printer_probe list | print PRINTER COPIES FLAGS SCALE WxHxBITS@DPI...\n");
    return 2;
}
