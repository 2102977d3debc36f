#include "install/ui/software_route.h"

SoftwareRoute ChooseSoftwareRoute(const std::string& standardOption, const std::string& customOption) {
    SoftwareRoute route;
    if (!standardOption.empty() && !customOption.empty())
        route.typePage = true;
    else if (standardOption.empty() && !customOption.empty())
        route.installType = InstallType::Custom;
    else
        route.installType = InstallType::Standard;
    return route;
}
