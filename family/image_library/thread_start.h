// Starting the threads that share one page's compression, behind a function
// so that tests can refuse some of them.
#pragma once
#include <functional>
#include <thread>

namespace codecs {

// Starts work on a thread of its own; throws std::system_error when it cannot.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;
std::thread StartThread(std::function<void()> work);

} // namespace codecs
