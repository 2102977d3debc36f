// volatile_key.exe PATH: creates the current user's key PATH as a volatile
// key, below which no lasting key can be made: the start-up tests use it to
// make the first-start copy of the product's settings fail.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: volatile_key PATH\n");
        return 1;
    }
    HKEY key = nullptr;
    LONG status = RegCreateKeyExA(HKEY_CURRENT_USER, argv[1], 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr,
                                  &key, nullptr);
    if (status != ERROR_SUCCESS) {
        fprintf(stderr, "volatile_key: cannot create HKCU\\%s: error %ld\n", argv[1], status);
        return 2;
    }
    RegCloseKey(key);
    return 0;
}
