#include "game/world/Scenery.h"

#include <cmath>

#include "game/world/Bubbles.h"
#include "game/world/Diver.h"
#include "game/world/TilePushOut.h"
#include "game/Unit_pr.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

constexpr const char* kPaintPictures[] = {"koral1", "koral2", "grass1", "grass2", "grass3"};

TTileBox BoxOf(const TSprite& tile) { return TTileBox{tile.X, tile.Y, double(tile.Width), double(tile.Height)}; }

} // namespace

TBackgroundAbstract::TBackgroundAbstract(TZorvaSprite* engine, TForm1& form) : TSprite(engine), Form(form) {}

void TBackgroundAbstract::InitBackground(const std::string& pictureName, int z, float x, float y, int alpha,
                                         bool centred) {
    SetImage(Form.GamePicture(pictureName));
    if (Image != nullptr) {
        SetWidth(Image->GetPictureWidth());
        SetHeight(Image->GetPictureHeight());
    }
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

TBackground::TBackground(TZorvaSprite* engine, TForm1& form) : TBackgroundAbstract(engine, form) {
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

TMGround::TMGround(TZorvaSprite* engine, TForm1& form, float x, float y, int kind) : TSprite(engine), Form(form) {
    SetImage(form.GamePicture("ground"));
    SetName("block");
    SetX(x);
    SetY(y);
    SetPatternIndex(kind - 1);
    SetZ(100);
}

void TMGround::DoMove(float) {
    if (Form.Dying || Form.Player == nullptr) return;
    PushOutOfGround(*Form.Player, BoxOf(*this));
}

TMBlock::TMBlock(TZorvaSprite* engine, TForm1& form, float x, float y, int kind) : TSprite(engine), Form(form) {
    SetImage(form.GamePicture("kirpichi"));
    SetName("block");
    SetX(x);
    SetY(y);
    SetPatternIndex(kind);
    SetZ(100);
}

void TMBlock::DoMove(float) {
    if (Form.Dying || Form.Player == nullptr) return;
    PushOutOfBrick(*Form.Player, BoxOf(*this));
}

TMPaint::TMPaint(TZorvaSprite* engine, TForm1& form, float x, float y, int kind)
    : TSprite(engine), Kind(kind), Form(form) {
    const bool known = kind >= 0 && kind < static_cast<int>(std::size(kPaintPictures));
    SetImage(form.GamePicture(known ? kPaintPictures[kind] : kPaintPictures[0]));
    SetName("paint");
    SetX(x);
    SetY(y);
    SetPatternIndex(0);
    SetZ(70);
    SetAlpha(kind <= 1 ? 110 : 250);  // corals stay pale behind the grass
    Wait = form.Random(200);
    Counter = 1;
    Swaying = false;
    if (!IsGrass()) return;
    for (TTreeBallon*& bubble : Bubbles) bubble = MakeSprite<TTreeBallon>(engine, form);
    BubblePeriod = 200;
    BubbleCounter = 1;
    BubblesOn = true;
}

void TMPaint::DoMove(float) {
    if (!IsGrass()) return;
    Sway();
    MakeBubbles();
}

void TMPaint::Sway() {
    if (Swaying) {
        if (Counter % 20 == 0) {
            if (PatternIndex == 2) {
                Wait = Form.Random(200) + 10;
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
    if (Form.Random(1000) < 20) {
        if (BubblesOn) {
            for (TTreeBallon* bubble : Bubbles) {
                bubble->SetX(X + static_cast<float>(Form.Random(Width > 0 ? Width : 1)));
                bubble->SetY(Y + 20 + static_cast<float>(Form.Random(40)));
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

TPanel::TPanel(TZorvaSprite* engine, TForm1& form, float x, float y) : TSprite(engine) {
    SetImage(form.GamePicture("panel"));
    SetName("panel");
    SetX(x);
    SetY(y);
    SetPatternIndex(0);
    SetZ(500);
    Visible = true;
}
