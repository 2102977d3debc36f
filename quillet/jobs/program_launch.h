// Starting a program with a file through the shell.
#pragma once
#include "quillet/jobs/job_records.h"

// The parameters for a "Command Line" template: its first "%1" replaced by
// the file, or the quoted file when the template is blank. False when the
// result would not fit MAX_PATH characters; nothing is started then.
bool BuildLaunchParameters(const char* commandLine, const char* file, char* parameters);
// Starts the program in its own folder, waiting until it is idle (at most 15 s);
// a failed start is tried once more with the "open" verb.
bool StartProgram(const char* program, const char* parameters);
// Starts the job's program with one file, as its "Command Line" says;
// nothing is started when the parameters would not fit. False when it did not start.
bool LaunchProgram(const ProgramValues& program, const char* file);
