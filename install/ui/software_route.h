// Where the main menu's Software button leads, from the "OPTION" lists of
// Language.ini [STANDARD] and [CUSTOM].
#pragma once
#include <string>

struct SoftwareRoute {
    bool typePage = false; // the installation-type page offers the types
    int installType = 1;   // otherwise the installation page of this type
};

SoftwareRoute ChooseSoftwareRoute(const std::string& standardOption, const std::string& customOption);
