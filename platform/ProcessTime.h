#pragma once

namespace platform {

// Milliseconds since this process was started (by the system's account, to
// the system clock's tick of usually 10 ms); 0 when it cannot be told.
double MillisecondsSinceProcessStart();

}  // namespace platform
