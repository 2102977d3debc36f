// commonlib_probe.exe LIBRARY FOLDER: loads the Common Library from LIBRARY as
// the button manager does and prints the product key path it gives for
// FOLDER, and the product's "Product Name" read through the returned key;
// "none" when it gives no key.
#include <windows.h>

#include <cstdio>

#include "family/common_service.h"

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    HMODULE module = LoadLibraryA(argv[1]);
    auto entry = module ? reinterpret_cast<CommonServiceFn>(reinterpret_cast<void*>(GetProcAddress(module, "CommonService"))) : nullptr;
    void** table = entry ? entry() : nullptr;
    if (!table) {
        std::printf("cannot load %s\n", argv[1]);
        return 1;
    }
    const uint16_t version[4] = {0, 9, 1, 0};
    if (reinterpret_cast<CommonVersionCheckFn>(table[common_slot::kVersionCheck])(version) != 0)
        return 1;
    char path[261] = {};
    HKEY key = reinterpret_cast<CommonProductKeyFn>(table[common_slot::kProductKey])(0, argv[2], path);
    if (!key) {
        std::printf("none\n");
    } else {
        char name[260] = {};
        DWORD size = sizeof name - 1;
        RegQueryValueExA(key, "PRODUCT NAME", nullptr, nullptr, reinterpret_cast<BYTE*>(name), &size);
        std::printf("%s\n%s\n", path, name);
        RegCloseKey(key);
    }
    reinterpret_cast<CommonTerminateFn>(table[common_slot::kTerminate])();
    FreeLibrary(module);
    return 0;
}
