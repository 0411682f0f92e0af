/*
 * Sprites for a level's scenery: a background picture repeated across the 800 x 600 screen, ground
 * and brick tiles, coral and grass decorations, and the status panel. Each sprite gets its picture
 * from the world by name. On each move, ground and brick tiles push World.Player out of their box,
 * but only while the world is not dying and a player exists. Grass sways and releases bubbles on
 * its own counters. TBackgroundAbstract does the tiling for its subclasses: they set it up through
 * InitBackground, and each move calls UpdateBackground.
 */
#include "game/world/Scenery.h"

#include <cmath>

#include "game/world/Bubbles.h"
#include "game/world/Diver.h"
#include "game/world/TilePushOut.h"
#include "game/world/World.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

constexpr const char* kPaintPictures[] = {"koral1", "koral2", "grass1", "grass2", "grass3"};

// Gives the tile's position and size as a TTileBox in doubles, the form the push-out helpers take.
TTileBox BoxOf(const TSprite& tile) { return TTileBox{tile.X, tile.Y, double(tile.Width), double(tile.Height)}; }

}  // namespace

TBackgroundAbstract::TBackgroundAbstract(TZorvaSprite* engine, TWorld& world) : TSprite(engine), World(world) {}

void TBackgroundAbstract::InitBackground(const std::string& pictureName, int z, float x, float y, int alpha,
                                         bool centred) {
    SetImage(World.Picture(pictureName));
    if (Image != nullptr) {
        SetWidth(Image->GetPictureWidth());
        SetHeight(Image->GetPictureHeight());
    }
    // A centred picture ignores the x and y passed in. For a picture 300 wide, x = 400 - 150 =
    // 250.
    if (centred) {
        x = static_cast<float>(kScreenWidth / 2 - Width / 2);
        y = static_cast<float>(kScreenHeight / 2 - Height / 2);
    }
    SetX(x);
    SetY(y);
    SetZ(z);
    SetPatternIndex(0);
    SetAlpha(alpha);
    RotationCenterX = 0.5f;
    RotationCenterY = 0.5f;
    Angle = 0;
    // An empty picture has nothing to repeat.
    TilesX = Width > 0 ? kScreenWidth / Width + 1 : 0;
    TilesY = Height > 0 ? kScreenHeight / Height + 1 : 0;
}

void TBackgroundAbstract::DoMove(float) { UpdateBackground(); }

void TBackgroundAbstract::DoDraw() {
    if (Image == nullptr || Width <= 0 || Height <= 0) return;
    // Keep the first copy covering the left and top edges.
    if (X > 0) SetX(X - Width);
    else if (X < -Width) SetX(X + Width);
    if (Y > 0) SetY(Y - Height);
    else if (Y < -Height) SetY(Y + Height);
    constexpr TARGB kUntinted = 0xFFFFFFFF;
    for (int c = 0; c <= TilesX; ++c) {
        for (int r = 0; r <= TilesY; ++r) {
            const int x = static_cast<int>(std::lround(c * Width + X));
            const int y = static_cast<int>(std::lround(r * Height + Y));
            Image->DrawEx(x, y, 0, 0, 0, 1, 1, kUntinted, kUntinted, kUntinted, kUntinted, false, false, PatternIndex,
                          0);
        }
    }
}

TBackground::TBackground(TZorvaSprite* engine, TWorld& world) : TBackgroundAbstract(engine, world) {
    InitBackground("background", 0, 0, 0, 255, false);
    CanCollide = false;
    PixelCheck = false;
    SetRed(255);
    SetGreen(255);
    SetBlue(255);
    ScaleX = 1;
    ScaleY = 1;
    SetAdditive(false);
}

TMGround::TMGround(TZorvaSprite* engine, TWorld& world, float x, float y, int kind) : TSprite(engine), World(world) {
    SetImage(world.Picture("ground"));
    SetName("block");
    SetX(x);
    SetY(y);
    // Kinds count from 1 here, so kind 1 uses pattern 0; bricks use the kind as the pattern
    // directly.
    SetPatternIndex(kind - 1);
    SetZ(100);
}

void TMGround::DoMove(float) {
    if (World.Dying || World.Player == nullptr) return;
    PushOutOfGround(*World.Player, BoxOf(*this));
}

TMBlock::TMBlock(TZorvaSprite* engine, TWorld& world, float x, float y, int kind) : TSprite(engine), World(world) {
    SetImage(world.Picture("kirpichi"));
    SetName("block");
    SetX(x);
    SetY(y);
    SetPatternIndex(kind);
    SetZ(100);
}

void TMBlock::DoMove(float) {
    if (World.Dying || World.Player == nullptr) return;
    PushOutOfBrick(*World.Player, BoxOf(*this));
}

TMPaint::TMPaint(TZorvaSprite* engine, TWorld& world, float x, float y, int kind)
    : TSprite(engine), Kind(kind), World(world) {
    // A kind outside the picture list falls back to the first picture rather than indexing past
    // the array.
    const bool known = kind >= 0 && kind < static_cast<int>(std::size(kPaintPictures));
    SetImage(world.Picture(known ? kPaintPictures[kind] : kPaintPictures[0]));
    SetName("paint");
    SetX(x);
    SetY(y);
    SetPatternIndex(0);
    SetZ(70);
    SetAlpha(kind <= 1 ? 110 : 250);  // corals stay pale behind the grass
    Wait = world.Random(200);
    Counter = 1;
    Swaying = false;
    // Only grass gets bubble sprites and bubble counters; other paint does nothing when it moves.
    if (!IsGrass()) return;
    for (TTreeBallon*& bubble : Bubbles) bubble = MakeSprite<TTreeBallon>(engine, world);
    BubblePeriod = 200;
    BubbleCounter = 1;
    BubblesOn = true;
}

void TMPaint::DoMove(float) {
    if (!IsGrass()) return;
    Sway();
    MakeBubbles();
}

// While still, Counter climbs until it passes Wait. Swaying then steps the pattern 0, 1, 2 on
// every 20th count; at 2 it returns to pattern 0, draws a new Wait of Random(200) + 10 and
// restarts Counter at 0.
void TMPaint::Sway() {
    if (Swaying) {
        if (Counter % 20 == 0) {
            if (PatternIndex == 2) {
                Wait = World.Random(200) + 10;
                Swaying = false;
                Counter = 0;
                SetPatternIndex(0);
            } else {
                SetPatternIndex(PatternIndex + 1);
            }
        }
    } else if (Wait < Counter) {
        Swaying = true;
    }
    ++Counter;
}

void TMPaint::MakeBubbles() {
    // Bubbles are placed only on ticks where World.Random(1000) is below 20. The on/off switch is
    // also checked only on those ticks, once BubbleCounter has reached 200, so each phase lasts at
    // least 200 ticks.
    if (World.Random(1000) < 20) {
        if (BubblesOn) {
            for (TTreeBallon* bubble : Bubbles) {
                // A zero width is passed as 1 so Random never gets a zero range.
                bubble->SetX(X + static_cast<float>(World.Random(Width > 0 ? Width : 1)));
                bubble->SetY(Y + 20 + static_cast<float>(World.Random(40)));
                bubble->ScaleX = 1;
                bubble->ScaleY = 1;
                bubble->SetAlpha(120);
            }
        }
        if (BubbleCounter >= BubblePeriod) {
            BubblesOn = !BubblesOn;
            BubbleCounter = 0;
        }
    }
    ++BubbleCounter;
}

TPanel::TPanel(TZorvaSprite* engine, TWorld& world, float x, float y) : TSprite(engine) {
    SetImage(world.Picture("panel"));
    SetName("panel");
    SetX(x);
    SetY(y);
    SetPatternIndex(0);
    // Z 500 draws the panel above ground and bricks (100) and paint (70).
    SetZ(500);
    Visible = true;
}
