#include "install/controls/button_sound.h"

#include <windows.h>

#include <mmsystem.h>

#include <cstdlib>
#include <system_error>
#include <thread>

#include "install/core/ini_table.h"

void PlayButtonSound(IniTable& apTable, const std::string& path) {
    if (atoi(apTable.Value("SYSTEM", "SOUND").c_str()) != 1)
        return;
    // The thread owns its copy of the path; the user-interface thread never waits for it.
    try {
        std::thread([path] {
            PlaySoundA(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NOWAIT | SND_NODEFAULT);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the sound is left out.
    }
}
