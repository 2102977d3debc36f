// The program's entry point; it lives with the executable, since the linker
// looks for it only among the program's own objects.
#include <windows.h>

#include "quillet/shell/quillet_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    return QuilletApp().Main(instance, commandLine);
}
