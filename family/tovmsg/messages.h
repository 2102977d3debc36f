// The English texts of the numbered messages.
#pragma once

namespace tovmsg {
// The text of a message number, or null.
const char* MessageText(int number);
} // namespace tovmsg
