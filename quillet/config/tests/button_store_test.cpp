// Reading templates and buttons against a registry fixture: which entries the
// lists hold, in which order, and what the first read of a button leaves in
// the registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillet/config/button_store.h"
#include "test_support/scratch.h"

namespace {

struct TemplateValues {
    const char* path;
    bool dll, name, icon, disableIcon;
};

struct ButtonValues {
    int number;
    int state; // -1: no "State" value
    int characteristic;
    int applicationType;
    const char* text;
};

// Records what reading asks of the plug-in host; the Default copy is made for
// real (RegCopyTree), so that a second read can be checked against it.
class RecordingEvents : public StoreReadEvents {
public:
    explicit RecordingEvents(std::string managerPath) : m_managerPath(std::move(managerPath)) {}

    void BeginButtonList(int iconSize) override { this->iconSize = iconSize; }
    HICON ProbeTemplate(TemplateEntry& entry) override {
        probed.push_back(entry.keyPath.c_str());
        entry.unavailable = unavailable;
        return nullptr;
    }
    bool AttachButton(ButtonEntry& button, HICON, HICON) override {
        attached.push_back(button.number);
        // What the plug-in finds in its button's settings when it attaches.
        char description[256] = "(missing)";
        DWORD size = sizeof description;
        const std::string settings =
            m_managerPath + "\\" + button.templ->keyPath.c_str() + "\\" + std::to_string(button.number);
        RegGetValueA(HKEY_CURRENT_USER, settings.c_str(), "Description", RRF_RT_REG_SZ, nullptr, description, &size);
        descriptionsAtAttach.push_back(description);
        return button.number != refuseAttach;
    }
    bool CopyDefaultSettings(const CString& templateKeyPath, int number) override {
        copies.push_back(std::string(templateKeyPath.c_str()) + "\\" + std::to_string(number));
        const std::string templatePath = m_managerPath + "\\" + templateKeyPath.c_str();
        HKEY source = nullptr, destination = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, (templatePath + "\\Default").c_str(), 0, KEY_READ, &source))
            return false;
        RegCreateKeyExA(HKEY_CURRENT_USER, (templatePath + "\\" + std::to_string(number)).c_str(), 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &destination, nullptr);
        const bool copied = destination && RegCopyTreeA(source, nullptr, destination) == ERROR_SUCCESS;
        RegCloseKey(source);
        if (destination)
            RegCloseKey(destination);
        return copied;
    }

    int iconSize = -1;
    int unavailable = 0;
    int refuseAttach = -1;
    std::vector<std::string> probed;
    std::vector<int> attached;
    std::vector<std::string> descriptionsAtAttach;
    std::vector<std::string> copies;

private:
    std::string m_managerPath;
};

class ButtonStoreTest : public ::testing::Test {
protected:
    void SetUp() override { manager.SetDword("Button", "Icon Size", 32); }

    void AddTemplates(const std::vector<TemplateValues>& templates) {
        int i = 1;
        for (const TemplateValues& t : templates) {
            manager.SetString("Utility", std::to_string(i++).c_str(), t.path);
            if (t.dll)
                manager.SetString(t.path, "DLL", std::string("Util") + t.path + ".dll");
            if (t.name)
                manager.SetString(t.path, "Name", t.path);
            if (t.icon)
                manager.SetString(t.path, "Icon", "a.ico");
            if (t.disableIcon)
                manager.SetString(t.path, "Disable Icon", "b.ico");
            manager.SetString(std::string(t.path) + "\\Default", "Description", std::string("default of ") + t.path);
        }
    }

    void AddButtons(const std::vector<ButtonValues>& buttons) {
        for (const ButtonValues& b : buttons) {
            const std::string key = "Button\\" + std::to_string(b.number);
            if (b.state >= 0)
                manager.SetDword(key, "State", b.state);
            manager.SetDword(key, "Characteristic", b.characteristic);
            manager.SetDword(key, "Application Type", b.applicationType);
            if (b.text)
                manager.SetString(key, "Button Text", b.text);
        }
    }

    // As the main dialog does: the lists, and the first run marked done when a button was read.
    StoreContents Read() {
        StoreContents store = ReadAndAttachButtons(manager.Path().c_str(), events);
        if (!store.buttons.empty())
            MarkFirstRunDone(manager.Path().c_str());
        return store;
    }

    static std::vector<int> Numbers(const StoreContents& store) {
        std::vector<int> numbers;
        for (const auto& b : store.buttons)
            numbers.push_back(b->number);
        return numbers;
    }

    DWORD FirstRun() {
        DWORD value = 99, size = sizeof value;
        if (RegGetValueA(HKEY_CURRENT_USER, manager.Path().c_str(), "First Run", RRF_RT_REG_DWORD, nullptr, &value,
                         &size))
            return 99;
        return value;
    }

    test_support::ScratchKey manager{HKEY_CURRENT_USER, "Software\\Quillet Tests\\" + test_support::TestName()};
    RecordingEvents events{manager.Path()};
};

const std::vector<TemplateValues> kThreeTemplates = {
    {"copy", true, true, true, true}, {"filing", true, true, true, true}, {"pdf", true, true, true, true}};

TEST_F(ButtonStoreTest, ButtonsEndAtTheFirstMissingNumberAndSkipWhatCannotBeListed) {
    AddTemplates(kThreeTemplates);
    AddButtons({{1, 1, 1, 1, "One"},
                {2, 0, 1, 2, "Not on this scanner"},
                {3, 1, 1, 0, "Type 0"},
                {4, 1, 1, 4, "Type beyond the templates"},
                {5, -1, 1, 1, "No state"},
                {6, 1, 1, 1, nullptr},
                {7, 1, 1, 3, "Seven"},
                {9, 1, 1, 1, "After the hole"}});
    StoreContents store = Read();
    EXPECT_EQ(store.iconSize, 32);
    EXPECT_EQ(Numbers(store), (std::vector<int>{1, 7}));
    ASSERT_EQ(store.buttons.size(), 2u);
    EXPECT_EQ(store.buttons[1]->text, "Seven");
    EXPECT_EQ(std::string(store.buttons[1]->templ->keyPath.c_str()), "pdf");
    // Only listable buttons reach their plug-in.
    EXPECT_EQ(events.attached, (std::vector<int>{1, 7}));
    EXPECT_EQ(FirstRun(), 0u);
}

TEST_F(ButtonStoreTest, ATemplateMissingAValueIsSkippedAndTheNextOnesMoveUp) {
    AddTemplates({{"copy", true, true, true, true},
                  {"filing", true, true, false, true}, // no "Icon"
                  {"pdf", true, true, true, true},
                  {"mail", true, false, true, true}, // no "Name"
                  {"ftp", true, true, true, true}});
    AddButtons({{1, 1, 1, 2, "Second template"}, {2, 1, 1, 3, "Third template"}, {3, 1, 1, 4, "Beyond"}});
    StoreContents store = Read();
    ASSERT_EQ(store.templates.size(), 3u);
    EXPECT_EQ(std::string(store.templates[1]->keyPath.c_str()), "pdf");
    EXPECT_EQ(store.templates[1]->number, 2);
    EXPECT_EQ(store.templateIcons.size(), 3u);
    EXPECT_EQ(events.probed, (std::vector<std::string>{"copy", "pdf", "ftp"}));
    // "Application Type" counts the templates read: 2 is now "pdf", 4 is too large.
    ASSERT_EQ(Numbers(store), (std::vector<int>{1, 2}));
    EXPECT_EQ(std::string(store.buttons[0]->templ->keyPath.c_str()), "pdf");
    EXPECT_EQ(std::string(store.buttons[1]->templ->keyPath.c_str()), "ftp");
}

TEST_F(ButtonStoreTest, TheTemplateListEndsAtAMissingEmptyOrUnopenableEntry) {
    struct Case {
        const char* name;
        const char* third; // value "3" of the template list; null: missing
    };
    for (const Case& c : {Case{"missing", nullptr}, Case{"empty", ""}, Case{"no such key", "nothing here"}}) {
        SCOPED_TRACE(c.name);
        manager.Clear();
        manager.SetDword("Button", "Icon Size", 32);
        AddTemplates({{"copy", true, true, true, true}, {"filing", true, true, true, true}});
        if (c.third)
            manager.SetString("Utility", "3", c.third);
        AddTemplates({});
        manager.SetString("Utility", "4", "copy"); // after the end: never read
        StoreContents store = Read();
        EXPECT_EQ(store.templates.size(), 2u);
    }
}

TEST_F(ButtonStoreTest, NothingIsReadWithoutIconSizeOrTemplates) {
    AddButtons({{1, 1, 1, 1, "One"}});
    StoreContents withoutTemplates = Read();
    EXPECT_TRUE(withoutTemplates.buttons.empty());
    EXPECT_EQ(FirstRun(), 99u) << "no button read: First Run stays unwritten";

    AddTemplates(kThreeTemplates);
    RegDeleteKeyValueA(HKEY_CURRENT_USER, (manager.Path() + "\\Button").c_str(), "Icon Size");
    events.iconSize = -1;
    StoreContents withoutIconSize = Read();
    EXPECT_TRUE(withoutIconSize.templates.empty());
    EXPECT_TRUE(withoutIconSize.buttons.empty());
    EXPECT_EQ(events.iconSize, -1);
}

TEST_F(ButtonStoreTest, AButtonWhosePluginRefusesIsDropped) {
    AddTemplates(kThreeTemplates);
    AddButtons({{1, 1, 1, 1, "One"}, {2, 1, 1, 2, "Two"}, {3, 1, 1, 3, "Three"}});
    events.refuseAttach = 2;
    EXPECT_EQ(Numbers(Read()), (std::vector<int>{1, 3}));
}

TEST_F(ButtonStoreTest, TheFirstReadCopiesTheTemplateDefaultsAndLaterReadsKeepTheCopy) {
    AddTemplates(kThreeTemplates);
    AddButtons({{1, 1, 1, 2, "One"}, {2, 1, 1, 2, "Two"}});
    StoreContents first = Read();
    EXPECT_EQ(events.copies, (std::vector<std::string>{"filing\\1", "filing\\2"}));
    // The plug-in finds the copy already there when it is attached.
    EXPECT_EQ(events.descriptionsAtAttach, (std::vector<std::string>{"default of filing", "default of filing"}));
    ASSERT_EQ(first.buttons.size(), 2u);
    EXPECT_EQ(first.buttons[0]->description, "default of filing");

    manager.SetString("filing\\1", "Description", "my own");
    events.copies.clear();
    StoreContents second = Read();
    EXPECT_TRUE(events.copies.empty());
    EXPECT_EQ(second.buttons[0]->description, "my own");
    EXPECT_FALSE(second.buttons[0]->changed);
}

} // namespace
