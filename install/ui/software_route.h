// Where the main menu's Software button leads, from the "OPTION" lists of
// Language.ini [STANDARD] and [CUSTOM].
#pragma once
#include <string>

#include "install/ui/install_type.h"

struct SoftwareRoute {
    bool typePage = false; // the installation-type page offers the types
    InstallType installType = InstallType::Standard; // otherwise the installation page of this type
};

SoftwareRoute ChooseSoftwareRoute(const std::string& standardOption, const std::string& customOption);
