// The plug-ins through their entry point, as the button manager calls them:
// a template key and its "Default" settings in the registry, a dialog for
// the view, the test switches of the template.
#include <gtest/gtest.h>

#include <string>

#include "family/plugins/settings_view_ids.h"
#include "family/plugins/tests/host_dialog.h"
#include "family/shared_settings.h"
#include "family/utility_plugin.h"
#include "framework/family_library.h"
#include "framework/handles.h"
#include "framework/registry_snapshot.h"
#include "framework/registry_values.h"
#include "test_support/scratch.h"

namespace {

using test_support::ScratchKey;
namespace ids = settings_view_ids;

// Loaded by bare file name, so the DLL search order of the test process has to find each of them.
const char* const kLibraries[] = {"UtilCopy.dll",    "UtilFiling.dll", "UtilPdf.dll",
                                  "UtilMail.dll",    "UtilFtp.dll",    "UtilCustom.dll",
                                  "UtilCapture.dll", "UtilOcr.dll",    "UtilCard.dll"};
constexpr char kTemplate[] = "filing";
// Makes "filing\\2" the button's settings key. The tests spell that path out, so a new number here
// has to be carried into them.
constexpr int kButton = 2;

// Plays the button manager for one plug-in. SetUp fills the registry, the shared settings and the
// dialog and loads UtilFiling.dll; a test then attaches a context and calls through the function
// table. m_context, m_settings and m_attached are shared by the helpers and TearDown, so a test
// that detaches m_context itself must also clear m_attached.
class UtilityPluginTest : public ::testing::Test {
protected:
    // The manager's key carries the test's name, while the switches sit at one fixed path for the
    // template, so tests run in parallel would share them.
    UtilityPluginTest()
        : m_manager(HKEY_CURRENT_USER, "Software\\Quillet Tests\\" + test_support::TestName()),
          m_switches(HKEY_LOCAL_MACHINE,
                     std::string("Software\\Oskarin Corp\\Virtual Scanner\\Plug-ins\\") +
                         kTemplate) {}

    void SetUp() override {
        m_manager.SetString("filing\\Default", "String Prefix", "Image");
        m_manager.SetString("filing\\Default", "Description", "Files");
        m_manager.SetDword("filing\\Default", "Mode", 1); // Gray
        m_manager.SetString("filing\\Default\\Folder", "1", "C:\\Scans");
        // This is the number before the comma in the "File Format" texts. Format 3 is the TIFF
        // entry, which the view test expects at list index 2.
        m_manager.SetDword("filing\\Default\\Gray", "Format", 3);
        // Comes back as scanResolution in the multi-image record that attach hands over.
        m_manager.SetDword("filing\\Default\\ADF", "Resolution", 300);
        const char* formats[] = {"1,Windows Bitmap (*.bmp)", "2,JPEG File (*.jpg)",
                                 "3,Tagged Image File Format (*.tif)"};
        for (int i = 0; i < 3; ++i)
            m_manager.SetString("File Format", std::to_string(i + 1).c_str(), formats[i]);
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, m_manager.Path().c_str(), 0, KEY_READ,
                                m_managerKey.put()),
                  ERROR_SUCCESS);
        // Only lent to the plug-in: m_managerKey keeps ownership and stays open until the fixture
        // is destroyed.
        m_settings.managerKey = m_managerKey.get();
        m_settings.managerKeyPath = m_manager.Path().c_str();
        // Not a real handle. ReadyFollowsTheConnection relies only on the difference between null
        // and non-null.
        m_settings.connection = reinterpret_cast<HANDLE>(1);
        ASSERT_TRUE(m_dialog.Create());
        ASSERT_TRUE(Load("UtilFiling.dll"));
    }
    // Runs before the members are destroyed, so the library is still loaded when its detach slot
    // is called. Detach comes before the dialog ends because the view is a child of that dialog.
    void TearDown() override {
        if (m_attached)
            Call<UtilityFn>(utility_slot::kDetach)(&m_context);
        m_dialog.EndDialog(0);
    }

    // Replaces both the library and its table. A slot pointer fetched before this call belongs to
    // the former library and must not be used afterwards.
    bool Load(const char* library) {
        m_library.reset(LoadLibraryA(library));
        m_table = LibraryTable(m_library.get(), kUtilityEntryName);
        return m_table != nullptr;
    }
    // Returns the slot's function pointer; the second pair of parentheses at the call site makes
    // the call. Fn has to match the slot's real signature, since the table holds plain void
    // pointers and the compiler can't check it.
    template <typename Fn> Fn Call(int slot) { return Slot<Fn>(m_table, slot); }

    // The context the button manager hands over for button kButton.
    void OpenContext(UtilityContext& context) {
        context.buttonNumber = kButton;
        // A failed ASSERT leaves only this helper, not the test that called it, so the fields
        // below would then stay unset.
        ASSERT_TRUE(
            context.templateKey.OpenReadWrite(HKEY_CURRENT_USER, m_manager.Sub(kTemplate).c_str()));
        // Left, top, right and bottom in the dialog's client coordinates; the view test checks
        // left 8 and bottom 120 against them.
        context.settingsArea = RECT{8, 8, 400, 120};
        context.dialog = &m_dialog;
        context.available = 1;
    }
    // What the button manager does before it attaches a button read the
    // first time: its settings are a copy of the template's "Default".
    void MakeButtonSettings() {
        UniqueKey templateKey;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, m_manager.Sub(kTemplate).c_str(), 0, KEY_ALL_ACCESS,
                                templateKey.put()),
                  ERROR_SUCCESS);
        const std::string button = std::to_string(kButton);
        // Copies only when the button has no key yet. For button 2 the first call copies "Default"
        // to "2"; a later call leaves the button's own edits alone.
        if (!TakeRegistrySnapshot(templateKey.get(), button.c_str()).exists)
            RestoreRegistrySnapshot(templateKey.get(), button.c_str(),
                                    TakeRegistrySnapshot(templateKey.get(), "Default"));
    }
    // Settings come first, because the plug-in copies nothing from "Default" by itself. The result
    // is remembered so that TearDown detaches only what was attached.
    int Attach() {
        MakeButtonSettings();
        OpenContext(m_context);
        const int attached = Call<UtilityProbeFn>(utility_slot::kAttach)(&m_context, &m_settings);
        m_attached = attached != 0;
        return attached;
    }
    // An absent key and an absent value both read "(missing)", which keeps them apart from a value
    // that is present but empty.
    std::string Text(const std::string& key, const char* name) {
        UniqueKey open;
        CString text;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, m_manager.Sub(key).c_str(), 0, KEY_READ, open.put()) !=
                ERROR_SUCCESS ||
            !ReadRegText(open.get(), name, text))
            return "(missing)";
        return text.c_str();
    }
    // A key that can't be opened reads as 0, so an expectation of 0 would not prove that the value
    // was stored.
    DWORD Number(const std::string& key, const char* name) {
        UniqueKey open;
        DWORD value = 0;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, m_manager.Sub(key).c_str(), 0, KEY_READ, open.put()) ==
            ERROR_SUCCESS)
            ReadRegNumber(open.get(), name, value);
        return value;
    }
    // Searches the dialog's direct children by window class; null until the plug-in has made its
    // view.
    HWND View() {
        return FindWindowExA(m_dialog.GetSafeHwnd(), nullptr, kSettingsViewClass, nullptr);
    }
    // The buffer holds 259 characters and the terminator; longer text is cut.
    std::string ControlText(int id) {
        char text[MAX_PATH] = "";
        GetDlgItemTextA(View(), id, text, sizeof text);
        return text;
    }

    // Members are destroyed from the last to the first, so the context's key, the library and the
    // dialog go before the scratch keys they work on.
    ScratchKey m_manager;
    ScratchKey m_switches;
    UniqueKey m_managerKey;
    SharedSettings m_settings{};
    HostDialog m_dialog;
    UniqueModule m_library;
    void** m_table = nullptr;
    UtilityContext m_context{};
    bool m_attached = false;
};

TEST_F(UtilityPluginTest, EveryTemplateLibraryFillsItsTable) {
    for (const char* library : kLibraries) {
        ASSERT_TRUE(Load(library)) << library;
        for (int slot = 0; slot < utility_slot::kTableSize; ++slot)
            EXPECT_NE(m_table[slot], nullptr) << library << " slot " << slot;
        // Probing needs no attach: this context has a template key but no button number or dialog.
        // With no switch set, 0 is the answer expected from an available template.
        UtilityContext probe{};
        ASSERT_TRUE(
            probe.templateKey.OpenReadWrite(HKEY_CURRENT_USER, m_manager.Sub(kTemplate).c_str()));
        EXPECT_EQ(Call<UtilityProbeFn>(utility_slot::kProbe)(&probe, &m_settings), 0) << library;
    }
}

TEST_F(UtilityPluginTest, SwitchesMakeTheTemplateMisbehave) {
    // Each row is one switch and the answers it must produce. "Unavailable" changes only the
    // probe, from 0 to 1, and attach still succeeds; "Not Ready" changes only the ready answer,
    // from 1 to 0.
    struct Case {
        const char* value; // switch set to 1; null: none
        int probe;
        int attach;
        bool ownIcon;
        int ready;
    } cases[] = {
        {nullptr, 0, 1, false, 1},        {"Unavailable", 1, 1, false, 1},
        {"Attach Fails", 0, 0, false, 0}, {"Own Icon", 0, 1, true, 1},
        {"Not Ready", 0, 1, false, 0},
    };
    for (const Case& c : cases) {
        // Removes the switch of the previous row, so that each row is judged with one switch at
        // most.
        m_switches.Clear();
        if (c.value)
            m_switches.SetDword("", c.value, 1);
        UtilityContext context{};
        OpenContext(context);
        EXPECT_EQ(Call<UtilityProbeFn>(utility_slot::kProbe)(&context, &m_settings), c.probe)
            << c.value;
        EXPECT_EQ(Call<UtilityProbeFn>(utility_slot::kAttach)(&context, &m_settings), c.attach)
            << c.value;
        EXPECT_EQ(context.icon != nullptr, c.ownIcon) << c.value;
        if (c.ownIcon) {
            ICONINFO info{};
            EXPECT_TRUE(GetIconInfo(context.icon, &info));
            // GetIconInfo creates new bitmaps for its caller, who has to delete both; the icon
            // itself is not affected.
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
        }
        // Runs for the "Attach Fails" row too: ready and detach both have to cope with a context
        // whose attach returned 0.
        EXPECT_EQ(Call<UtilityQueryFn>(utility_slot::kReady)(&context), c.ready) << c.value;
        Call<UtilityFn>(utility_slot::kDetach)(&context);
        // The icon handed over is the caller's: it outlives the plug-in.
        if (c.ownIcon) {
            ICONINFO info{};
            EXPECT_TRUE(GetIconInfo(context.icon, &info)) << "after detach";
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(context.icon);
        } else {
            EXPECT_EQ(context.icon, nullptr) << c.value;
        }
        EXPECT_EQ(context.multiImage, nullptr) << c.value;
    }
}

TEST_F(UtilityPluginTest, AttachWorksOnTheSettingsTheManagerMade) {
    // The plug-in makes nothing from "Default" itself: a button whose
    // settings the manager did not make gets none of the template's.
    {
        UtilityContext bare{};
        OpenContext(bare);
        ASSERT_EQ(Call<UtilityProbeFn>(utility_slot::kAttach)(&bare, &m_settings), 1);
        EXPECT_EQ(Text("filing\\2", "String Prefix"), "(missing)");
        EXPECT_EQ(Text("filing\\2\\Folder", "1"), "(missing)");
        Call<UtilityFn>(utility_slot::kDetach)(&bare);
        // The bare attach left this key behind. MakeButtonSettings skips a key that exists, so
        // without the deletion Attach below would find no "Image" prefix.
        ASSERT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, m_manager.Sub("filing\\2").c_str()), ERROR_SUCCESS);
    }
    // A neighbouring button, there to show that attaching button 2 leaves button 1 alone.
    m_manager.SetString("filing\\1", "String Prefix", "Other button");
    ASSERT_EQ(Attach(), 1);
    EXPECT_EQ(Text("filing\\2", "String Prefix"), "Image");
    EXPECT_EQ(Text("filing\\2\\Folder", "1"), "C:\\Scans");
    EXPECT_EQ(Text("filing\\1", "String Prefix"), "Other button");
    // The multi-image record tells the scan of this button: gray at the feeder's 300 dpi.
    ASSERT_NE(m_context.multiImage, nullptr);
    EXPECT_EQ(m_context.multiImage->scanColorMode, 1);
    EXPECT_EQ(m_context.multiImage->scanResolution, 300);
    EXPECT_EQ(m_context.multiImage->enabled[1], 1);
    // A second attach keeps what the button has.
    Call<UtilityFn>(utility_slot::kDetach)(&m_context);
    // Keeps TearDown from detaching m_context a second time; the context made below is detached by
    // the test itself.
    m_attached = false;
    m_manager.SetString("filing\\2", "String Prefix", "Kept");
    UtilityContext again{};
    OpenContext(again);
    ASSERT_EQ(Call<UtilityProbeFn>(utility_slot::kAttach)(&again, &m_settings), 1);
    EXPECT_EQ(Text("filing\\2", "String Prefix"), "Kept");
    Call<UtilityFn>(utility_slot::kDetach)(&again);
}

TEST_F(UtilityPluginTest, RevertGoesBackToTheLastApply) {
    ASSERT_EQ(Attach(), 1);
    m_manager.SetString("filing\\2", "String Prefix", "Changed");
    // A subkey that did not exist at attach. Revert has to remove it, so writing the old values
    // back over the new ones would not be enough.
    m_manager.SetString("filing\\2\\Session\\1", "Host Name", "added later");
    Call<UtilityFn>(utility_slot::kRevert)(&m_context);
    EXPECT_EQ(Text("filing\\2", "String Prefix"), "Image");
    EXPECT_EQ(Text("filing\\2\\Session\\1", "Host Name"), "(missing)");

    // Setting the description writes it at once and counts as applied: the next revert keeps it,
    // while the prefix written straight to the registry goes back to "Image".
    Call<UtilityTextFn>(utility_slot::kSetDescription)(&m_context, "Receipts to the archive");
    EXPECT_EQ(Text("filing\\2", "Description"), "Receipts to the archive");
    m_manager.SetString("filing\\2", "String Prefix", "After apply");
    Call<UtilityFn>(utility_slot::kRevert)(&m_context);
    EXPECT_EQ(Text("filing\\2", "String Prefix"), "Image");
    EXPECT_EQ(Text("filing\\2", "Description"), "Receipts to the archive");
    // The settings key made anew still takes edits.
    Call<UtilityTextFn>(utility_slot::kSetDescription)(&m_context, "Again");
    EXPECT_EQ(Text("filing\\2", "Description"), "Again");
}

TEST_F(UtilityPluginTest, TheViewEditsTheButtonSettings) {
    ASSERT_EQ(Attach(), 1);
    Call<UtilityShowFn>(utility_slot::kShowView)(&m_context, 1);
    HWND view = View();
    ASSERT_NE(view, nullptr);
    // Reads the window's own style bit. IsWindowVisible would also depend on whether the parent
    // dialog is shown.
    EXPECT_TRUE(GetWindowLongA(view, GWL_STYLE) & WS_VISIBLE);
    RECT placed;
    GetWindowRect(view, &placed);
    // Treats the RECT as two points and converts both from screen to dialog coordinates, the ones
    // settingsArea is given in.
    MapWindowPoints(nullptr, m_dialog.GetSafeHwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 8);
    EXPECT_EQ(placed.bottom, 120);
    EXPECT_EQ(ControlText(ids::kFolder), "C:\\Scans");
    EXPECT_EQ(ControlText(ids::kPrefix), "Image");
    HWND formats = GetDlgItem(view, ids::kFormat);
    EXPECT_EQ(SendMessageA(formats, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(formats, CB_GETCURSEL, 0, 0), 2);
    // Filling the controls while the view opens must not count as an edit by the user.
    EXPECT_EQ(m_dialog.settingsChanged, 0);

    // Setting the text makes the edit control notify its parent as typing would, so the view
    // stores it at once, with no apply step.
    SetDlgItemTextA(view, ids::kPrefix, "Invoice");
    EXPECT_EQ(Text("filing\\2", "String Prefix"), "Invoice");
    EXPECT_EQ(m_dialog.settingsChanged, 1);
    SetDlgItemTextA(view, ids::kFolder, "D:\\Archive");
    EXPECT_EQ(Text("filing\\2\\Folder", "1"), "D:\\Archive");
    SendMessageA(formats, CB_SETCURSEL, 1, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the test sends it by hand. Index 1 is the second
    // entry, which is stored as format 2.
    SendMessageA(view, WM_COMMAND, MAKEWPARAM(ids::kFormat, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(formats));
    // The format of the button's mode (Gray) changes; the others stay.
    EXPECT_EQ(Number("filing\\2\\Gray", "Format"), 2u);
    // One notice each for the prefix, the folder and the format. The count is still 3 after the
    // revert below, which updates the controls without reporting an edit.
    EXPECT_EQ(m_dialog.settingsChanged, 3);
    EXPECT_EQ(Text("filing\\Default", "String Prefix"), "Image");

    // Cancel: the view shows the settings as they were.
    Call<UtilityFn>(utility_slot::kRevert)(&m_context);
    EXPECT_EQ(Text("filing\\2", "String Prefix"), "Image");
    EXPECT_EQ(ControlText(ids::kPrefix), "Image");
    EXPECT_EQ(m_dialog.settingsChanged, 3);

    // Refresh and notify read what others wrote.
    m_manager.SetString("filing\\2", "String Prefix", "From elsewhere");
    const int32_t thresholds[3] = {12, 12, 6};
    Call<UtilityThresholdsFn>(utility_slot::kThresholds)(&m_context, thresholds);
    Call<UtilityFn>(utility_slot::kRefresh)(&m_context);
    EXPECT_EQ(ControlText(ids::kPrefix), "From elsewhere");
    m_manager.SetString("filing\\2", "String Prefix", "Notified");
    Call<UtilityFn>(utility_slot::kNotify)(&m_context);
    EXPECT_EQ(ControlText(ids::kPrefix), "Notified");

    Call<UtilityShowFn>(utility_slot::kShowView)(&m_context, 0);
    // Hiding keeps the window alive; only the detach below destroys it.
    EXPECT_FALSE(GetWindowLongA(view, GWL_STYLE) & WS_VISIBLE);
    Call<UtilityFn>(utility_slot::kDetach)(&m_context);
    m_attached = false;
    EXPECT_FALSE(IsWindow(view));
}

TEST_F(UtilityPluginTest, ReadyFollowsTheConnection) {
    ASSERT_EQ(Attach(), 1);
    EXPECT_EQ(Call<UtilityQueryFn>(utility_slot::kReady)(&m_context), 1);
    // Changed after attach and seen by the next call, so the plug-in reads the caller's
    // SharedSettings live and the struct must outlive the attachment.
    m_settings.connection = nullptr;
    EXPECT_EQ(Call<UtilityQueryFn>(utility_slot::kReady)(&m_context), 0);
    // A context that was never attached is not ready.
    UtilityContext stranger{};
    // Restored first, so that the 0 expected below can only come from the missing attach.
    m_settings.connection = reinterpret_cast<HANDLE>(1);
    EXPECT_EQ(Call<UtilityQueryFn>(utility_slot::kReady)(&stranger), 0);
}

} // namespace
