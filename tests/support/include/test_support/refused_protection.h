// A machine whose data protection refuses to protect anything, for as long as
// the object lives: the library paths of its cryptographic providers are taken
// away (and put back when the object goes), so that the platform's protection
// gets no provider, whichever it asks for, as on a machine whose provider
// registration is damaged.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace test_support {

class RefusedProtection {
public:
    RefusedProtection();
    ~RefusedProtection();
    RefusedProtection(const RefusedProtection&) = delete;
    RefusedProtection& operator=(const RefusedProtection&) = delete;

    // Some provider's library path was there and is gone now.
    bool Active() const { return !m_removed.empty(); }

private:
    struct Removed {
        std::string provider; // the provider's key name
        std::string library;  // the library path it had
        DWORD type;           // and that value's type
    };
    std::vector<Removed> m_removed;
};

} // namespace test_support
