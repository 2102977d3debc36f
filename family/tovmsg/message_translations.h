// The translated message tables. A table holds the numbers translated so far;
// every other number shows its English text.
#pragma once
#include <cstddef>

#include "family/tovmsg/messages.h"

namespace tovmsg {
extern const Message kGermanMessages[];
extern const size_t kGermanMessageCount;
extern const Message kFrenchMessages[];
extern const size_t kFrenchMessageCount;
} // namespace tovmsg
