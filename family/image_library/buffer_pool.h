// Byte buffers lent out and taken back, so that page after page works in
// memory that was used before: under Wine, first touching freshly allocated
// memory costs several times what reading a page file into it does.
#pragma once
#include "family/image_library/codecs.h"

namespace buffer_pool {

// A buffer on loan; its size is whatever the last borrower left. Taken back
// (at most two are kept) when the lease ends.
class Lease {
public:
    Lease();
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    codecs::Bytes& Bytes() { return *m_bytes; }

private:
    codecs::Bytes* m_bytes;
};

} // namespace buffer_pool
