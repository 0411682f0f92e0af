#pragma once

namespace platform {

// Headless mode: no real window, no sound card, message boxes recorded instead
// of shown. On when TIDEWICK_HEADLESS=1 is in the environment or set by a test.
bool IsHeadless();
void SetHeadless(bool headless);

} // namespace platform
