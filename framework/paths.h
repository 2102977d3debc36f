// Path helpers shared by the programs: ANSI paths in the platform's
// 260-character buffers.
#pragma once
#include <windows.h>

#include "framework/string.h"

// The folder with exactly one backslash at its end (an empty text stays empty).
CString WithFinalBackslash(const CString& folder);
// The folder without backslashes at its end, as a message shows it; a drive's
// root ("C:\\") keeps its own.
CString WithoutFinalBackslash(CString folder);
// The folder part of a path with its final backslash; empty when the path
// names no folder.
CString FolderOf(const char* path);
// A file or folder of that name exists.
bool PathExists(const char* path);
// A file (not a folder) of that name exists.
bool FileExists(const char* path);
// When the file (not a folder) was last written; false when there is none.
// A path past the 260-character limit is read too: another program may have
// written a file under a name that long.
bool LastWritten(const char* path, FILETIME& written);
// The file was written after `since` (a system time): another program wrote
// it after we looked.
bool WrittenSince(const char* path, const FILETIME& since);
// The folder of a loaded module (null: the program) with its final backslash.
CString ModuleFolder(HMODULE module);
// The loaded module that holds the address, as a library's own function: the
// library's handle whichever program loaded it. Null when none holds it.
HMODULE ModuleHolding(const void* address);
// Copies a file over any older one and leaves the copy writable: a file from
// a CD carries the disc's read-only attribute, which would keep it from
// being updated or deleted later. False when the copy fails.
bool CopyFileWritable(const char* from, const char* to);
