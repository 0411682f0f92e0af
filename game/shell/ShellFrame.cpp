// Pieces every shell frame is made of: begin and end, fixed pictures, the
// menu frame, centred text, the menu lights.
#include "game/exit/LinkNote.h"
#include "game/menus/MenuDecorations.h"
#include "game/menus/MenuSprites.h"
#include "game/Unit_pr.h"

// Every frame is drawn between BeginFrame and EndFrame; the screen is cleared to all-zero colour
// before the scene opens.
void TForm1::BeginFrame() {
    ZorvaScreen1.Clear(0, 0, 0, 0);
    ZorvaScreen1.BeginScene();
}

// EndScene closes the scene BeginFrame opened, so both overlays are drawn above everything the
// state drew before calling this.
void TForm1::EndFrame() {
    // A link's note lies over every screen until it has faded.
    if (LinkNote) LinkNote->Draw();
    if (WatchOverlay) WatchOverlay();
    ZorvaScreen1.EndScene();
}

// A name missing from the image list draws nothing.
void TForm1::DrawPicture(const std::string& name, int pattern, int x, int y) {
    if (TImageListItem* item = ZorvaImageList1.Find(name)) item->Draw(x, y, pattern);
}

void TForm1::DrawMenuFrame() {
    DrawPicture("mainback", 0, 0, 0);
    DrawPicture("b_logo", 0, 545, 510);
    if (TImageListItem* title = ZorvaImageList1.Find("logo_pvbm")) {
        // Centred on (724, 48): a title 200 wide and 60 high is drawn at (624, 18).
        title->Draw(724 - title->PictureWidth / 2, 48 - title->PictureHeight / 2, 1);
    }
}

void TForm1::DrawCentredText(const std::string& text, int x, int y) {
    // Centred horizontally only, and y is the top: text 100 wide at x = 400 starts at 350.
    ZorvaFont1.TextOut(x - ZorvaFont1.TextWidth(text) / 2, y, text);
}

void TForm1::DrawPointerTrail() {
    for (int i = 0; i < ZorvaSprite1.Count(); ++i) {
        TSprite* s = ZorvaSprite1.Items(i);
        // Only sprites named cursorballon are drawn; the rest of the list is left to the caller.
        if (s != nullptr && s->Name == "cursorballon") s->DoDraw();
    }
}

// The Enter functions call this right after making a screen sprite, so the list moves once with a
// near-zero step.
void TForm1::ExtraMove() { ZorvaSprite1.Move(0.00001f); }

void TForm1::KillMenuScreen() {
    if (MenuScreen != nullptr) MenuScreen->Kill();
    // Clearing the pointer makes a second call do nothing; callers run DeadFree afterwards.
    MenuScreen = nullptr;
}

// A held key reads true once: its released flag is cleared here. The key is cast to uint8_t, so
// codes wrap into 0..255.
bool TForm1::TakeKey(int key) {
    bool& released = KeysReleased[static_cast<uint8_t>(key)];
    if (!released) return false;
    released = false;
    return true;
}

void TForm1::CreateMenuLights() {
    MenuLights[0] = MakeSprite<TMenuLight>(&ZorvaSprite1, *this, 8.0f, 8.0f, 1);
    MenuLights[1] = MakeSprite<TMenuLight>(&ZorvaSprite1, *this, 140.0f, 130.0f, 0);
}

void TForm1::SetMenuLights(bool active, bool visible) {
    for (TMenuLight* light : MenuLights) {
        // Lights not yet created are skipped.
        if (light == nullptr) continue;
        light->Active = active;
        light->Visible = visible;
    }
}

void TForm1::DrawDialogFrame(const std::function<void()>& overPage) {
    BeginFrame();
    DrawMenuFrame();
    // Dead sprites are freed before the move, and the GUI page is drawn over the sprites, then the
    // caller's drawing.
    ZorvaSprite1.DeadFree();
    ZorvaSprite1.Move(0);
    ZorvaSprite1.Draw();
    ZorvaGUI1.Draw();
    if (overPage) overPage();
    // The pointer once more, above the page.
    if (MouseCursor != nullptr) MouseCursor->DoDraw();
    EndFrame();
}

void TForm1::ClickTo(int from, int to) {
    // Leaving first tears down the old page before the new state builds its own.
    LeaveState(from);
    PlaySoundEffect("check1");
    EnterState(to);
}
