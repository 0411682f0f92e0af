/*
 * Returns the version string the build defines; compiling fails without it.
 */
#include "game/shell/GameVersion.h"

#ifndef TIDEWICK_VERSION
#error "the build defines TIDEWICK_VERSION"
#endif

const char* GameVersion() { return TIDEWICK_VERSION; }
