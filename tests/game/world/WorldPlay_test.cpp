#include <gtest/gtest.h>

#include <filesystem>

#include "game/store/ConfigFile.h"
#include "game/world/Diver.h"
#include "game/world/Fish.h"
#include "game/world/Treasure.h"
#include "support/GameHarness.h"

namespace {

// The world as the playing state runs it: level 1 started from the level groups.
class WorldPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(TIDEWICK_RUN_DIR) / "Data" / "data2.zil"))
            GTEST_SKIP() << "game data not built";
        h.StartInMainMenu("Nemo");
        h.StartPlayingLevel(1);  // straight past the level intro
        TForm1& f = h.Form();
        ASSERT_EQ(f.GameState, gsPlaying);
        ASSERT_NE(f.World.Player, nullptr);
    }

    template <class T>
    T* First() {
        for (int i = 0; i < h.Form().ZorvaSprite1.Count(); ++i)
            if (auto* s = dynamic_cast<T*>(h.Form().ZorvaSprite1.Items(i)); s != nullptr && !s->Killed) return s;
        return nullptr;
    }

    // Puts the diver's straight outline round (x, y) before the next tick's contact tests.
    void DiverOnto(float x, float y) {
        TPlayer* diver = h.Form().World.Player;
        diver->SetX(x - 50);
        diver->SetY(y - 62);
        diver->UpdateContactQuad();
    }

    GameHarness h;
};

TEST_F(WorldPlay, DiverSinksAndSwimsInPlay) {
    TPlayer* diver = h.Form().World.Player;
    const float x = diver->X, y = diver->Y;
    h.RunTicks(2);
    EXPECT_FLOAT_EQ(diver->Y, y + 1);  // half a pixel a tick
    h.KeyDown(37);
    h.RunTicks(11);
    h.KeyUp(37);
    h.RunTicks(1);
    EXPECT_LT(diver->X, x - 5);
    EXPECT_TRUE(diver->MirrorX);
    EXPECT_FALSE(diver->Animating);
}

TEST_F(WorldPlay, TreasureUnderTheDiverIsCollectedInOneTick) {
    TMBonus* bonus = First<TMBonus>();
    ASSERT_NE(bonus, nullptr);
    DiverOnto(bonus->X + 20, bonus->Y + 17);
    h.RunTicks(1);
    EXPECT_EQ(h.Form().World.Score, 30);
    EXPECT_EQ(h.Form().World.TreasureTaken, 1);
    EXPECT_EQ(First<TMBonus>() == bonus, false);
    int stars = 0;
    for (int i = 0; i < h.Form().ZorvaSprite1.Count(); ++i)
        stars += h.Form().ZorvaSprite1.Items(i)->Name == "bonusstar" ? 1 : 0;
    EXPECT_EQ(stars, 31);
}

TEST_F(WorldPlay, FishOnTheDiverTakesTheHeartOnce) {
    TFish* fish = First<TFish>();
    ASSERT_NE(fish, nullptr);
    fish->Record.PointCount = 0;  // keep it where it is put
    TPlayer* diver = h.Form().World.Player;
    fish->SetX(diver->X + 40);
    fish->SetY(diver->Y + 50);
    h.RunTicks(1);
    EXPECT_FALSE(diver->HasHeart);
    EXPECT_TRUE(h.Form().World.Blinking);
    EXPECT_EQ(h.Form().World.Lives, 3);
    h.RunTicks(50);  // still on the diver, but blinking protects it
    EXPECT_FALSE(h.Form().World.Dying);
}

// The game folder's sounds without `missing`: the harness links the built
// folder, so the link is replaced by a folder of links to the others.
void RemoveSound(const std::filesystem::path& folder, const std::string& missing) {
    namespace fs = std::filesystem;
    const fs::path sounds = folder / "Sounds";
    fs::remove(sounds);
    fs::create_directory(sounds);
    for (const auto& entry : fs::directory_iterator(fs::path(TIDEWICK_RUN_DIR) / "Sounds"))
        if (entry.path().filename() != missing) fs::create_symlink(entry.path(), sounds / entry.path().filename());
}

std::vector<platform::RecordedMessageBox> BoxesNaming(const std::vector<platform::RecordedMessageBox>& boxes,
                                                      const std::string& file) {
    std::vector<platform::RecordedMessageBox> found;
    for (const auto& box : boxes)
        if (box.text.find(file) != std::string::npos) found.push_back(box);
    return found;
}

TEST_F(WorldPlay, WithoutTheCoinSoundEveryTreasureCountsAndTheLevelCompletes) {
    RemoveSound(h.Folder(), "s3.wav");
    TForm1& f = h.Form();
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < f.ZorvaSprite1.Count(); ++i) {
        if (auto* fish = dynamic_cast<TFish*>(f.ZorvaSprite1.Items(i))) {
            fish->Record.PointCount = 0;  // parked away from the diver
            fish->SetX(-500);
        }
    }
    for (int guard = 0; f.GameState == gsPlaying && guard < 200; ++guard) {
        if (TMBonus* bonus = First<TMBonus>()) DiverOnto(bonus->X + 20, bonus->Y + 17);
        h.RunTicks(1);
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.GameState, gsLevelComplete);
    EXPECT_EQ(f.World.TreasureTaken, f.World.TreasureTotal);
    EXPECT_EQ(f.World.Score, 30 * f.World.TreasureTotal);  // every treasure scored once
    // Reported once, however many coins were taken.
    EXPECT_EQ(BoxesNaming(h.MessageBoxes(), "s3.wav").size(), 1u);
    EXPECT_NE(errors.find("s3.wav"), std::string::npos);
}

TEST_F(WorldPlay, WithoutTheBiteSoundAFishStillBites) {
    RemoveSound(h.Folder(), "s6.wav");
    TFish* fish = First<TFish>();
    ASSERT_NE(fish, nullptr);
    fish->Record.PointCount = 0;
    TPlayer* diver = h.Form().World.Player;
    ::testing::internal::CaptureStderr();
    for (int bite = 0; bite < 2; ++bite) {
        fish->SetX(diver->X + 40);
        fish->SetY(diver->Y + 50);
        h.Form().World.Blinking = false;
        h.RunTicks(1);
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(diver->HasHeart);  // the first bite took the heart
    EXPECT_TRUE(h.Form().World.Dying);  // the second one the life
    EXPECT_EQ(h.Form().World.Lives, 2);
    EXPECT_EQ(BoxesNaming(h.MessageBoxes(), "s6.wav").size(), 1u);
}

}  // namespace
