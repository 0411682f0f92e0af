// The states of a game: level intro, play, pause, the in-game exit menu,
// level complete, game over and the end of the last level.
#include "engine/ZorvaGUIWidgets.h"
#include "game/menus/MenuDecorations.h"
#include "game/menus/MenuSprites.h"
#include "game/runs/RunKeeper.h"
#include "game/shell/ErrorBoxes.h"
#include "game/Unit_pr.h"
#include "game/lang/Words.h"
#include "platform/VirtualKeys.h"

namespace {

// The level after which finishing leads to the end-of-game panel instead of the next level's
// intro.
constexpr int kLastLevel = 27;
constexpr int kOverlayZ = 2000;
// The intro runs for 400 ticks; the level banner shows only on ticks 131 to 399.
constexpr int kIntroTicks = 400;
// TickLevelComplete leaves the state at tick 300 and moves on at tick 301.
constexpr int kLevelCompleteTicks = 300;
// TickGameOver and TickGameFinished count up to these values, then reveal the buttons and the
// final score.
constexpr int kGameOverTicks = 200;
constexpr int kGameFinishedTicks = 300;
constexpr int kScreenCentreX = 400;
// Patterns of the game-over and score boxes: a game lost, or the last level done.
constexpr int kGameLost = 0, kGameWon = 1;

}  // namespace

// Does nothing when music is off. Each track is skipped on its own if Music finds no track by that
// name, and the old one stops before the new one starts.
void TForm1::SwitchMusic(const std::string& from, const std::string& to) {
    if (!Config.MusicOn) return;
    if (TModListItem* music = Music(from)) music->Stop();
    if (TModListItem* music = Music(to)) music->Play();
}

// Releases left over from the menus are dropped so they do not act in the game. Menu lights are
// killed and their slots nulled, and DeadFree runs before World.StartGame builds anything.
void TForm1::StartNewGame() {
    ClearKeysReleased();
    SwitchMusic("menumusic", "gamemusic");
    for (TMenuLight*& light : MenuLights) {
        if (light != nullptr) light->Kill();
        light = nullptr;
    }
    ZorvaSprite1.DeadFree();
    World.StartGame();
    World.SpeedPercent = Comfort.SpeedPercent;
    World.FewerFlashes = Comfort.FewerFlashes;
    // Game pictures load only once, on the first game. The loading picture is drawn in a frame of
    // its own before the load so that it stays on screen while loading runs.
    if (GameImagesPending) {
        BeginFrame();
        DrawPicture("loading", 1, 0, 0);
        EndFrame();
        LoadGamePictures();
        GameImageList.DeviceRestored();
        GameImagesPending = false;
    }
    if (Runs) Runs->GameStarts();
}

// Level and score are centred on x 163 and 366, and lives start at x 633, all at y 545. A score 40
// pixels wide starts at 366 - 20 = 346.
void TForm1::DrawStatus() {
    const std::string level = std::to_string(World.Level);
    const std::string score = std::to_string(World.Score);
    ZorvaFont1.TextOut(163 - ZorvaFont1.TextWidth(level) / 2, 545, level);
    ZorvaFont1.TextOut(366 - ZorvaFont1.TextWidth(score) / 2, 545, score);
    ZorvaFont1.TextOut(633, 545, std::to_string(World.Lives));
}

// Creates the box at z kOverlayZ with alpha 255 and keeps it in OverlayScreen, where KillOverlay
// and the score panel ticks find it.
TGameMenuScreen* TForm1::ShowOverlay(const std::string& picture, const std::string& name, int x, int y, bool visible) {
    OverlayScreen = MakeSprite<TGameMenuScreen>(&ZorvaSprite1, *this, x, y, kOverlayZ, picture, name, 255, visible);
    return OverlayScreen;
}

// Safe when no overlay exists. DeadFree runs here instead of waiting for the next tick.
void TForm1::KillOverlay() {
    if (OverlayScreen != nullptr) OverlayScreen->Kill();
    OverlayScreen = nullptr;
    ZorvaSprite1.DeadFree();
}

// ---------------------------------------------------------------------------
// gsLevelIntro

void TForm1::EnterLevelIntro() {
    // The fader gets zero for both its start and target colours. IntroTicks restarts at 0 for
    // every level.
    GameState = gsLevelIntro;
    ZorvaFont1.SetFont("BinnerD", 35, 0);
    ZorvaFont1.SetColor(MakeARGB(255, 252, 128, 255));
    ZorvaFader1.SetStartColor(0, 0, 0, 0);
    ZorvaFader1.SetTargetColor(0, 0, 0, 0);
    ZorvaFader1.Start();
    IntroTicks = 0;
    ClearKeysReleased();
}

void TForm1::TickLevelIntro() {
    BeginFrame();
    ZorvaSprite1.DeadFree();
    if (TImageListItem* background = GameImageList.Find("background")) background->Draw(0, 0, 0);
    ZorvaSprite1.Draw();
    ZorvaSprite1.Move(0);
    // A new player learns first that the diver sinks unless steered up.
    if (World.Level == 1 && 130 < IntroTicks && IntroTicks < kIntroTicks) {
        if (TImageListItem* hint = GameImageList.Find("hint_sink")) hint->Draw(400 - hint->PictureWidth / 2, 318, 0);
    }
    // The sound plays once, on the tick just before the banner first appears.
    if (IntroTicks == 130) PlaySoundEffect("begin");
    if (130 < IntroTicks && IntroTicks < kIntroTicks) {
        const std::string banner = FillIn(Tr("Level %d"), {std::to_string(World.Level)});
        ZorvaFont1.TextOutUtf8(kScreenCentreX - ZorvaFont1.TextWidthUtf8(banner) / 2, 250, banner);
    }
    EndFrame();
    // The comparison uses the value before the increment, so the switch to play happens on the
    // 400th tick, when IntroTicks was 399.
    if (IntroTicks++ == kIntroTicks - 1) {
        LeaveState(gsLevelIntro);
        EnterState(gsPlaying);
    }
}

// ---------------------------------------------------------------------------
// gsPlaying

void TForm1::EnterPlaying() {
    ZorvaFader1.SetStartColor(0, 0, 0, 0);
    ZorvaFader1.SetTargetColor(0, 0, 0, 0);
    ZorvaFader1.Start();
    ZorvaScreen1.SetColor(MakeARGB(255, 255, 255, 255));
    ClearKeysReleased();
    // GameState is set before the level loads. On a load error, AbandonLevel takes over and
    // BuildLevel never runs.
    GameState = gsPlaying;
    ZorvaFont1.SetFont("BinnerD", 18, 0);
    ZorvaFont1.SetColor(MakeARGB(255, 255, 140, 255));
    const std::string error = World.LoadLevel();
    if (!error.empty()) {
        AbandonLevel(error);
        return;
    }
    World.BuildLevel();
    // PausedByPad is reset so that a pause in this level starts unmarked.
    PausedByPad = false;
    if (MouseCursor != nullptr) MouseCursor->Visible = false;
}

void TForm1::AbandonLevel(const std::string& error) {
    // Play never starts on a level that could not be read: back to the level groups.
    ShowErrorBox(GameFailureBox(error));
    SwitchMusic("gamemusic", "menumusic");
    CreateMenuLights();
    if (MouseCursor != nullptr) MouseCursor->Visible = true;
    EnterState(gsLevelSelect);
}

void TForm1::TickPlaying() {
    // Finishing is checked before game over, so a level cleared on the same tick as the last life
    // is lost counts as complete. At or past kLastLevel, MaxLevel 10 ends the game through
    // gsGameOver; otherwise gsLevelComplete follows, and its tick then enters gsGameFinished.
    if (World.AllTreasureTaken()) {
        World.FinishLevel();
        if (World.Level < kLastLevel) {
            EnterState(gsLevelComplete);
        } else if (MaxLevel == 10) {
            World.EndGame();
            EnterState(gsGameOver);
        } else {
            EnterState(gsLevelComplete);
        }
        return;
    }
    if (World.GameOver) {
        EnterState(gsGameOver);
        return;
    }
    BeginFrame();
    ZorvaSprite1.DeadFree();
    ZorvaSprite1.Draw();
    // The engine moves sprites only on ticks where World.TakeStep returns true; drawing happens
    // every tick.
    if (World.TakeStep()) ZorvaSprite1.Move(0);
    DrawStatus();
    EndFrame();
    // Escape is checked first, so it wins over the pause keys on the same tick.
    if (TakeKey(platform::VK_ESCAPE)) {
        PlaySoundEffect("back");
        EnterState(gsExitGameMenu);
        return;
    }
    // Both keys are taken before they are tested, so F1 and P are both consumed even when both
    // were released; a short-circuit would leave one of them for a later tick.
    const bool f1 = TakeKey(platform::VK_F1);
    const bool p = TakeKey(platform::VK_P);
    if (f1 || p) {
        PlaySoundEffect("back");
        EnterState(gsPause);
    }
}

void TForm1::LeavePlaying() { World.TearDown(); }

// ---------------------------------------------------------------------------
// gsExitGameMenu and gsPause: the world stands still under an overlay.

void TForm1::EnterExitGameMenu() {
    ClearKeysReleased();
    GameState = gsExitGameMenu;
    NewPage();
    // The No button fills slot 0 and Yes fills slot 1.
    AddGamePictureButton(0, "b_no1", 419, 335, [this] { ExitMenuNo(); });
    AddGamePictureButton(1, "b_yes1", 276, 335, [this] { ExitMenuYes(); });
    ShowOverlay("scr_exitgame", "menuexitgame", 225, 180, true);
    World.ShowDiverStandingStill();
    if (MouseCursor != nullptr) MouseCursor->Visible = true;
}

// Moves only the cursor and the sprites named "cursorballon", so the pointer stays animated while
// the rest of the world stands still.
void TForm1::MovePointerOnly() {
    if (MouseCursor != nullptr) MouseCursor->DoMove(0);
    const int n = ZorvaSprite1.Count();
    for (int i = 0; i < n; ++i) {
        TSprite* s = ZorvaSprite1.Items(i);
        if (s != nullptr && s->Name == "cursorballon") s->DoMove(0);
    }
}

// The engine never gets a Move here, which keeps the world frozen. The exit menu moves the pointer
// before drawing the GUI; the pause does so after. The cursor is drawn after the GUI so it stays
// on top.
void TForm1::DrawStandingWorld(bool movePointerFirst) {
    BeginFrame();
    ZorvaSprite1.Draw();
    ZorvaSprite1.DeadFree();
    if (movePointerFirst) {
        MovePointerOnly();
        ZorvaGUI1.Draw();
    } else {
        ZorvaGUI1.Draw();
        MovePointerOnly();
    }
    if (GameState == gsPause) DrawPauseLine();
    if (MouseCursor != nullptr) MouseCursor->DoDraw();
    DrawStatus();
    EndFrame();
}

void TForm1::TickExitGameMenu() {
    if (TakeKey(platform::VK_ESCAPE)) {
        PlaySoundEffect("back");
        LeaveState(gsExitGameMenu);
        // Setting GameState directly avoids EnterPlaying, which would load and build the level
        // again.
        GameState = gsPlaying;
        return;
    }
    DrawStandingWorld(true);
}

// Undoes EnterExitGameMenu and switches back to the 14-point menu bitmap font.
void TForm1::LeaveExitGameMenu() {
    KillOverlay();
    World.RestoreDiverBlink();
    if (MouseCursor != nullptr) MouseCursor->Visible = false;
    DestroyPage();
    UseMenuBitmapFont(14);
}

void TForm1::ExitMenuNo() {
    LeaveState(gsExitGameMenu);
    PlaySoundEffect("check1");
    GameState = gsPlaying;
}

// Both states are left so that LeavePlaying tears the world down before the main menu is entered.
void TForm1::ExitMenuYes() {
    SwitchMusic("gamemusic", "menumusic");
    PlaySoundEffect("check1");
    LeaveState(gsExitGameMenu);
    LeaveState(gsPlaying);
    EnterState(gsMainMenu);
    if (MouseCursor != nullptr) MouseCursor->Visible = true;
    CreateMenuLights();
}

void TForm1::EnterPause() {
    ClearKeysReleased();
    GameState = gsPause;
    ShowOverlay("scr_pause", "menupause", 226, 256, true);
    // The box names what paused: the pause key, or the pad's pause button.
    PauseLine = PauseHint(Controls, PadKindNow(), PausedByPad, platform::KeyNameInLayout);
    // PauseHint reads PausedByPad before it is cleared, so a later pause by key is not reported as
    // coming from the pad.
    PausedByPad = false;
    World.ShowDiverStandingStill();
    if (MouseCursor != nullptr) MouseCursor->Visible = true;
}

void TForm1::TickPause() {
    // Releases are read and cleared here directly, so the same release is not seen again by
    // TakeKey once play resumes.
    const bool escape = KeysReleased[platform::VK_ESCAPE];
    const bool f1 = KeysReleased[platform::VK_F1];
    const bool p = KeysReleased[platform::VK_P];
    if (escape || f1 || p) {
        PlaySoundEffect("back");
        KeysReleased[platform::VK_ESCAPE] = KeysReleased[platform::VK_F1] = KeysReleased[platform::VK_P] = false;
        LeaveState(gsPause);
        GameState = gsPlaying;
        return;
    }
    DrawStandingWorld(false);
}

// No page is destroyed here, since EnterPause creates none.
void TForm1::LeavePause() {
    KillOverlay();
    World.RestoreDiverBlink();
    if (MouseCursor != nullptr) MouseCursor->Visible = false;
}

// ---------------------------------------------------------------------------
// gsLevelComplete

void TForm1::EnterLevelComplete() {
    ClearKeysReleased();
    // Held keys are cleared too, so steering does not carry over into the next level.
    KeysDown.fill(false);
    GameState = gsLevelComplete;
    PlaySoundEffect("levcompl");
    ShowOverlay("scr_levcompl", "levelcompl", 225, 180, true);
    StateTicks = 0;
    UnlockLevelGroupAfter(World.Level);
}

void TForm1::TickLevelComplete() {
    ZorvaSprite1.DeadFree();
    BeginFrame();
    ZorvaSprite1.Draw();
    EndFrame();
    ZorvaSprite1.Move(0);
    ++StateTicks;
    // The overlay goes at tick 300, and the next level or the end panel follows one tick later. On
    // the last level, gsPlaying is not left before gsGameFinished is entered.
    if (StateTicks == kLevelCompleteTicks) LeaveState(gsLevelComplete);
    if (StateTicks > kLevelCompleteTicks) {
        if (World.Level < kLastLevel) {
            LeaveState(gsPlaying);
            World.NextLevel();
            EnterState(gsLevelIntro);
        } else {
            EnterState(gsGameFinished);
        }
    }
}

void TForm1::LeaveLevelComplete() { KillOverlay(); }

// ---------------------------------------------------------------------------
// gsGameOver and gsGameFinished: the score panel

void TForm1::EnterScorePanel(int state) {
    // Shared by gsGameOver and gsGameFinished. The Yes and No buttons start hidden and disabled,
    // and the tick functions reveal them once their count is reached. The game-over picture shows
    // at once; the finished overlay is created hidden.
    if (Runs) Runs->GameEnds();
    ClearKeysReleased();
    if (MouseCursor != nullptr) MouseCursor->Visible = true;
    ZorvaFont1.SetFont("BinnerD", 17, 0);
    ZorvaFont1.Red = ZorvaFont1.Green = ZorvaFont1.Blue = 250;
    SwitchMusic("gamemusic", "losemusic");
    Config.PlayerName = StripPadding(Config.PlayerName);
    GameState = static_cast<uint8_t>(state);
    StateTicks = 0;
    NewPage();
    TZorvaButton* yes = AddGamePictureButton(0, "b_yes1", 278, 360, [this] { ScorePanelYes(); });
    TZorvaButton* no = AddGamePictureButton(1, "b_no1", 419, 360, [this] { ScorePanelNo(); });
    for (TZorvaButton* b : {yes, no}) {
        b->Visible = false;
        b->Enabled = false;
    }
    ShowOverlay(state == gsGameOver ? "scr_gameover" : "scr_youlose", "yourscoreis", 225, 180, state == gsGameOver);
    // The boxes say whether the game was lost or the last level done (a game
    // ends at the last level done again, too, without a life lost).
    GameWon = state == gsGameFinished || World.TreasureTaken >= World.TreasureTotal;
    OverlayScreen->SetPatternIndex(GameWon ? kGameWon : kGameLost);
    ZorvaSprite1.Move(0);
}

void TForm1::ShowScorePanelButtons() {
    for (size_t slot : {size_t{0}, size_t{1}}) {
        if (Buttons[slot] == nullptr) continue;
        Buttons[slot]->Visible = true;
        Buttons[slot]->Enabled = true;
    }
}

void TForm1::DrawFinalScore() {
    const std::string score = std::to_string(World.Score);
    ZorvaFont1.TextOut(397 - ZorvaFont1.TextWidth(score) / 2, 230, score);
}

void TForm1::TickGameOver() {
    // The count stops at 200. Setting it to 201 below makes the reveal block run once, and the
    // score shows from tick 200 on.
    if (0 <= StateTicks && StateTicks < kGameOverTicks) ++StateTicks;
    if (StateTicks == kGameOverTicks) {
        if (OverlayScreen != nullptr) {
            TSpritePicture* lose = GamePicture("scr_youlose");
            if (lose != nullptr) {
                OverlayScreen->SetWidth(lose->GetPictureWidth());
                OverlayScreen->SetHeight(lose->GetPictureHeight());
            }
            // The pattern is set again after the image changes so the box keeps the won or lost
            // pattern.
            OverlayScreen->SetImage(lose);
            OverlayScreen->SetPatternIndex(GameWon ? kGameWon : kGameLost);
        }
        ShowScorePanelButtons();
        StateTicks = kGameOverTicks + 1;
    }
    BeginFrame();
    ZorvaSprite1.DeadFree();
    ZorvaSprite1.Draw();
    ZorvaSprite1.Move(0);
    ZorvaSprite1.CollisionPass();
    ZorvaGUI1.Draw();
    if (MouseCursor != nullptr) MouseCursor->DoDraw();
    if (StateTicks > kGameOverTicks - 1) DrawFinalScore();
    DrawStatus();
    EndFrame();
}

void TForm1::TickGameFinished() {
    if (0 <= StateTicks && StateTicks < kGameFinishedTicks) ++StateTicks;
    if (StateTicks == kGameFinishedTicks) {
        if (OverlayScreen != nullptr) OverlayScreen->Visible = true;
        ShowScorePanelButtons();
        StateTicks = kGameFinishedTicks + 1;
    }
    BeginFrame();
    ZorvaSprite1.DeadFree();
    ZorvaSprite1.Draw();
    // The end picture covers the sprites, so the overlay is drawn again explicitly on top of it.
    if (TImageListItem* end = GameImageList.Find("scr_endgame")) end->Draw(0, 0, 0);
    if (OverlayScreen != nullptr) OverlayScreen->DoDraw();
    DrawPointerTrail();
    ZorvaSprite1.Move(0);
    ZorvaSprite1.CollisionPass();
    ZorvaGUI1.Draw();
    if (MouseCursor != nullptr) MouseCursor->DoDraw();
    if (StateTicks > kGameFinishedTicks - 1) DrawFinalScore();
    EndFrame();
}

void TForm1::LeaveScorePanel() { DestroyPage(); }

void TForm1::ScorePanelNo() {
    SwitchMusic("losemusic", "menumusic");
    PlaySoundEffect("check1");
    LeaveState(gsGameOver);
    LeaveState(gsPlaying);
    // A score that made the table is saved at once and leads to the high-score list; otherwise
    // play returns to the main menu.
    const bool entered = EnterHiScore(World.Score);
    if (entered) SaveConfig();  // a new score survives any way of quitting
    EnterState(entered ? gsHiScores : gsMainMenu);
    CreateMenuLights();
    // After a game, scores kept from before try again.
    SendUnsentScores();
}

void TForm1::ScorePanelYes() {
    // Entering the main menu resets Score, so the score the panel showed is taken first.
    const int shown = World.Score;
    ScorePanelNo();
    UploadScore(shown);
}
