#pragma once
// Without cairo's types, for programs that only run the art code.

namespace art {

// Frees cairo's font caches; programs call it before they exit so leak checks stay quiet.
void ReleaseCaches();

}  // namespace art
