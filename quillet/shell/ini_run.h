// Running one button's job from a job file ("/B" n with an ini path).
#pragma once
#include "framework/string.h"

struct SharedSettings;

// The file is iniPath, or "Quillet.ini" in the program folder when that is
// empty. True when the job ran; false after telling the user what failed.
bool RunJobFromIni(int button, const CString& iniPath, SharedSettings& settings);
