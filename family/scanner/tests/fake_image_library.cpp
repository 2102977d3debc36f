#include "family/scanner/tests/fake_image_library.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace fake_images {
namespace {

// The scan library reads the next sheet on a thread of its own while the
// test releases the page before: both sides count.
std::mutex g_loadedLock;
std::vector<std::string> g_loaded;
std::atomic<int> g_alive{0};

ImageRecord* Create(int width, int height, int bits, int resolution) {
    auto* header = new ImageHeader{sizeof(ImageHeader), width, height, resolution, bits,
                                   ((width * bits + 7) / 8 + 3) & ~3};
    auto* image = new ImageRecord{header, 0, new uint8_t[static_cast<size_t>(header->stride) * height],
                                  kImageSignature};
    ++g_alive;
    return image;
}

ImageRecord* Load(const char* path) {
    {
        std::lock_guard<std::mutex> hold(g_loadedLock);
        g_loaded.push_back(path);
    }
    if (std::string(path).find("broken") != std::string::npos)
        return nullptr;
    return Create(8, 8, 24, 72);
}

void* g_table[image_slot::kTableSize] = {};

} // namespace

void Release(ImageRecord* image) {
    delete[] image->pixels;
    delete image->header;
    delete image;
    --g_alive;
}

void** Table() {
    g_table[image_slot::kCreate] = reinterpret_cast<void*>(&Create);
    g_table[image_slot::kLoad] = reinterpret_cast<void*>(&Load);
    g_table[image_slot::kRelease] = reinterpret_cast<void*>(&Release);
    return g_table;
}

void Reset() {
    std::lock_guard<std::mutex> hold(g_loadedLock);
    g_loaded.clear();
    g_alive = 0;
}

const std::vector<std::string>& LoadedPaths() { return g_loaded; }
int Alive() { return g_alive; }

} // namespace fake_images
