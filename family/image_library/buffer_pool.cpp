#include "family/image_library/buffer_pool.h"

#include <mutex>

namespace buffer_pool {
namespace {

constexpr size_t kKept = 2;

struct Spares {
    std::mutex lock;
    codecs::Bytes* kept[kKept] = {};
    ~Spares() {
        for (codecs::Bytes* bytes : kept)
            delete bytes;
    }
};

Spares& TheSpares() {
    static Spares spares;
    return spares;
}

} // namespace

Lease::Lease() : m_bytes(nullptr) {
    Spares& spares = TheSpares();
    {
        std::lock_guard<std::mutex> hold(spares.lock);
        for (codecs::Bytes*& bytes : spares.kept) {
            if (bytes) {
                m_bytes = bytes;
                bytes = nullptr;
                break;
            }
        }
    }
    if (!m_bytes)
        m_bytes = new codecs::Bytes;
}

Lease::~Lease() {
    Spares& spares = TheSpares();
    std::lock_guard<std::mutex> hold(spares.lock);
    for (codecs::Bytes*& bytes : spares.kept) {
        if (!bytes) {
            bytes = m_bytes;
            return;
        }
    }
    delete m_bytes;
}

} // namespace buffer_pool
