// The three state tables, indexed by the state number.
#include "game/Unit_pr.h"

// Each state number runs its Enter function, and the shown Enter functions set GameState
// themselves. An unknown number does nothing, so GameState keeps its old value.
void TForm1::EnterState(int state) {
    switch (state) {
    case gsLogo: EnterLogo(); break;
    case gsMainMenu: EnterMainMenu(); break;
    case gsEnterName: EnterEnterName(); break;
    case gsQuitConfirm: EnterQuitConfirm(); break;
    case gsExitScreen: EnterExitScreen(); break;
    case gsOptions: EnterOptions(); break;
    case gsHelp: EnterHelp(); break;
    case gsHiScores: EnterHiScores(); break;
    case gsClearHiScores: EnterClearHiScores(); break;
    case gsChangePlayer: EnterChangePlayer(); break;
    case gsAddPlayer: EnterAddPlayer(); break;
    case gsDeletePlayer: EnterDeletePlayer(); break;
    case gsLevelSelect: EnterLevelSelect(); break;
    case gsExitGameMenu: EnterExitGameMenu(); break;
    case gsPlaying: EnterPlaying(); break;
    // gsGameOver and gsGameFinished share one panel, which is told which of the two it opens as.
    case gsGameOver: EnterScorePanel(gsGameOver); break;
    case gsLevelIntro: EnterLevelIntro(); break;
    case gsLevelComplete: EnterLevelComplete(); break;
    case gsPause: EnterPause(); break;
    case gsGameFinished: EnterScorePanel(gsGameFinished); break;
    case gsControls: EnterControls(); break;
    case gsComfort: EnterComfort(); break;
    default: break;
    }
}

// gsExitScreen and gsLevelIntro have no case here, so leaving them runs nothing; an unknown number
// does nothing either.
void TForm1::LeaveState(int state) {
    switch (state) {
    case gsLogo: LeaveLogo(); break;
    case gsMainMenu: LeaveMainMenu(); break;
    case gsEnterName: LeaveEnterName(); break;
    case gsQuitConfirm: LeaveQuitConfirm(); break;
    case gsOptions: LeaveOptions(); break;
    case gsHelp: LeaveHelp(); break;
    case gsHiScores: LeaveHiScores(); break;
    case gsClearHiScores: LeaveClearHiScores(); break;
    case gsChangePlayer: LeaveChangePlayer(); break;
    case gsAddPlayer: LeaveAddPlayer(); break;
    case gsDeletePlayer: LeaveDeletePlayer(); break;
    case gsLevelSelect: LeaveLevelSelect(); break;
    case gsExitGameMenu: LeaveExitGameMenu(); break;
    case gsPlaying: LeavePlaying(); break;
    // Both score panels leave through the same function, whichever state they were entered as.
    case gsGameOver: LeaveScorePanel(); break;
    case gsLevelComplete: LeaveLevelComplete(); break;
    case gsPause: LeavePause(); break;
    case gsGameFinished: LeaveScorePanel(); break;
    case gsControls: LeaveControls(); break;
    case gsComfort: LeaveComfort(); break;
    default: break;
    }
}

// Called each tick with the current state; every state in the Enter table, gsExitScreen included,
// has a case here.
void TForm1::TickState(int state) {
    switch (state) {
    case gsLogo: TickLogo(); break;
    case gsMainMenu: TickMainMenu(); break;
    case gsEnterName: TickEnterName(); break;
    case gsQuitConfirm: TickQuitConfirm(); break;
    case gsOptions: TickOptions(); break;
    case gsHelp: TickHelp(); break;
    case gsHiScores: TickHiScores(); break;
    case gsClearHiScores: TickClearHiScores(); break;
    case gsChangePlayer: TickChangePlayer(); break;
    case gsAddPlayer: TickAddPlayer(); break;
    case gsDeletePlayer: TickDeletePlayer(); break;
    case gsLevelSelect: TickLevelSelect(); break;
    case gsExitGameMenu: TickExitGameMenu(); break;
    case gsPlaying: TickPlaying(); break;
    case gsGameOver: TickGameOver(); break;
    case gsLevelIntro: TickLevelIntro(); break;
    case gsLevelComplete: TickLevelComplete(); break;
    case gsPause: TickPause(); break;
    case gsGameFinished: TickGameFinished(); break;
    case gsExitScreen: TickExitScreen(); break;
    case gsControls: TickControls(); break;
    case gsComfort: TickComfort(); break;
    default: break;
    }
}

// Leave must run before Enter: it picks the old state's cleanup from GameState, which the Enter
// functions overwrite.
void TForm1::ChangeState(int next) {
    LeaveState(GameState);
    EnterState(next);
}

// Sets only the state number and clears the released keys, so a key still down cannot act at once
// in the new state. The cast keeps only the low eight bits of the number.
void TForm1::EnterPlainState(int state) {
    GameState = static_cast<uint8_t>(state);
    ClearKeysReleased();
}

// Lists the same 22 states the Tick table handles; any other number gives false, so a new state
// needs a case here as well as in the tables before the menus enter it.
bool TForm1::HasScreen(int state) {
    // States whose screens are not built yet are not entered from the menus.
    switch (state) {
    case gsLogo:
    case gsMainMenu:
    case gsEnterName:
    case gsQuitConfirm:
    case gsExitScreen:
    case gsOptions:
    case gsHelp:
    case gsHiScores:
    case gsClearHiScores:
    case gsChangePlayer:
    case gsAddPlayer:
    case gsDeletePlayer:
    case gsLevelSelect:
    case gsLevelIntro:
    case gsPlaying:
    case gsExitGameMenu:
    case gsPause:
    case gsLevelComplete:
    case gsGameOver:
    case gsGameFinished:
    case gsControls:
    case gsComfort: return true;
    default: return false;
    }
}
