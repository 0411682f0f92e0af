// The test programs' entry: every test runs headless, with SDL's dummy video
// and audio drivers, whether ctest or a developer starts the program. Tests
// that need a real window or driver set their own and put these back. The
// game speaks English whatever the desktop's language; tests of the languages
// set their own.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("TIDEWICK_HEADLESS", "1", 1);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", "C.UTF-8", 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
