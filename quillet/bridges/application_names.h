// Names of other makers' applications: the name of a list entry's plug-in
// ("DLL") and the names a button may give.
#pragma once
#include "framework/string.h"

// The application name of an entry's "DLL" value, matched without regard to
// case; an unknown library gives its own lower-cased name.
CString ApplicationNameOfDll(const char* dll);
// A button's "Current Application Name" lower-cased, with the names that
// stand for another application replaced by it.
CString CanonicalApplicationName(const char* name);
