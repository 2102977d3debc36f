#include "framework/single_instance.h"

#include "framework/app.h"

bool InstanceLock::Claim(const char* name) {
    m_mutex.reset(CreateMutexA(nullptr, FALSE, name));
    if (m_mutex && GetLastError() == ERROR_ALREADY_EXISTS)
        m_mutex.reset();
    return static_cast<bool>(m_mutex);
}

UniqueModule UseResourceLibrary(const CString& programFolder, const char* fileName) {
    UniqueModule library(LoadLibraryA(programFolder + fileName));
    if (library && CApp::Get())
        CApp::Get()->SetResourceModule(library.get());
    return library;
}
