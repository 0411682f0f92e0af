#pragma once
#include <array>
#include <string>

#include "game/world/LevelFile.h"
#include "game/world/WorldServices.h"

class TPlayer;
class TSpritePicture;
class TZorvaSprite;

// Keys by virtual-key code: held, or released since someone took them.
using TKeyTable = std::array<bool, 256>;

// The play of a game: the score, lives and level, the loaded level, the flags
// of the diver's life, and the building and tearing down of a level's sprites.
// Only the world and its sprites write the play state; the shell's play states
// read it and call the operations below. The sprites live in the main window's
// sprite engine (the menus use it too), and the key tables are the window's.
class TWorld {
public:
    TWorld(IWorldServices& services, TZorvaSprite& sprites, TKeyTable& keysDown, TKeyTable& keysReleased);
    TWorld(const TWorld&) = delete;
    TWorld& operator=(const TWorld&) = delete;

    // A game from the shell's side.
    // Entering the main menu: level 1, no score, three lives.
    void ResetGame();
    // The first level of the game about to start.
    void ChooseLevel(int level);
    // A new game's lives and score.
    void StartGame();
    void NextLevel();

    // Reads Data/data<Level>.vdata into LevelData; the error text, or empty.
    [[nodiscard]] std::string LoadLevel();
    // Lays out the loaded level with the grid's top-left at (x0, y0): backdrop,
    // solid tiles and prizes, decorations, treasure; counts the treasure.
    void BuildWorld(int x0, int y0);
    // The whole level: the world, the diver at its start, the fish and the
    // panel; the diver's flags start clear.
    void BuildLevel();
    // Kills every sprite but the pointer and frees them.
    void TearDown();

    bool AllTreasureTaken() const { return TreasureTaken == TreasureTotal; }
    // Every treasure is taken: the diver stops steering and shows its first frame.
    void FinishLevel();
    // No more lives, or the last level done again: the game ends.
    void EndGame() { GameOver = true; }
    // While the world stands still under an overlay the diver shows, blinking or not.
    void ShowDiverStandingStill();
    void RestoreDiverBlink();

    // For the world's sprites.
    TSpritePicture* Picture(const std::string& name) { return Services.GamePicture(name); }
    void PlaySoundEffect(const std::string& name) { Services.PlaySoundEffect(name); }
    int Random(int n) { return Services.Random(n); }

    IWorldServices& Services;
    TZorvaSprite& Sprites;
    // The keys as the world sees them: the diver steers by KeysDown and takes
    // the gas key from KeysReleased.
    TKeyTable& KeysDown;
    TKeyTable& KeysReleased;

    // The play state.
    int Score = 0;
    int Lives = 3;
    int Level = 1;
    TLevelData LevelData;  // the level image and fish table, kept for the whole run
    int TreasureTotal = 0;
    int TreasureTaken = 0;
    bool Dying = false;
    bool LevelFinished = false;
    bool GameOver = false;
    bool Blinking = false;
    // The game's speed in percent: below 100 the world moves on only that share
    // of the ticks (the frames are drawn on every one), evenly spread.
    int SpeedPercent = 100;
    // Whether the world moves on this tick.
    bool TakeStep();
    // A bitten diver stays in sight, steadily tinted, instead of blinking.
    bool FewerFlashes = false;
    TPlayer* Player = nullptr;  // the diver while a level is built (owned by the sprite engine)

private:
    // The diver was in the hidden half of its blink when the world stood still.
    bool diverHiddenByBlink_ = false;
    int stepCredit_ = 0;
};
