// Running one button's job from a job file ("/B" n with an ini path).
#pragma once
#include "family/shared_settings.h"
#include "framework/string.h"
#include "quillet/jobs/job_applications.h"
#include "quillet/jobs/pdf_making.h"

// The job file's full path: `iniPath` taken against the current folder, or
// "Quillet.ini" in the program folder when it is empty. Empty when the path
// cannot be made whole.
CString JobFilePath(const CString& iniPath, const CString& programFolder);

// Runs the job of `button` from the job file. True when the job ran; false
// after telling the user what failed. The application kinds run through
// `applications` (none: such jobs are not accepted).
bool RunJobFromIni(int button, const CString& iniPath, SharedSettings& settings, TempPageNames& tempNames,
                   JobApplications* applications = nullptr);
