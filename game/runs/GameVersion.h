#pragma once

// The game's version ("0.1"): runs carry it, and a score server ranks only
// the runs of the versions it replays.
const char* GameVersion();
