// tovmsg_probe.exe NUMBER CAPTION STYLE [TEXT]: shows the TovMsg message box
// as the button manager does (no owner, the application icon) and prints the
// identifier of the button that closed it.
#include <cstdio>
#include <cstdlib>

#include "family/tovmsg/tests/tovmsg_client.h"

int main(int argc, char** argv) {
    if (argc < 4)
        return 2;
    void** table = LoadTovMsg();
    if (!table)
        return 1;
    HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    int result = TovSlot<TovMsgBoxFn>(table, tovmsg_slot::kMessageBox)(
        nullptr, std::atoi(argv[1]), argc > 4 ? argv[4] : nullptr, 0, argv[2],
        static_cast<UINT>(std::strtoul(argv[3], nullptr, 0)), icon);
    std::printf("%d\n", result);
    return 0;
}
