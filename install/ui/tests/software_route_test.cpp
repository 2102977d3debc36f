// Where the main menu's Software button leads.
#include <gtest/gtest.h>

#include "install/ui/software_route.h"

TEST(SoftwareRoute, TheOptionListsChooseThePage) {
    struct Case {
        const char* standard;
        const char* custom;
        bool typePage;
        InstallType type;
    } cases[] = {
        {"FILER,OCR", "FILER,OCR,CARDS", true, InstallType::None}, // both: the installation-type page
        {"NONE", "FILER", true, InstallType::None},                 // "NONE" is not empty here
        {"", "FILER", false, InstallType::Custom},                    // only Custom: its page
        {"FILER", "", false, InstallType::Standard},
        {"", "", false, InstallType::Standard},
    };
    for (const Case& c : cases) {
        SoftwareRoute route = ChooseSoftwareRoute(c.standard, c.custom);
        EXPECT_EQ(route.typePage, c.typePage) << c.standard << " / " << c.custom;
        if (!c.typePage) {
            EXPECT_EQ(route.installType, c.type) << c.standard << " / " << c.custom;
        }
    }
}
