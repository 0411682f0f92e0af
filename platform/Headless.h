#pragma once

namespace platform {

// Headless mode: no real window, no sound card, message boxes recorded instead
// of shown. On when TIDEWICK_HEADLESS=1 is in the environment or set by a test.
bool IsHeadless();
void SetHeadless(bool headless);

// A scripted run: input comes only from a script, message boxes are recorded
// and take their default button, links are not opened. Window or not.
bool IsScriptedRun();
void SetScriptedRun(bool scripted);

}  // namespace platform
