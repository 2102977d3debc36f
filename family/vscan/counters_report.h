#pragma once
#include <string>

// One line for the connection, then one per present source with its counters
// and proposals, as "vscan counters" prints them.
std::string CountersReport();
