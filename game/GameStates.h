#pragma once
#include <cstdint>

// Screen states; the numbers index the enter, leave and tick tables.
enum TGameStateId : uint8_t {
    gsExitGameMenu = 0,
    gsLogo = 1,
    gsMainMenu = 2,
    gsHelp = 3,
    gsOptions = 4,
    gsHiScores = 5,
    gsClearHiScores = 6,
    gsQuitConfirm = 7,
    gsPlaying = 9,
    gsGameOver = 10,
    gsLevelIntro = 11,
    gsLevelComplete = 12,
    gsPause = 14,
    gsEnterName = 16,
    gsChangePlayer = 17,
    gsAddPlayer = 18,
    gsDeletePlayer = 19,
    gsLevelSelect = 20,
    gsGameFinished = 21,
    gsExitScreen = 22,
    // The player's controls, reached from the options.
    gsControls = 23,
    // Game speed, volumes and flashes, reached from the options.
    gsComfort = 24,
};
