// The shell's screen states: logo, name entry, main menu, quit and exit screen.
#include "engine/ZorvaGUIWidgets.h"
#include "game/menus/MenuDecorations.h"
#include "game/menus/MenuSprites.h"
#include "game/menus/TextBoxes.h"
#include "game/menus/TextFit.h"
#include "game/Unit_pr.h"
#include "game/lang/Words.h"
#include "platform/Cp1251.h"
#include "platform/VirtualKeys.h"

namespace {

constexpr int kLogoLastTick = 484;
constexpr int kLogoZ = 20;
constexpr TARGB kGreetingColor = MakeARGB(255, 252, 128, 255);

}  // namespace

// ---------------------------------------------------------------------------
// gsLogo: the studio mark, then the title, each fading in and out.

void TForm1::EnterLogo() {
    GameState = gsLogo;
    MenuScreen = MakeSprite<TMenuScreen>(&ZorvaSprite1, *this, 0.0, 0.0, kLogoZ, "logo_pvb", "logo_pvb", 0, true);
    MenuScreen->SetX(static_cast<float>(400 - MenuScreen->Width / 2));
    MenuScreen->SetY(static_cast<float>(300 - MenuScreen->Height / 2));
    ExtraMove();
    // The logo keeps KeysReleased as it is. A click anywhere skips it: an
    // invisible button as large as the screen takes it.
    LogoSkipClicked = false;
    NewPage();
    TZorvaButton* skip = AddPictureButton(-1, "", 0, 0, [this] { LogoSkipClicked = true; });
    skip->SetWidth(800);
    skip->SetHeight(600);
}

bool TForm1::LogoSkipAsked() {
    // Every key is taken, so that none of them acts again on the next screen.
    const bool escape = TakeKey(platform::VK_ESCAPE);
    const bool space = TakeKey(platform::VK_SPACE);
    const bool enter = TakeKey(platform::VK_RETURN);
    return escape || space || enter || LogoSkipClicked;
}

void TForm1::TickLogo() {
    if (LogoSkipAsked()) {
        LeaveState(gsLogo);
        EnterState(Config.PlayerCount != 0 ? gsMainMenu : gsEnterName);
        return;
    }
    const int t = StateTicks;
    if (MenuScreen != nullptr) {
        if (30 < t && t < 115) MenuScreen->SetAlpha(MenuScreen->Alpha + 3);
        if (190 < t && t < 240) MenuScreen->SetAlpha(MenuScreen->Alpha - 5);
    }
    if (t == 241) {
        KillMenuScreen();
        MenuScreen = MakeSprite<TMenuScreen>(&ZorvaSprite1, *this, 0.0, 0.0, kLogoZ, "logo", "logo", 0, true);
        MenuScreen->SetX(static_cast<float>(400 - MenuScreen->Width / 2));
        MenuScreen->SetY(static_cast<float>(300 - MenuScreen->Height / 2));
    }
    if (MenuScreen != nullptr) {
        if (262 < t && t < 347) MenuScreen->SetAlpha(MenuScreen->Alpha + 3);
        if (422 < t && t < 472) MenuScreen->SetAlpha(MenuScreen->Alpha - 5);
    }
    BeginFrame();
    ZorvaSprite1.DeadFree();
    ZorvaSprite1.Move(0);
    ZorvaSprite1.Draw();
    EndFrame();
    StateTicks = t + 1;
    if (t == kLogoLastTick) {
        LeaveState(gsLogo);
        EnterState(Config.PlayerCount != 0 ? gsMainMenu : gsEnterName);
    }
}

void TForm1::LeaveLogo() {
    // The picture up now: the title, or the studio mark when the logo was skipped early.
    KillMenuScreen();
    ZorvaSprite1.DeadFree();
    DestroyPage();
    CreateMenuLights();
}

// ---------------------------------------------------------------------------
// gsEnterName: the first player types a name.

void TForm1::EnterEnterName() {
    ClearKeysReleased();
    GameState = gsEnterName;
    ZorvaFont1.SetFont("BinnerD", 17, 0);
    ZorvaFont1.Red = ZorvaFont1.Green = ZorvaFont1.Blue = 250;
    BuildEnterNamePage();
    if (NameEdit != nullptr) NameEdit->Click();
    MenuScreen =
        MakeSprite<TMenuScreen>(&ZorvaSprite1, *this, 143.0, 130.0, 20, "scr_entername", "scr_NAMEenter", 255, true);
    ExtraMove();
    StateTicks = 0;
}

void TForm1::TickEnterName() {
    TickNamePage(
        "b_ok", [this] { AcceptFirstPlayerFromPage(); }, -1);
}

void TForm1::TickNamePage(const char* buttonPicture, const std::function<void()>& accept, int escapeTo) {
    if (PadInUse && BoardButtons.empty()) ShowLetterBoard();
    if (NameEdit != nullptr) NameEdit->CaretPos = NameEdit->Length() + 1;
    CaretBlink();
    if (TakeKey(platform::VK_BACK) && NameEdit != nullptr && !NameEdit->Text.empty()) NameEdit->Text.pop_back();
    FitFieldFont();
    if (TakeKey(platform::VK_RETURN)) {
        if (NameEditHasNonBlank()) accept();
        return;
    }
    if (escapeTo >= 0 && EscapeTo(escapeTo)) return;
    // Pointer bubbles die here too (DeadFree), so that a long stay does not pile them up.
    DrawDialogFrame([this, buttonPicture] {
        const bool named = NameEditHasNonBlank();
        if (Buttons[0] != nullptr) Buttons[0]->Enabled = named;
        if (!named && BoardButtons.empty()) DrawPicture(buttonPicture, 2, 343, 390);
        DrawFieldFullHint(textboxes::kNameFieldFull, Tr("12 characters at most"));
        DrawLetterBoard();
    });
}

void TForm1::LeaveEnterName() {
    SaveConfig();
    if (NameEdit != nullptr) NameEdit->Unfocus();
    DestroyPage();
    KillMenuScreen();
    ZorvaSprite1.DeadFree();
}

// ---------------------------------------------------------------------------
// gsMainMenu

void TForm1::EnterMainMenu() {
    ZorvaFont1.SetFont("BinnerD", 20, 0);
    ZorvaFont1.SetColor(kGreetingColor);
    GameState = gsMainMenu;
    ZorvaSprite1.Move(0);
    ClearKeysReleased();
    BuildMainMenuPage();
    World.ResetGame();
    SetMenuLights(true, true);
}

void TForm1::TickMainMenu() {
    if (TakeKey(platform::VK_ESCAPE)) {
        PlaySoundEffect("back");
        LeaveState(gsMainMenu);
        EnterState(gsQuitConfirm);
        return;
    }
    BeginFrame();
    DrawPicture("mainback", 1, 0, 0);
    if (TImageListItem* title = ZorvaImageList1.Find("logo_pvbm")) {
        title->Draw(724 - title->PictureWidth / 2, 48 - title->PictureHeight / 2, 1);
    }
    ZorvaGUI1.Draw();
    ZorvaSprite1.DeadFree();
    ZorvaSprite1.Move(0);
    const TSplitText greeting = SplitAtPlaceholder(Tr("Hello, %s!"));
    WriteInBox(textboxes::kGreeting,
               TCuttableText{greeting.Before, platform::Cp1251ToUtf8(Config.PlayerName), greeting.After},
               kGreetingColor);
    for (TZorvaButton* button : Buttons) {
        if (button == nullptr) continue;
        button->Visible = true;
        button->Enabled = true;
    }
    ZorvaSprite1.Draw();
    EndFrame();
}

void TForm1::LeaveMainMenu() { DestroyPage(); }

// ---------------------------------------------------------------------------
// gsQuitConfirm: "Do you really want to leave?"

void TForm1::EnterQuitConfirm() {
    ClearKeysReleased();
    GameState = gsQuitConfirm;
    BuildQuitPage();
    MenuScreen =
        MakeSprite<TMenuScreen>(&ZorvaSprite1, *this, 143.0, 130.0, 20, "scr_ExitTheGame", "exitthegame", 255, true);
    ExtraMove();
    SetMenuLights(false, true);
}

void TForm1::TickQuitConfirm() {
    if (TakeKey(platform::VK_ESCAPE)) {
        PlaySoundEffect("back");
        LeaveState(gsQuitConfirm);
        EnterState(gsMainMenu);
        return;
    }
    DrawDialogFrame();
}

void TForm1::LeaveQuitConfirm() {
    DestroyPage();
    KillMenuScreen();
    ZorvaSprite1.DeadFree();
}

// ---------------------------------------------------------------------------
// gsExitScreen

void TForm1::EnterExitScreen() {
    GameState = gsExitScreen;
    ZorvaScreen1.ShowMouseCursor = true;
    App.SetSystemPointerVisible(true);
    // Clicks go to the window's own mouse handler from now on.
    ZorvaGUI1.DeviceLost();
    if (ExitScreen != nullptr && ExitScreen->Valid) return;
    // With nothing to show, the exit screen closes the window at once.
    if (ExitScreen != nullptr) ExitScreen->Countdown = 0;
    App.RequestClose();
}

void TForm1::TickExitScreen() {
    if (ExitScreen == nullptr) return;
    if (ExitScreen->Countdown > 0) --ExitScreen->Countdown;
    // Esc and Enter do what the exit button does, once it is ready; before that
    // they are dropped, so that one pressed early does not act later.
    const bool escape = TakeKey(platform::VK_ESCAPE);
    const bool enter = TakeKey(platform::VK_RETURN);
    if (escape || enter) {
        if (const TButton* exit = ExitScreen->ReadyExitButton()) {
            ExitScreen->Activate(*exit);
            return;
        }
    }
    BeginFrame();
    ExitScreen->UpdateHover();
    ExitScreen->Draw();
    // The pointer and its trail of bubbles, which age and are freed as on the menus.
    ZorvaSprite1.DeadFree();
    MovePointerOnly();
    DrawPointerTrail();
    if (MouseCursor != nullptr) MouseCursor->DoDraw();
    EndFrame();
}
