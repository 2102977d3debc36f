/*
 * Wraps std::thread construction in a plain function that WriteTiffStrips takes by default.
 */
#include "family/image_library/thread_start.h"

namespace codecs {

std::thread StartThread(std::function<void()> work) { return std::thread(std::move(work)); }

} // namespace codecs
