// Building and tearing down the world of a level.
#include "game/world/Diver.h"
#include "game/world/Fish.h"
#include "game/world/Scenery.h"
#include "game/Unit_pr.h"

void TForm1::BuildLevel() {
    BuildWorld(0, 0);
    const TLevelImage& image = LevelData.LevelImage;
    Player = MakeSprite<TPlayer>(&ZorvaSprite1, *this, image.StartX(), image.StartY());
    const int fishCount = LevelData.FishTable.FishCount();
    for (int i = 0; i < fishCount && i < kFishRecordCount; ++i) {
        MakeSprite<TFish>(&ZorvaSprite1, *this, LevelData.FishTable.Fish(i));
    }
    MakeSprite<TPanel>(&ZorvaSprite1, *this, 0.0f, 525.0f);
}

void TForm1::StopDiver() {
    if (Player == nullptr) return;
    Player->Animating = false;
    Player->SetPatternIndex(0);
}

void TForm1::TearDownWorld() {
    // Everything but the pointer goes: the world, the diver and its heart.
    for (int i = 0; i < ZorvaSprite1.Count(); ++i) {
        TSprite* s = ZorvaSprite1.Items(i);
        if (s->Name != "cursor") s->Kill();
    }
    Player = nullptr;
    ZorvaSprite1.DeadFree();
}
