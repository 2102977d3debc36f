// What every stand-in of another maker's application shares: a log beside
// its program ("<name>.log", one line per event, CR LF) and its behaviour,
// told by a file beside it ("<name>.ini", section "Behaviour"):
//   Mode=normal  does what it is asked (the default)
//   Mode=slow    waits "Delay" milliseconds before it answers or reads
//   Mode=fail    refuses: DDE commands are not processed, programs end with
//                exit code 1 without writing their output
//   Mode=silent  never answers: no window, no DDE, no output, no signal; it
//                stays until it is ended
//   Refuse=TEXT  (DDE servers) refuses only the commands that begin with TEXT
//   Output Delay=MS  (Readiris) answers "[OCR]" at once and writes its
//                output that many milliseconds later
//   Answer=send  (HotCard) sends its answer to the listening windows instead
//                of posting it
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace standin {

enum class Mode { kNormal, kSlow, kFail, kSilent };

struct Behaviour {
    Mode mode = Mode::kNormal;
    DWORD delayMs = 0;
    std::string refuse;
    DWORD outputDelayMs = 0;
    std::string answer;
};

// The program's (or this library's) folder with its final backslash, and
// its name without extension.
std::string OwnFolder(HMODULE module = nullptr);
std::string OwnName(HMODULE module = nullptr);

Behaviour ReadBehaviour(HMODULE module = nullptr);
// Appends one line to the log beside the module.
void Log(const std::string& line, HMODULE module = nullptr);
// The file's lines as they are (without CR LF); empty when it cannot be read.
std::vector<std::string> ReadLines(const std::string& path);
// Logs "page: <path> <size>" when the page is there, "missing: <path>" when not.
void LogPage(const std::string& path, HMODULE module = nullptr);
// Writes the text to the file; false when it cannot be written.
bool WriteText(const std::string& path, const std::string& text);
// Waits the slow mode's delay; never returns in the silent mode.
void Behave(const Behaviour& behaviour);
// Takes and dispatches this thread's messages until a quit message.
void RunMessageLoop();

} // namespace standin
