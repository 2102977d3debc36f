#include "quillet/config/global_settings.h"

#include <cstdlib>
#include <cstring>

#include "framework/reg_ext.h"

namespace {

constexpr int kMaxSensitivity = 14;
constexpr int kMaxLevels = 20;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kMissingThreshold = 100;

CString Number(int n) {
    CString text;
    text.Format("%d", n);
    return text;
}

// Margins are kept as decimal texts; one that does not read as a number
// counts as missing.
double ReadDecimal(CRegExt& key, const char* name, double fallback) {
    CString text;
    if (!key.QueryString(name, text))
        return fallback;
    char* end = nullptr;
    const double value = strtod(text, &end);
    return end == text.c_str() ? fallback : value;
}

void ReadEdgeFill(CRegExt& product, CRegExt& manager, SharedSettings& settings) {
    CRegExt key;
    key.Create(manager.GetKey(), "Edge Fill");
    EdgeFillParams& fill = settings.edgeFill;
    fill.enable = key.GetBool("Enable", false) ? 1 : 0;
    fill.allSame = key.GetBool("AllSame", false) ? 1 : 0;
    fill.color = key.GetInt("Color", kWhite);
    fill.gray = key.GetInt("Gray", kWhite);
    fill.bw = key.GetInt("BW", kWhite);
    fill.flags = static_cast<uint16_t>(key.GetInt("Flag", 4));
    fill.top = ReadDecimal(key, "Top", 0.01);
    fill.left = ReadDecimal(key, "Left", 0.01);
    fill.right = ReadDecimal(key, "Right", 0.01);
    fill.bottom = ReadDecimal(key, "Bottom", 0.01);
    fill.max = ReadDecimal(key, "Max", 1.0);
    fill.min = ReadDecimal(key, "Min", 0.01);
    fill.inc = ReadDecimal(key, "Inc", 0.01);
    if (product.GetInt("Edge Fill - Unit", 0) != 0)
        fill.flags = static_cast<uint16_t>(fill.flags | 2);
    else
        fill.flags = 4;
}

const char* const kSides[2] = {"Front", "Rear"};
const char* const kModes[3] = {"Color", "Gray", "BW"};

void ReadMultiImage(CRegExt& manager, SharedSettings& settings) {
    CRegExt multi;
    multi.Create(manager.GetKey(), "Multi-Image");
    for (int side = 0; side < 2; ++side) {
        CRegExt key;
        key.Create(multi.GetKey(), kSides[side]);
        for (int mode = 0; mode < 3; ++mode) {
            const int index = side * 3 + mode;
            settings.multiImage.enabled[index] = key.GetBool(kModes[mode], mode == 0) ? 1 : 0;
            settings.multiImage.resolution[index] = key.GetInt(CString("Resolution-") + kModes[mode], 200);
        }
    }
}

void ReadPunchHole(CRegExt& manager, SharedSettings& settings) {
    CRegExt key;
    key.Create(manager.GetKey(), "Remove Punch Hole");
    settings.punchHole.custom = key.GetBool("Custom", false) ? 1 : 0;
    settings.punchHole.color = key.GetInt("Color", kWhite);
    settings.punchHole.gray = key.GetInt("Gray", kWhite);
    settings.punchHole.bw = key.GetInt("BW", kWhite);
}

std::vector<BlankPageLevel> ReadLevels(const CString& productKeyPath) {
    std::vector<BlankPageLevel> levels;
    CRegExt color, gray, bw;
    if (!color.OpenReadOnly(HKEY_CURRENT_USER, productKeyPath + "Remove Blank Page\\Color"))
        return levels;
    gray.OpenReadOnly(HKEY_CURRENT_USER, productKeyPath + "Remove Blank Page\\Gray");
    bw.OpenReadOnly(HKEY_CURRENT_USER, productKeyPath + "Remove Blank Page\\BW");
    for (int k = 1; k <= kMaxLevels; ++k) {
        int colorThreshold = 0;
        if (!color.QueryInt(Number(k), colorThreshold))
            break;
        levels.push_back({colorThreshold, gray.GetInt(Number(k), kMissingThreshold),
                          bw.GetInt(Number(k), kMissingThreshold)});
    }
    return levels;
}

} // namespace

bool GlobalSettings::CurrentThresholds(BlankPageLevel& thresholds) const {
    if (levels.empty())
        return false;
    const size_t level = static_cast<size_t>(sensitivity) < levels.size() ? sensitivity : levels.size() - 1;
    thresholds = levels[level];
    return true;
}

void ReadProgramValues(SharedSettings& settings) {
    CRegExt product;
    product.OpenReadOnly(HKEY_CURRENT_USER, settings.productKeyPath);
    settings.pageNumFontEnlarge = product.GetInt("Page Num Font Enlarge", 0);
    settings.continueScanFontEnlarge = product.GetInt("ContinueScan Font Enlarge", 0);
    settings.showRearSideSource = product.GetInt("Show RearSide Source", 1);
    settings.maxCustomPaperSize = product.GetInt("Max Custom Paper Size", 5);
}

GlobalSettings ReadGlobalSettings(SharedSettings& settings) {
    GlobalSettings global;
    CRegExt product, manager;
    product.OpenReadOnly(HKEY_CURRENT_USER, settings.productKeyPath);
    manager.OpenReadWrite(HKEY_CURRENT_USER, settings.managerKeyPath);
    global.pages.edgeFillHide = product.GetBool("Edge Fill-Hide", false);
    global.pages.showBlankPageControls = product.GetBool("Show BlankPage Controls", true);
    global.pages.showMultiImage = product.GetBool("Show Multi-Image", false);
    global.pages.showRemovePunchHole = product.GetBool("Show RemovePunchHole", false);

    global.sensitivity = manager.GetInt("Remove Blank Page Sensitivity", 0);
    if (global.sensitivity < 0 || global.sensitivity > kMaxSensitivity)
        global.sensitivity = 0;
    settings.displayBlankPageMessage = manager.GetInt("Display Blank Page Message", 1);
    settings.customPaperSizeUnit = manager.GetInt("Custom Paper Size Unit", 0);
    settings.customPaperSizeIsCenter = manager.GetInt("Custom Paper Size Is Center", 1);
    ReadEdgeFill(product, manager, settings);
    ReadMultiImage(manager, settings);
    ReadPunchHole(manager, settings);
    global.levels = ReadLevels(settings.productKeyPath);
    return global;
}

bool ReadShowBlankPageControls(const SharedSettings& settings) {
    CRegExt product;
    product.OpenReadOnly(HKEY_CURRENT_USER, settings.productKeyPath);
    return product.GetBool("Show BlankPage Controls", true);
}

namespace {
CString Decimal(double value) {
    CString text;
    text.Format("%lf", value);
    return text;
}
} // namespace

void WriteEdgeFill(const SharedSettings& settings) {
    CRegExt key;
    if (!key.Create(HKEY_CURRENT_USER, settings.managerKeyPath + "\\Edge Fill"))
        return;
    const EdgeFillParams& fill = settings.edgeFill;
    key.SetBool("Enable", fill.enable != 0);
    key.SetBool("AllSame", fill.allSame != 0);
    key.SetInt("Color", fill.color);
    key.SetInt("Gray", fill.gray);
    key.SetInt("BW", fill.bw);
    key.SetInt("Flag", fill.flags);
    key.SetString("Top", Decimal(fill.top));
    key.SetString("Left", Decimal(fill.left));
    key.SetString("Right", Decimal(fill.right));
    key.SetString("Bottom", Decimal(fill.bottom));
    key.SetString("Max", Decimal(fill.max));
    key.SetString("Min", Decimal(fill.min));
    key.SetString("Inc", Decimal(fill.inc));
}

void WriteMultiImage(const SharedSettings& settings) {
    for (int side = 0; side < 2; ++side) {
        CRegExt key;
        if (!key.Create(HKEY_CURRENT_USER, settings.managerKeyPath + "\\Multi-Image\\" + kSides[side]))
            continue;
        for (int mode = 0; mode < 3; ++mode) {
            const int index = side * 3 + mode;
            key.SetBool(kModes[mode], settings.multiImage.enabled[index] != 0);
            key.SetInt(CString("Resolution-") + kModes[mode], settings.multiImage.resolution[index]);
        }
    }
}

void WritePunchHole(const SharedSettings& settings) {
    CRegExt key;
    if (!key.Create(HKEY_CURRENT_USER, settings.managerKeyPath + "\\Remove Punch Hole"))
        return;
    key.SetBool("Custom", settings.punchHole.custom != 0);
    key.SetInt("Color", settings.punchHole.color);
    key.SetInt("Gray", settings.punchHole.gray);
    key.SetInt("BW", settings.punchHole.bw);
}

void ReadMultiImageOutputs(SharedSettings& settings) {
    CRegExt manager;
    if (manager.OpenReadWrite(HKEY_CURRENT_USER, settings.managerKeyPath))
        ReadMultiImage(manager, settings);
}

void ReadMultiImageFlags(SharedSettings& settings) {
    for (int side = 0; side < 2; ++side) {
        CRegExt key;
        key.OpenReadOnly(HKEY_CURRENT_USER, settings.managerKeyPath + "\\Multi-Image\\" + kSides[side]);
        for (int mode = 0; mode < 3; ++mode)
            settings.multiImage.enabled[side * 3 + mode] = key.GetBool(kModes[mode], mode == 0) ? 1 : 0;
    }
}

OfferedResolutions ReadOfferedResolutions(const SharedSettings& settings) {
    OfferedResolutions offered;
    CRegExt multi;
    multi.OpenReadOnly(HKEY_CURRENT_USER, settings.managerKeyPath + "\\Multi-Image");
    offered.customText = multi.GetString("Custom", "Custom");
    std::vector<int32_t> list;
    CRegExt resolution;
    if (resolution.OpenReadOnly(HKEY_CURRENT_USER, settings.managerKeyPath + "\\Resolution")) {
        for (unsigned i = 1;; ++i) {
            CString name;
            name.Format("%u", i);
            int value = 0;
            if (!resolution.QueryInt(name, value))
                break;
            list.push_back(value);
        }
    }
    if (list.empty())
        return offered;
    std::vector<BYTE> support;
    multi.GetArray("Resolution Support", support);
    for (size_t at = 0; at + sizeof(int32_t) <= support.size(); at += sizeof(int32_t)) {
        int32_t index = 0;
        memcpy(&index, support.data() + at, sizeof index);
        if (index >= 0 && static_cast<size_t>(index) < list.size())
            offered.resolutions.push_back(list[index]);
    }
    return offered;
}
