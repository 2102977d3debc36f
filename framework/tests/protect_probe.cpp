// Prints the protected form of its argument, as the configuration export
// writes it, so that a test can put a protected password into a job file.
#include <cstdio>

#include "framework/protected_text.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    CString stored;
    if (!ProtectText(argv[1], stored) || stored.IsEmpty())
        return 1;
    printf("%s\n", stored.c_str());
    return 0;
}
