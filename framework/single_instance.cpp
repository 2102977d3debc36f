#include "framework/single_instance.h"

#include "framework/app.h"

bool InstanceLock::Claim(const char* name) {
    m_mutex.reset();
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
    const DWORD error = GetLastError();
    m_mutex.reset(mutex);
    // A mutex of another user that this one may not open answers "access
    // denied": that is still a copy running.
    m_heldElsewhere = m_mutex ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED;
    if (m_heldElsewhere)
        m_mutex.reset();
    return static_cast<bool>(m_mutex);
}

UniqueModule UseResourceLibrary(const CString& programFolder, const char* fileName) {
    UniqueModule library(LoadLibraryA(programFolder + fileName));
    if (library && CApp::Get())
        CApp::Get()->SetResourceModule(library.get());
    return library;
}
