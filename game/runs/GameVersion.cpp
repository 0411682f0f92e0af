/*
 * Returns the version text fixed at build time by TIDEWICK_GAME_VERSION.
 */
#include "game/runs/GameVersion.h"

const char* GameVersion() { return TIDEWICK_GAME_VERSION; }
