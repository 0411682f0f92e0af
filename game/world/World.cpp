#include "game/world/World.h"

#include "engine/ZorvaSprite.h"
#include "game/world/Diver.h"
#include "game/world/Fish.h"
#include "game/world/Scenery.h"

TWorld::TWorld(IWorldServices& services, TZorvaSprite& sprites, TKeyTable& keysDown, TKeyTable& keysReleased)
    : Services(services), Sprites(sprites), KeysDown(keysDown), KeysReleased(keysReleased) {}

void TWorld::ResetGame() {
    Level = 1;
    Score = 0;
    Lives = 3;
}

void TWorld::ChooseLevel(int level) { Level = level; }

void TWorld::StartGame() {
    Lives = 3;
    Score = 0;
    stepCredit_ = 0;  // a slow game steps the same from its first tick, played or replayed
}

void TWorld::NextLevel() { ++Level; }

std::string TWorld::LoadLevel() { return ::LoadLevel(LevelFileName(Level), LevelData); }

void TWorld::BuildLevel() {
    BuildWorld(0, 0);
    const TLevelImage& image = LevelData.LevelImage;
    Player = MakeSprite<TPlayer>(&Sprites, *this, image.StartX(), image.StartY());
    const int fishCount = LevelData.FishTable.FishCount();
    for (int i = 0; i < fishCount && i < kFishRecordCount; ++i) {
        MakeSprite<TFish>(&Sprites, *this, LevelData.FishTable.Fish(i));
    }
    MakeSprite<TPanel>(&Sprites, *this, 0.0f, 525.0f);
    Blinking = Dying = LevelFinished = GameOver = false;
}

bool TWorld::TakeStep() {
    stepCredit_ += SpeedPercent >= 100 ? 100 : SpeedPercent;
    if (stepCredit_ < 100) return false;
    stepCredit_ -= 100;
    return true;
}

void TWorld::FinishLevel() {
    LevelFinished = true;
    if (Player == nullptr) return;
    Player->Animating = false;
    Player->SetPatternIndex(0);
}

void TWorld::TearDown() {
    // Everything but the pointer goes: the world, the diver and its heart.
    for (int i = 0; i < Sprites.Count(); ++i) {
        TSprite* s = Sprites.Items(i);
        if (s->Name != "cursor") s->Kill();
    }
    Player = nullptr;
    Sprites.DeadFree();
}

void TWorld::ShowDiverStandingStill() {
    // A diver caught in the hidden half of its blink would be missing from the still picture.
    diverHiddenByBlink_ = Player != nullptr && !Player->Visible;
    if (diverHiddenByBlink_) Player->Visible = true;
}

void TWorld::RestoreDiverBlink() {
    if (diverHiddenByBlink_ && Player != nullptr) Player->Visible = false;
    diverHiddenByBlink_ = false;
}
