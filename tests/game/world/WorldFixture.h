#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/world/Diver.h"
#include "support/GameHarness.h"

// The headless game with the world's pictures loaded, so sprites get their
// real frame sizes. Sprites are built and moved by hand, one DoMove per tick.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(TIDEWICK_RUN_DIR) / "Data" / "data2.zil"))
            GTEST_SKIP() << "game data not built";
        h.Start();
        Form().GameImageList.ImageList.LoadFromFile("Data/data2.zil");
        Form().GameImageList.DeviceRestored();  // textures, and with them the picture sizes
        ASSERT_NE(Form().GamePicture("vodolaz_str"), nullptr) << "the world's pictures are not built";
    }

    TForm1& Form() { return h.Form(); }
    TZorvaSprite* Engine() { return &h.Form().ZorvaSprite1; }

    // A diver centred on (400, 200): top-left (350, 155).
    TPlayer* MakeDiver(int startX = 400, int startY = 200) {
        return MakeSprite<TPlayer>(Engine(), Form(), startX, startY);
    }

    template <class T>
    std::vector<T*> SpritesOf() {
        std::vector<T*> found;
        for (int i = 0; i < Engine()->Count(); ++i)
            if (auto* s = dynamic_cast<T*>(Engine()->Items(i)); s != nullptr && !s->Killed) found.push_back(s);
        return found;
    }

    GameHarness h;
};
