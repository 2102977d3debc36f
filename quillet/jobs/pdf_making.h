// Temporary page files waiting to be joined into a PDF.
#pragma once

// A unique name in the temporary folder ending in "bmp", whose prefix counts
// the pages of the process in lower-case hexadecimal ("001", "002", ...).
bool MakeTempPageName(char* buffer);
