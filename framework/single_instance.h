// One running copy per name, and the translated resource library beside the
// program.
#pragma once
#include <windows.h>

#include "framework/handles.h"
#include "framework/string.h"

// Holds a named mutex for the life of the process. Creating and checking
// ERROR_ALREADY_EXISTS in one call leaves no gap between "is one running?"
// and "now I am the one", so two copies started together cannot both win.
class InstanceLock {
public:
    // True when this process now holds the name; false when another process
    // held it already (or the mutex could not be made).
    bool Claim(const char* name);
    bool Held() const { return static_cast<bool>(m_mutex); }
    // Whether the last Claim failed because the name was taken, as opposed to
    // the mutex not being made at all (a name longer than the system allows):
    // only the first means another copy runs.
    bool HeldElsewhere() const { return m_heldElsewhere; }
    void Release() { m_mutex.reset(); }

private:
    UniqueHandle m_mutex;
    bool m_heldElsewhere = false;
};

// Loads `fileName` from `programFolder` as the application's resource module
// when it is there; the program's own resources serve otherwise.
UniqueModule UseResourceLibrary(const CString& programFolder, const char* fileName);
