// Running a button's job: the button manager's job engine runs it from a
// job file of its own, in a process of its own.
#pragma once
#include <string>

struct SharedSettings;

// Writes the button's settings into a temporary job file, runs
// "<program folder>Quillet.exe /B <button> "<job file>"" and waits for it
// while this thread's messages are handled, then deletes the file. False
// when the file could not be written or the program not started.
bool RunButtonJob(const SharedSettings& settings, int button, const std::string& templateKeyPath);
