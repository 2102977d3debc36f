// The tray menu's enabled states and the paper-eject submenu's fate.
#include <gtest/gtest.h>

#include "quillet/config/tray_menu_rules.h"

TEST(TrayMenuRules, ScannerEntriesFollowTheConnectionAndEachButtonItsPlugin) {
    const std::vector<ExecuteEntry> buttons = {{true, true}, {false, true}, {true, false}};
    const TrayMenuStates connected = DecideMenuStates(true, buttons);
    EXPECT_TRUE(connected.configuration);
    EXPECT_TRUE(connected.executeMenu);
    EXPECT_TRUE(connected.scannerUtility);
    EXPECT_EQ(connected.execute, (std::vector<bool>{true, false, false}));

    const TrayMenuStates disconnected = DecideMenuStates(false, buttons);
    EXPECT_FALSE(disconnected.configuration);
    EXPECT_FALSE(disconnected.executeMenu);
    EXPECT_FALSE(disconnected.scannerUtility);
}

TEST(TrayMenuRules, EjectSubmenuByDirection) {
    struct Case {
        bool connected;
        bool read;
        DWORD direction;
        EjectMenuChange expected;
    };
    const Case cases[] = {
        {true, true, 0, EjectMenuChange::kForward},    {true, true, 1, EjectMenuChange::kBackward},
        {true, true, 2, EjectMenuChange::kRemove},     {true, true, 0xFFFFFFFF, EjectMenuChange::kRemove},
        {true, false, 0, EjectMenuChange::kUnchanged}, {false, true, 1, EjectMenuChange::kGray},
        {false, false, 0, EjectMenuChange::kGray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.connected << " " << c.read << " " << c.direction);
        EXPECT_EQ(DecideEjectMenu(c.connected, c.read, c.direction), c.expected);
    }
}
