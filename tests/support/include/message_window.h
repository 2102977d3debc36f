// A message-only window of a class of the test's own, for tests whose code
// under test must handle or send messages while it waits.
#pragma once
#include <windows.h>

namespace test_support {

// Registers `className` with `proc` (once per process) and makes the window
// on the calling thread; null when it cannot be made.
HWND MakeMessageWindow(const char* className, WNDPROC proc);

} // namespace test_support
