// The shell's screen states: logo, name entry, main menu, exit screen.
#include "game/Unit_pr.h"

#include "platform/VirtualKeys.h"

namespace {
constexpr int kLogoLastTick = 484;
}

void TForm1::EnterLogo() {
    GameState = gsLogo;
    // The logo keeps KeysReleased as it is.
}

void TForm1::LeaveLogo() {}

void TForm1::TickLogo() {
    const int t = StateTicks;
    ZorvaScreen1.Clear(0, 0, 0, 0);
    ZorvaScreen1.BeginScene();
    ZorvaSprite1.DeadFree();
    ZorvaSprite1.Move(0);
    ZorvaSprite1.Draw();
    ZorvaScreen1.EndScene();
    StateTicks = t + 1;
    if (t == kLogoLastTick) {
        LeaveState(gsLogo);
        EnterState(PlayerCount != 0 ? gsMainMenu : gsEnterName);
    }
}

void TForm1::EnterMainMenu() {
    GameState = gsMainMenu;
    Lives = 3;
    Level = 1;
    ClearKeysReleased();
}

void TForm1::LeaveMainMenu() {}

void TForm1::TickMainMenu() {
    ZorvaScreen1.Clear(0, 0, 0, 0);
    ZorvaScreen1.BeginScene();
    ZorvaSprite1.DeadFree();
    ZorvaSprite1.Move(0);
    ZorvaSprite1.Draw();
    ZorvaScreen1.EndScene();
}

void TForm1::EnterEnterName() {
    GameState = gsEnterName;
    ClearKeysReleased();
}

void TForm1::LeaveEnterName() {}

void TForm1::TickEnterName() {
    ZorvaScreen1.Clear(0, 0, 0, 0);
    ZorvaScreen1.BeginScene();
    ZorvaSprite1.DeadFree();
    ZorvaSprite1.Move(0);
    ZorvaSprite1.Draw();
    ZorvaScreen1.EndScene();
}

void TForm1::EnterExitScreen() {
    GameState = gsExitScreen;
    // With nothing to show, the exit screen closes the window at once.
    App.Terminate();
}

void TForm1::TickExitScreen() {}
