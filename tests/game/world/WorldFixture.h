#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "game/world/Diver.h"
#include "support/TestWorld.h"

// A world on its own, with fake services whose pictures have the frame sizes
// of the real ones. Sprites are built and moved by hand, one DoMove per tick,
// or a whole level ticks as play runs it.
class WorldTest : public ::testing::Test {
protected:
    TWorld& World() { return w.World; }
    TZorvaSprite* Engine() { return &w.Sprites; }
    FakeWorldServices& Services() { return w.Services; }

    // A diver centred on (400, 200): top-left (350, 155).
    TPlayer* MakeDiver(int startX = 400, int startY = 200) {
        return MakeSprite<TPlayer>(Engine(), World(), startX, startY);
    }

    template <class T>
    std::vector<T*> SpritesOf() {
        return w.SpritesOf<T>();
    }

    TestWorld w;
};

// An empty level of `cols` x `rows` cells of 40 x 35 pixels, the diver's start
// (its centre) at (startX, startY).
inline TLevelData EmptyLevel(int cols, int rows, int startX, int startY) {
    TLevelData level;
    TLevelImage& image = level.LevelImage;
    image.SetWord(kMaxColOffset, cols - 1);
    image.SetWord(kMaxRowOffset, rows - 1);
    image.SetWord(kStartXOffset, startX);
    image.SetWord(kStartYOffset, startY);
    image.SetWord(kCellWidthOffset, 40);
    image.SetWord(kCellHeightOffset, 35);
    return level;
}

// A fish of `kind` that stays centred on (x, y).
inline TFishRecord StillFish(int kind, int x, int y) {
    TFishRecord fish;
    fish.Kind = kind;
    fish.StartX = x;
    fish.StartY = y;
    return fish;
}

inline void AddFish(TLevelData& level, const TFishRecord& fish) {
    const int index = level.FishTable.FishCount();
    level.FishTable.SetFish(index, fish);
    level.FishTable.SetFishCount(index + 1);
}
