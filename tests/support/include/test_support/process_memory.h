// What this process holds committed for itself (heaps, stacks, private
// allocations), for tests that look for memory left behind by a repeated
// operation. Mapped files and loaded images do not count.
#pragma once
#include <cstddef>

namespace test_support {

size_t CommittedPrivateBytes();

} // namespace test_support
