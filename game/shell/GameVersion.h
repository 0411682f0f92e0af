#pragma once

// The game's version as the build names it ("0.1"): shown by --version, on
// the options screen and in the man page; runs carry it, and a score server
// ranks only the runs of the versions it replays.
const char* GameVersion();
