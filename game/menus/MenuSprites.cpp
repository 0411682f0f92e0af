/*
 * Builds the menus' sprites: picture sprites taken from either image list, and the game's own
 * pointer. Both public picture classes end in one protected constructor; they differ only in
 * whether the form's MenuPicture or GamePicture lookup supplies the picture. TCursor reads the
 * form's pointer position on every move, steps its eight-frame animation and spawns TCursorBallon
 * trail sprites into the same engine. It skips drawing while the form's PointerHiddenByPad flag is
 * set.
 */
#include "game/menus/MenuSprites.h"

#include <cmath>

#include "game/menus/MenuDecorations.h"
#include "game/Unit_pr.h"

TMenuScreen::TMenuScreen(TZorvaSprite* engine, TForm1& form, double x, double y, int z, const std::string& imageName,
                         const std::string& name, int alpha, bool visible)
    : TMenuScreen(engine, form.MenuPicture(imageName), x, y, z, name, alpha, visible) {}

TMenuScreen::TMenuScreen(TZorvaSprite* engine, TSpritePicture* picture, double x, double y, int z,
                         const std::string& name, int alpha, bool visible)
    : TSprite(engine) {
    SetX(static_cast<float>(x));
    SetY(static_cast<float>(y));
    SetZ(z);
    if (picture != nullptr) {
        SetWidth(picture->GetPictureWidth());
        SetHeight(picture->GetPictureHeight());
    }
    SetImage(picture);
    SetAlpha(alpha);
    Visible = visible;
    SetName(name);
}

TGameMenuScreen::TGameMenuScreen(TZorvaSprite* engine, TForm1& form, double x, double y, int z,
                                 const std::string& imageName, const std::string& name, int alpha, bool visible)
    : TMenuScreen(engine, form.GamePicture(imageName), x, y, z, name, alpha, visible) {}

TCursor::TCursor(TZorvaSprite* engine, TForm1& form) : TSprite(engine), Form(form) {
    TSpritePicture* picture = Form.MenuPicture("mousecursor");
    SetImage(picture);
    SetName("cursor");
    SetPatternIndex(0);
    CanCollide = true;
    PixelCheck = true;
    const TPoint pointer = Form.PointerPosition();
    SetX(static_cast<float>(pointer.X));
    SetY(static_cast<float>(pointer.Y));
    SetZ(9000);
    if (picture != nullptr) {
        SetWidth(picture->GetTileWidth());
        SetHeight(picture->GetTileHeight());
    }
    AnimTicks = 1;
    TrailTicks = 0;
}

void TCursor::FollowPointer() {
    // The tip of the drawn pointer sits 12 pixels below the picture's top. The
    // position is already in back-buffer pixels, inside the window's client
    // area, so a window needs no allowance for its frame or title bar.
    const TPoint pointer = Form.PointerPosition();
    X = static_cast<float>(pointer.X);
    Y = static_cast<float>(pointer.Y - 12.0);
}

void TCursor::DoDraw() {
    if (!Form.PointerHiddenByPad) TSprite::DoDraw();
}

void TCursor::DoMove(float) {
    PrevX = X;
    PrevY = Y;
    FollowPointer();
    if (AnimTicks % 10 == 0) {
        SetPatternIndex(PatternIndex >= 7 ? 0 : PatternIndex + 1);
        AnimTicks = 1;
    }
    if (Visible && !Form.PointerHiddenByPad && TrailTicks % 5 == 0) {
        const int r1 = Form.Random(10);
        const int r2 = Form.Random(10);
        MakeSprite<TCursorBallon>(Engine, Form, static_cast<float>(std::lround(r1 + Width + X - 20.0)),
                                  static_cast<float>(std::lround(r2 + Height + Y - 20.0)), 100);
        TrailTicks = 1;
    }
    ++AnimTicks;
    ++TrailTicks;
}
