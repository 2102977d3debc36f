// The program's entry point; it lives with the executable, since the linker
// looks for it only among the program's own objects.
#include <windows.h>

#include "framework/library_search.h"
#include "quillet/shell/quillet_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    // Before any library is loaded: none comes from the current folder.
    RemoveCurrentFolderFromLibrarySearch();
    return QuilletApp().Main(instance, commandLine);
}
