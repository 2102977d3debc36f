// Temporary page files waiting to be joined into a PDF.
#pragma once

// Names in the temporary folder ending in "bmp", whose prefix counts the
// pages of the process in lower-case hexadecimal ("001", "002", ...). One
// object lives as long as the process, so the count goes on from job to job.
class TempPageNames {
public:
    bool Next(char* buffer);

private:
    int m_counter = 0;
};
