// The product's HKLM settings key: product key values, manager key, buttons,
// templates with their "Default" job settings, file formats, blank-page
// levels, resolutions, multi-image, edge fill, punch hole, scanner utility,
// and the monitor's key.
#include <windows.h>

#include <cstdio>

#include "family/library_names.h"
#include "family/product_layout.h"
#include "family/setup/application_lists.h"
#include "family/setup/product.h"
#include "family/setup/reg_writer.h"
#include "family/setup/setting_texts.h"

namespace {

using namespace product_layout;

const char* const kSources[] = {"Reflection", "Positive", "Negative", "ADF", "Sheetfed"};
const char* const kModes[] = {"Color", "Gray", "BW"};

std::string Number(int n) { return std::to_string(n); }

void WriteProductValues(RegWriter& product, const Product& p) {
    product.Text("Quillet Name", kQuilletName);
    product.Text("Product Name", p.name);
    const DWORD waits[] = {5, 0, 0, 0, 0}; // flatbed: time to lay the next page
    for (int i = 0; i < 5; ++i)
        product.Dword((std::string("ContinueScan Wait Seconds-") + kSources[i]).c_str(), waits[i]);
    product.Dword("Page Num Font Enlarge", 0);
    product.Dword("ContinueScan Font Enlarge", 0);
    product.Dword("Show RearSide Source", 1);
    product.Dword("Max Custom Paper Size", 5);
    product.Dword("Edge Fill-Hide", 0);
    product.Dword("Edge Fill - Unit", 1);
    product.Dword("Show Multi-Image", 1);
    product.Dword("Show RemovePunchHole", 1);
    product.Dword("Show BlankPage Controls", 1);
    product.Dword("Paper Eject Direction", 0);
}

// Thresholds rise with the level: level k removes pages with less than this
// per mille of content.
void WriteBlankPageLevels(const RegWriter& product) {
    RegWriter colour = product.Sub("Remove Blank Page\\Color");
    RegWriter gray = product.Sub("Remove Blank Page\\Gray");
    RegWriter bw = product.Sub("Remove Blank Page\\BW");
    for (int k = 1; k <= kBlankPageLevels; ++k) {
        colour.Dword(Number(k).c_str(), static_cast<DWORD>(4 * k));
        gray.Dword(Number(k).c_str(), static_cast<DWORD>(4 * k));
        bw.Dword(Number(k).c_str(), static_cast<DWORD>(2 * k));
    }
}

void WriteManagerValues(RegWriter& manager, const Product& p, const SettingTexts& texts) {
    manager.Dword("First Run", 1);
    manager.Text("Browse Dialog Caption", texts.browseCaption);
    manager.Dword("Hide", 0);
    manager.Text("On Line Tooltips", texts.onlineTooltip);
    manager.Text("Off Line Tooltips", texts.offlineTooltip);
    manager.Text("Help File", p.folder + "Quillet.chm");
    manager.Dword("Export to Ini Enabled", 1);
    manager.Dword("Remove Blank Page Sensitivity", 7);
    manager.Dword("Display Blank Page Message", 1);
    manager.Dword("Custom Paper Size Unit", 0);
    manager.Dword("Custom Paper Size Is Center", 1);
    manager.Dword("Utility Count", kTemplateCount);
}

void WriteGlobalSettings(const RegWriter& manager, const Product& p) {
    RegWriter edge = manager.Sub("Edge Fill");
    edge.Dword("Enable", 0);
    edge.Dword("AllSame", 1);
    for (const char* mode : kModes)
        edge.Dword(mode, 0xFFFFFF);
    edge.Dword("Flag", 4);
    for (const char* side : {"Top", "Left", "Right", "Bottom"})
        edge.Text(side, "0.010000");
    edge.Text("Max", "1.000000");
    edge.Text("Min", "0.010000");
    edge.Text("Inc", "0.010000");

    RegWriter multi = manager.Sub("Multi-Image");
    multi.Text("Custom", "Custom");
    // Indexes (32-bit, 0-based) into the "Resolution" list: 150, 200, 300, 400, 600.
    const int32_t support[] = {2, 3, 5, 6, 7};
    multi.Binary("Resolution Support", support, sizeof support);
    for (const char* side : {"Front", "Rear"}) {
        RegWriter s = multi.Sub(side);
        s.Dword("Color", 1);
        s.Dword("Gray", 0);
        s.Dword("BW", 0);
        s.Dword("Resolution-Color", 200);
        s.Dword("Resolution-Gray", 200);
        s.Dword("Resolution-BW", 200);
    }

    RegWriter punch = manager.Sub("Remove Punch Hole");
    punch.Dword("Custom", 0);
    for (const char* mode : kModes)
        punch.Dword(mode, 0xFFFFFF);

    RegWriter resolution = manager.Sub("Resolution");
    int i = 1;
    for (int dpi : kResolutions)
        resolution.Dword(Number(i++).c_str(), static_cast<DWORD>(dpi));

    RegWriter formats = manager.Sub("File Format");
    for (int k = 0; k < 9; ++k)
        formats.Text(Number(k + 1).c_str(), kFileFormats[k]);
    // Readiris, when installed, makes the PDF files.
    formats.Text("ReadIris Check Path 1", "1,SOFTWARE\\I.R.I.S.\\Readiris,Path,Readiris.exe");
    formats.Text("ReadIris Check Path 2", "0,Software\\I.R.I.S.\\Readiris,Path,Readiris.exe");
    formats.Text("Our PDF", p.folder + kPdfLibrary);

    manager.Sub("Scanner Utility").Text("Exe", p.folder + "Tallyvane.exe");
}

// Scan settings of one source.
void WriteScanValues(const RegWriter& source, const Template& t, bool feeder) {
    const bool copy = std::string(t.kind) == "copy";
    const bool card = std::string(t.kind) == "bcr";
    RegWriter s = source;
    s.Dword("Mode", 3); // colour (the scan record's mode is this minus 1)
    s.Dword("Resolution", copy ? 300 : card ? 300 : 200);
    s.Dword("Brightness", 0);
    s.Dword("Contrast", 0);
    s.Dword("Gamma", 100);
    s.Dword("Threshold", 128);
    s.Dword("Color DropOut", 0);
    s.Dword("Descreen", 1);
    s.Dword("Rotate Front", 0);
    s.Dword("Rotate Rear", 0);
    s.Dword("Auto Rotate", 0);
    s.Dword("Multiple Page", feeder ? 1 : 0);
    s.Dword("ColorMatch", 0);
    s.Dword("Auto Density", 0);
    s.Dword("Auto Threshold", 0);
    s.Dword("Auto Crop", card ? 1 : 0);
    s.Dword("Auto Deskew", feeder ? 1 : 0);
    s.Dword("Remove Blank Page", 0);
    s.Dword("Edge Fill", 0);
    s.Dword("Is Custom Paper", 0);
    s.Dword("DefaultPaperIndex", 1);
    s.Dword("CustomID", 1);
    s.Dword("CustomPaperID", 0);
    s.Dword("PaperID", 8); // A4
    s.Dword("Sheet or Book", 0);
    s.Dword("BookMode", 0);
    s.Dword("Auto Source Side", 0);
    s.Dword("Multi Feed", feeder ? 1 : 0);
    s.Dword("Duplex Merge", 0);
    s.Dword("Manual Adjust", 0);
    s.Dword("Merge Horizontal", 0);
}

// File format settings of one colour mode.
void WriteFormatValues(const RegWriter& mode, const Template& t, const char* modeName) {
    const std::string kind = t.kind;
    const bool bw = std::string(modeName) == "BW";
    int entry = bw ? kEntryTiff : kEntryJpeg;
    if (kind == "pdf")
        entry = kEntryPdf;
    else if (kind == "e-mail" || kind == "ftp")
        entry = kEntryPdf;
    else if (kind == "ocr" || kind == "bcr" || kind == "dicapture")
        entry = kEntryTiff;
    RegWriter m = mode;
    m.Dword("Format", static_cast<DWORD>(entry));
    m.Dword("TIFF Image Quality", 75);
    m.Dword("JPEG Image Quality", 75);
    m.Dword("PDF Single File", 1);
    m.Dword("Pages2PDF", 1);
}

void WriteDefault(const RegWriter& templateKey, const Template& t, const Product& p, const char* description) {
    const std::string kind = t.kind;
    RegWriter d = templateKey.Sub("Default");
    d.Text("Description", description);
    d.Dword("Source", 4); // ADF
    d.Dword("Side", 0);
    d.Dword("Mode", 0);   // Color
    // Naming rules: date-and-time names with the fixed pattern.
    d.Dword("Date And Time", 1);
    d.Dword("Prefix Type", 2);
    d.Dword("Time Format", 0);
    d.Dword("Separator", 1);
    d.Dword("Hour Style", 1);
    d.Text("String Prefix", "Image");
    d.Dword("Serial Number", 1);
    d.Dword("Pad", 4);
    d.Dword("Overwrite Prompt", 1);
    d.Dword("Confirm Prefix Prompt", 0);
    d.Dword("Launch App", 0);
    if (kind == "copy") {
        char printer[256] = {};
        DWORD size = sizeof printer;
        using GetDefaultPrinterFn = BOOL(WINAPI*)(LPSTR, LPDWORD);
        HMODULE spooler = LoadLibraryA("winspool.drv");
        auto getDefault = spooler ? reinterpret_cast<GetDefaultPrinterFn>(
                                        reinterpret_cast<void*>(GetProcAddress(spooler, "GetDefaultPrinterA")))
                                  : nullptr;
        if (!getDefault || !getDefault(printer, &size))
            printer[0] = '\0';
        if (spooler)
            FreeLibrary(spooler);
        d.Text("Printer Name", printer);
        d.Dword("Copies", 1);
        d.Dword("Center On Page", 1);
        d.Dword("Fit in Page", 1);
        d.Dword("Scale", 100);
    }
    if (kind == "e-mail")
        d.Dword("Prompt for Filename", 0);
    if (kind == "custom") {
        d.Dword("Current Application Index", 0);
        d.Dword("Launch Only", 0);
    }
    if (kind == "ocr" || kind == "bcr") {
        d.Text("Current Application Name", "");
        d.Dword("Launch Export Application", 0);
    }
    d.Sub("Folder").Text("1", p.documents + t.name);
    RegWriter app = d.Sub("Applications\\1");
    app.Text("Exe Pathname", kind == "custom" ? "C:\\windows\\notepad.exe" : "");
    app.Text("Command Line", kind == "custom" ? "\"%1\"" : "");
    if (kind == "ftp") {
        RegWriter session = d.Sub("Session\\1");
        session.Text("Host Name", "");
        session.Text("Remote Folder", "");
        session.Text("Username", "");
        session.Dword("Port", 21);
        session.Dword("Passive", 1);
        session.Dword("Anonymous", 0);
        session.Dword("Delete File", 0);
        session.Dword("Transfer", 0);
    }
    for (int i = 0; i < 5; ++i)
        WriteScanValues(d.Sub(kSources[i]), t, i >= 3);
    for (const char* mode : kModes)
        WriteFormatValues(d.Sub(mode), t, mode);
}

void WriteTemplatesAndButtons(const RegWriter& manager, const Product& p, const SettingTexts& texts) {
    RegWriter list = manager.Sub("Utility");
    int number = 1;
    for (const Template& t : kTemplates) {
        const char* name = texts.templates[number - 1];
        list.Text(Number(number++).c_str(), t.kind);
        RegWriter key = manager.Sub(t.kind);
        key.Text("DLL", t.dll);
        key.Text("Name", name);
        key.Text("Icon", t.icon);
        key.Text("Disable Icon", t.disableIcon);
        WriteDefault(key, t, p, (std::string(name) + texts.description).c_str());
    }
    RegWriter buttons = manager.Sub("Button");
    buttons.Dword("Icon Size", kIconSize);
    number = 1;
    for (const Button& b : kButtons) {
        const char* text = texts.buttons[number - 1];
        RegWriter key = buttons.Sub(Number(number++));
        key.Dword("State", 1);
        key.Dword("Characteristic", static_cast<DWORD>(b.characteristic));
        key.Dword("Application Type", static_cast<DWORD>(b.applicationType));
        key.Text("Button Text", text);
        key.Dword("Text Editable", static_cast<DWORD>(b.textEditable));
    }
}

} // namespace

int WriteProductSettings(const Product& p, const SettingTexts& texts) {
    RegWriter product(HKEY_LOCAL_MACHINE, p.settingsKey);
    WriteProductValues(product, p);
    WriteBlankPageLevels(product);
    product.Sub(kTallyvaneKey).Text("Help File", p.folder + "Tallyvane.chm");
    RegWriter manager = product.Sub(kQuilletName);
    WriteManagerValues(manager, p, texts);
    WriteGlobalSettings(manager, p);
    WriteTemplatesAndButtons(manager, p, texts);
    WriteApplicationLists(manager);
    return product.Failures();
}
