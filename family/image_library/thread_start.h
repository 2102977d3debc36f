// How one page's compression is shared out among threads, and starting those
// threads behind a function so that tests can refuse some of them.
#pragma once
#include <functional>
#include <thread>

namespace codecs {

// Starts work on a thread of its own; throws std::system_error when it cannot.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;
std::thread StartThread(std::function<void()> work);

// A page cut into parts (PNG strips, ranges of TIFF strips) and the threads
// that take them, the calling thread among them.
struct StripPlan {
    int parts = 1;
    int threads = 1;
};

} // namespace codecs
