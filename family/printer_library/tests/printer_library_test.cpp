// PrnDriver.dll loaded as the job engine loads it, on printers that are not
// installed: every call fails cleanly and is logged. Printing on a real queue
// is the end-to-end test's part (test_printing.py).
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "family/printer_library.h"
#include "framework/handles.h"
#include "family/image_library/tests/image_library_client.h"
#include "test_support/scratch.h"

namespace {

using Fields = std::map<std::string, std::string>;

std::string LogPath() {
    return test_support::TempFolder() + "PrnDriver.log";
}

// The log lines about one printer: other programs of the prefix may log too.
std::vector<Fields> LogLinesFor(const std::string& printer) {
    std::vector<Fields> lines;
    std::ifstream log(LogPath());
    std::string line;
    while (std::getline(log, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Fields fields;
        std::istringstream parts(line);
        std::string part;
        while (std::getline(parts, part, '\t')) {
            size_t eq = part.find('=');
            if (eq != std::string::npos)
                fields[part.substr(0, eq)] = part.substr(eq + 1);
        }
        if (fields["printer"] == printer)
            lines.push_back(fields);
    }
    return lines;
}

class PrinterLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        m_library.reset(LoadLibraryA("PrnDriver.dll"));
        ASSERT_TRUE(m_library);
        auto entry = reinterpret_cast<PrinterInterfaceFn>(
            reinterpret_cast<void*>(GetProcAddress(m_library.get(), "Printer_Interface")));
        ASSERT_NE(entry, nullptr);
        m_table = entry();
        ASSERT_NE(m_table, nullptr);
        ASSERT_TRUE(m_images.Load());
    }

    void Open(PrinterNames* names, PrinterRecord* record) {
        reinterpret_cast<PrinterOpenFn>(m_table[printer_slot::kOpenPrinter])(names, record);
    }
    int Start(PrintContext* c) { return reinterpret_cast<PrinterDocumentFn>(m_table[printer_slot::kStartDocument])(c); }
    int Print(PrintContext* c) { return reinterpret_cast<PrinterDocumentFn>(m_table[printer_slot::kPrintPage])(c); }
    void End(PrintContext* c) { reinterpret_cast<PrinterEndFn>(m_table[printer_slot::kEndDocument])(c, 0); }

    UniqueModule m_library;
    void** m_table = nullptr;
    ImageLibraryClient m_images;
};

TEST_F(PrinterLibraryTest, TableHasTheFourOperations) {
    for (int slot : {printer_slot::kOpenPrinter, printer_slot::kStartDocument, printer_slot::kPrintPage,
                     printer_slot::kEndDocument})
        EXPECT_NE(m_table[slot], nullptr) << "slot " << slot;
}

// A printer that is not installed, or names the job engine could not complete
// (no driver found): open leaves the record zero and nothing prints.
TEST_F(PrinterLibraryTest, PrinterThatCannotBeOpenedPrintsNothingAndLogsEveryCall) {
    // Unique in the log, which earlier runs in the same prefix have written to.
    std::string tag = "Missing printer " + std::to_string(GetCurrentProcessId()) + "-" +
                      std::to_string(GetTickCount64());
    struct Case {
        std::string printer, driver, port;
    };
    const Case cases[] = {
        {tag + " a", "Generic PostScript Printer", "FILE:"},
        {tag + " b", "", ""},
        {"", "Generic PostScript Printer", "FILE:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("printer '" + c.printer + "' driver '" + c.driver + "'");
        PrinterNames names{c.printer.c_str(), c.driver.c_str(), c.port.c_str()};
        PrinterRecord record{};
        Open(&names, &record);
        for (uint8_t byte : record.bytes)
            ASSERT_EQ(byte, 0);

        ImageRecord* image = m_images.Create(200, 100, 8, 100);
        ASSERT_NE(image, nullptr);
        PrintContext context{};
        context.caption = "Test";
        context.copies = 3;
        context.scale = 50;
        context.flags = kPrintFlagsBase | kPrintCenter | kPrintScale;
        context.image = image;
        context.imageTable = m_images.Table();
        context.names = &names;
        context.printer = &record;
        EXPECT_EQ(Start(&context), 0);
        EXPECT_EQ(Print(&context), 0);
        End(&context);
        End(&context);
        m_images.Release(image);
    }

    std::vector<Fields> lines = LogLinesFor(tag + " a");
    ASSERT_EQ(lines.size(), 5u);
    const char* slots[] = {"2", "5", "6", "7", "7"};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]["slot"], slots[i]);
        EXPECT_EQ(lines[i]["driver"], "Generic PostScript Printer");
        EXPECT_EQ(lines[i]["port"], "FILE:");
        EXPECT_EQ(lines[i]["result"], "0");
    }
    EXPECT_EQ(lines[0]["copies"], "-"); // open has no print context
    EXPECT_EQ(lines[0]["flags"], "-");
    EXPECT_EQ(lines[1]["copies"], "3");
    EXPECT_EQ(lines[1]["scale"], "50");
    EXPECT_EQ(lines[1]["flags"], "0x12110");
    EXPECT_EQ(LogLinesFor(tag + " b").size(), 5u);
}

TEST_F(PrinterLibraryTest, CallsWithoutContextOrNamesFail) {
    PrinterRecord record{};
    Open(nullptr, &record);
    for (uint8_t byte : record.bytes)
        ASSERT_EQ(byte, 0);
    EXPECT_EQ(Start(nullptr), 0);
    EXPECT_EQ(Print(nullptr), 0);
    End(nullptr);
    PrintContext noPrinter{};
    EXPECT_EQ(Start(&noPrinter), 0);
    EXPECT_EQ(Print(&noPrinter), 0);
    End(&noPrinter);
}

} // namespace
