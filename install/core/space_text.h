// The free and needed disk space of the installation pages: megabytes of a
// drive and the texts that show them.
#pragma once
#include <string>

// The total free bytes of the volume of `drive` ("C:") in megabytes (bytes
// divided by 1024 twice); 0 when the volume cannot be asked (no such drive).
double FreeMegabytes(const std::string& drive);

// A configured space text made ready for its number: the character after the
// first "%" stands for the drive letter. False when the text has no "%" (the
// caller reports it; "%1" is appended then).
bool HasSpacePlaceholder(const std::string& text);

// The free-space text: the drive letter in place of the first "%" and the
// character after it, then the number: whole megabytes times 10 divided by
// 1024 (integer division) as tenths of a gigabyte with "GB" from 1024 MB on,
// the whole megabytes with "MB" below, each as "%8.1f". Any other "%" is
// shown as it is written.
std::string FormatFreeSpace(const std::string& text, char driveLetter, double megabytes);
// The needed-space text: as the free one, with "%8.1f GB" from 1024 MB on and
// "%8.0f MB" below.
std::string FormatNeededSpace(const std::string& text, char driveLetter, int megabytes);
