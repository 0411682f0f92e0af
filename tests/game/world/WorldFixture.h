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
