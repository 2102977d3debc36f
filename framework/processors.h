// How many processors a process can put threads on.
#pragma once

// The processors of the machine, or fewer when the process is held to some of
// them: more threads than that gain nothing. At least 1.
int UsableProcessors();
