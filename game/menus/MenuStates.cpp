// The menu screens behind the main menu: options, help, score table and its
// clearing dialog, the player list with adding and deleting, level groups.
#include "engine/ZorvaGUIWidgets.h"
#include "game/menus/MenuColors.h"
#include "game/menus/MenuDecorations.h"
#include "game/menus/MenuSprites.h"
#include "game/menus/TextBoxes.h"
#include "game/menus/TextFit.h"
#include "game/Unit_pr.h"
#include "game/lang/Words.h"
#include "platform/Cp1251.h"
#include "platform/VirtualKeys.h"

namespace {

// Matches the three pictures of ShowHelpPage and the page bounds of the help buttons.
constexpr int kHelpPages = 3;
constexpr TARGB kPageMarkerColor = MakeARGB(170, 205, 214, 255);

}  // namespace

// Esc on a menu screen: "back", then leave for `next`. True when it was pressed.
bool TForm1::EscapeTo(int next) {
    // The key is taken only when pressed. Whatever state is current is left, so any menu screen
    // can use this.
    if (!TakeKey(platform::VK_ESCAPE)) return false;
    PlaySoundEffect("back");
    LeaveState(GameState);
    EnterState(next);
    return true;
}

TMenuScreen* TForm1::ShowMenuScreen(const std::string& picture, const std::string& name, int z) {
    // Every menu screen picture is placed at 143, 130, fully opaque and visible.
    return MakeSprite<TMenuScreen>(&ZorvaSprite1, *this, 143.0, 130.0, z, picture, name, 255, true);
}

void TForm1::LeaveMenuScreen() {
    // The page goes first, then the screen sprite is killed, and DeadFree then frees the killed
    // sprites.
    DestroyPage();
    KillMenuScreen();
    ZorvaSprite1.DeadFree();
}

// ---------------------------------------------------------------------------
// gsOptions

void TForm1::EnterOptions() {
    ClearKeysReleased();
    GameState = gsOptions;
    // The page edits a copy of the settings: Apply takes it, Cancel and Esc drop it.
    if (!KeepOptionsEdit) {
        OptionsEdit = Config;
        OptionsLanguage = LanguageCode;
    }
    KeepOptionsEdit = false;
    BuildOptionsPage();
    MenuScreen = ShowMenuScreen("scr_opt", "scrOptions");
    EditClicked = false;
    SetMenuLights(false, true);
}

void TForm1::TickOptions() {
    // The effects are heard at the level on the bar while the page is open.
    if (SoundBar != nullptr) OptionsEdit.SoundLevel = SoundBar->Position;
    // The volume follows the edited level on every tick, even before Apply.
    ApplySoundVolume(OptionsEdit.SoundLevel);
    if (EditClicked && NameEdit != nullptr) {
        // The caret is kept after the last character.
        NameEdit->CaretPos = NameEdit->Length() + 1;
        CaretBlink();
    }
    // Backspace removes one char from the end of the text, and does nothing on an empty field.
    if (TakeKey(platform::VK_BACK) && NameEdit != nullptr && !NameEdit->Text.empty()) NameEdit->Text.pop_back();
    FitFieldFont();
    // The state is left before DropOptions, so LeaveOptions copies the field into OptionsEdit
    // first; that copy is then never applied.
    if (TakeKey(platform::VK_ESCAPE)) {
        PlaySoundEffect("back");
        LeaveState(gsOptions);
        DropOptions();
        EnterState(gsMainMenu);
        return;
    }
    // Enter accepts the page, as on every other page with a text to type.
    if (TakeKey(platform::VK_RETURN)) {
        ApplyOptions();
        return;
    }
    // The GUI is drawn over the sprites, the texts over the GUI, and the pointer last so it lies
    // above everything.
    BeginFrame();
    DrawMenuFrame();
    ZorvaSprite1.Draw();
    ZorvaSprite1.DeadFree();
    ZorvaSprite1.Move(0);
    ZorvaGUI1.Draw();
    DrawOptionsLanguage();
    if (EditClicked) DrawFieldFullHint(textboxes::kNoteFieldFull, Tr("12 at most"));
    DrawVersion();
    if (MouseCursor != nullptr) MouseCursor->DoDraw();
    EndFrame();
}

void TForm1::LeaveOptions() {
    // The field's text is copied before LeaveMenuScreen destroys the page that NameEdit points
    // into.
    if (NameEdit != nullptr) {
        OptionsEdit.UploadExtra = NameEdit->Text;
        NameEdit->Unfocus();
    }
    // Only Apply writes the file: Cancel and Esc leave it as it was.
    LeaveMenuScreen();
}

void TForm1::ApplyOptions() {
    // The bar is read once more in case it moved since the last tick.
    if (SoundBar != nullptr) OptionsEdit.SoundLevel = SoundBar->Position;
    // The state is left before Config is replaced, so LeaveOptions has already put the typed note
    // into OptionsEdit.
    LeaveState(gsOptions);
    Config = OptionsEdit;
    SaveConfig();
    if (OptionsLanguage != LanguageCode) {
        // A language picked here is kept; until then the game follows the desktop's.
        ChosenLanguage = OptionsLanguage;
        SaveLanguageChoice();
        UseLanguage(OptionsLanguage);
    }
    // The screen mode is switched only when it differs from the mode last applied, and
    // AppliedFullScreen is brought up to date afterwards.
    if (AppliedFullScreen != Config.FullScreenOption) ZorvaScreen1.ToggleFullScreen();
    PlaySoundEffect("check1");
    EnterState(gsMainMenu);
    AppliedFullScreen = Config.FullScreenOption;
}

void TForm1::DropOptions() {
    // The music was switched as the page's toggle went: it follows the kept setting again.
    if (OptionsEdit.MusicOn != Config.MusicOn) {
        if (TModListItem* music = Music("menumusic")) {
            if (Config.MusicOn) music->Play();
            else music->Stop();
        }
    }
}

// ---------------------------------------------------------------------------
// gsHelp

void TForm1::EnterHelp() {
    ClearKeysReleased();
    HelpPage = 1;
    GameState = gsHelp;
    BuildHelpPage();
    // The four key pictures are kept in HelpButtons so that ShowHelpPage can show or hide them and
    // LeaveHelp can kill them.
    HelpButtons[0] = MakeSprite<THelpButton>(&ZorvaSprite1, *this, 241.0f, 265.0f, 0);
    HelpButtons[1] = MakeSprite<THelpButton>(&ZorvaSprite1, *this, 353.0f, 265.0f, 1);
    HelpButtons[2] = MakeSprite<THelpButton>(&ZorvaSprite1, *this, 301.0f, 363.0f, 2);
    HelpButtons[3] = MakeSprite<THelpButton>(&ZorvaSprite1, *this, 301.0f, 325.0f, 3);
    MenuScreen = ShowMenuScreen("scr_help", "scr_Help");
    ExtraMove();
    SetMenuLights(false, true);
}

void TForm1::TickHelp() {
    if (EscapeTo(gsMainMenu)) return;
    // The arrow keys turn the pages as the buttons do; at the ends they do nothing.
    if (TakeKey(platform::VK_LEFT) && HelpPage > 1) {
        PlaySoundEffect("check1");
        ShowHelpPage(HelpPage - 1);
    }
    if (TakeKey(platform::VK_RIGHT) && HelpPage < kHelpPages) {
        PlaySoundEffect("check1");
        ShowHelpPage(HelpPage + 1);
    }
    DrawDialogFrame([this] {
        UpdateHelpButtons();
        DrawHelpControlWords();
        // For example, "2/3" is drawn on the second page.
        const std::string marker = std::to_string(HelpPage) + "/" + std::to_string(kHelpPages);
        WriteInBox(textboxes::kHelpPageMarker, TCuttableText{"", marker, ""}, kPageMarkerColor);
    });
}

// Runs inside the dialog frame on every tick. A disabled button gets its pattern-2 picture drawn
// at its own position over it.
void TForm1::UpdateHelpButtons() {
    // "Previous" on the first page and "Next" on the last one are shown disabled.
    struct Rule {
        size_t slot;
        bool enabled;
        const char* picture;
        int x, y;
    };
    const Rule rules[] = {{2, HelpPage > 1, "b_prev", 191, 423}, {1, HelpPage < kHelpPages, "b_next", 493, 423}};
    for (const Rule& r : rules) {
        if (Buttons[r.slot] != nullptr) Buttons[r.slot]->Enabled = r.enabled;
        if (!r.enabled) DrawPicture(r.picture, 2, r.x, r.y);
    }
}

void TForm1::LeaveHelp() {
    DestroyPage();
    // Each pointer is cleared after its sprite is killed, so a later help visit starts with empty
    // slots.
    for (THelpButton*& key : HelpButtons) {
        if (key != nullptr) key->Kill();
        key = nullptr;
    }
    KillMenuScreen();
    ZorvaSprite1.DeadFree();
}

// ---------------------------------------------------------------------------
// gsHiScores and gsClearHiScores

void TForm1::EnterHiScores() {
    ClearKeysReleased();
    GameState = gsHiScores;
    BuildHiScoresPage();
    MenuScreen = ShowMenuScreen("scr_hiscr", "scrHiscr");
    ExtraMove();
    SetMenuLights(false, true);
}

void TForm1::TickHiScores() {
    if (EscapeTo(gsMainMenu)) return;
    BeginFrame();
    DrawMenuFrame();
    ZorvaSprite1.Draw();
    ZorvaSprite1.DeadFree();
    ZorvaSprite1.Move(0);
    ZorvaGUI1.Draw();
    CollectWorldTable();
    ShowWatchButtons();
    // Each tick draws either the world table or the player's own table with its count of unsent
    // results.
    if (WorldTable.Shown) {
        DrawWorldTable();
    } else {
        DrawScoreTable();
        DrawUnsentCount();
    }
    if (MouseCursor != nullptr) MouseCursor->DoDraw();
    EndFrame();
}

void TForm1::LeaveHiScores() {
    // The mark belongs to the table as it opened after the game.
    NewHiScorePlace = -1;
    // The screen opens on the player's own table again.
    WorldTable.Shown = false;
    LeaveMenuScreen();
}

// Both answers return to the score table. "Yes" also resets the table speeds and writes the
// settings.
void TForm1::EnterClearHiScores() {
    ClearKeysReleased();
    GameState = gsClearHiScores;
    BuildYesNoPage(
        370,
        [this] {
            Config.HiScores = DefaultHiScores();
            Comfort.TableSpeeds = TComfort::FullSpeedTable();
            SaveConfig();
            ClickTo(gsClearHiScores, gsHiScores);
        },
        [this] { ClickTo(gsClearHiScores, gsHiScores); });
    // The dialog picture is kept in DialogScreen, which LeaveClearHiScores kills.
    DialogScreen = ShowMenuScreen("scr_clearhiscr", "clearhiscr", 22);
}

void TForm1::TickClearHiScores() {
    if (EscapeTo(gsHiScores)) return;
    DrawDialogFrame();
}

void TForm1::LeaveClearHiScores() {
    if (DialogScreen != nullptr) DialogScreen->Kill();
    DialogScreen = nullptr;
    ZorvaSprite1.DeadFree();
    DestroyPage();
}

// ---------------------------------------------------------------------------
// gsChangePlayer, gsAddPlayer, gsDeletePlayer

void TForm1::EnterChangePlayer() {
    ClearKeysReleased();
    GameState = gsChangePlayer;
    ZorvaFont1.SetFont("BinnerD", 17, 0);
    ZorvaFont1.Red = ZorvaFont1.Green = ZorvaFont1.Blue = 250;
    BuildChangePlayerPage();
    ChooseLine = MakeSprite<TChooseLine>(&ZorvaSprite1, *this, 236.0f, 200.0f);
    // The highlight starts on the current player.
    ChooseIndex = Config.PlayerIndex;
    SelectedSignTicks = 0;
    MenuScreen = ShowMenuScreen("scr_change", "scr_change");
    ExtraMove();
    StateTicks = 0;
}

void TForm1::TickChangePlayer() {
    if (SelectedSignTicks > 0) --SelectedSignTicks;
    if (TakeKey(platform::VK_ESCAPE)) {
        // With no players the list cannot be left by Esc.
        if (Config.PlayerCount < 1) return;
        PlaySoundEffect("back");
        Config.PlayerName = Config.Players[Config.PlayerIndex].Name;
        LeaveState(gsChangePlayer);
        EnterState(gsMainMenu);
        return;
    }
    // Each handled key returns before DrawDialogFrame, so that tick draws no frame.
    if (TakeKey(platform::VK_RETURN)) {
        PlaySoundEffect("check2");
        if (Buttons[5] != nullptr) Buttons[5]->Click();
        return;
    }
    if (TakeKey(platform::VK_UP)) {
        // The extra sound plays only when the highlight can move.
        if (ChooseIndex > 0) PlaySoundEffect("check2");
        if (Buttons[0] != nullptr) Buttons[0]->Click();
        return;
    }
    if (TakeKey(platform::VK_DOWN)) {
        if (ChooseIndex < Config.PlayerCount - 1) PlaySoundEffect("check2");
        if (Buttons[1] != nullptr) Buttons[1]->Click();
        return;
    }
    DrawDialogFrame([this] {
        UpdatePlayerButtons();
        DrawPlayerList();
    });
}

// Up and down need two players. Back, delete and select need one, and add needs fewer than
// kMaxPlayers.
void TForm1::UpdatePlayerButtons() {
    struct Rule {
        int slot;
        bool enabled;
        const char* picture;
        int x, y;
    };
    const Rule rules[] = {
        {0, Config.PlayerCount > 1, "b_up", 531, 239},     {1, Config.PlayerCount > 1, "b_down", 531, 328},
        {4, Config.PlayerCount > 0, "b_back2", 171, 420},  {3, Config.PlayerCount > 0, "b_delete", 407, 420},
        {5, Config.PlayerCount > 0, "b_select", 525, 420}, {2, Config.PlayerCount < kMaxPlayers, "b_add", 289, 420},
    };
    for (const Rule& r : rules) {
        if (Buttons[static_cast<size_t>(r.slot)] != nullptr) Buttons[static_cast<size_t>(r.slot)]->Enabled = r.enabled;
        if (!r.enabled) DrawPicture(r.picture, 2, r.x, r.y);
    }
}

void TForm1::LeaveChangePlayer() {
    // The settings are written on every exit, including the ones to the add and delete screens.
    SaveConfig();
    DestroyPage();
    KillMenuScreen();
    if (ChooseLine != nullptr) ChooseLine->Kill();
    ChooseLine = nullptr;
    ZorvaSprite1.DeadFree();
}

void TForm1::EnterAddPlayer() {
    ClearKeysReleased();
    GameState = gsAddPlayer;
    ZorvaFont1.SetFont("BinnerD", 17, 0);
    ZorvaFont1.Red = ZorvaFont1.Green = ZorvaFont1.Blue = 250;
    BuildAddPlayerPage();
    // Clicking the field focuses it and sets EditClicked from the start.
    if (NameEdit != nullptr) NameEdit->Click();
    MenuScreen = ShowMenuScreen("scr_add", "scr_Add");
    ExtraMove();
    StateTicks = 0;
}

void TForm1::TickAddPlayer() {
    // The shared name-page tick gets the button picture, the accept action and gsChangePlayer as
    // its Esc target.
    TickNamePage(
        "b_add", [this] { AddPlayerFromPage(); }, gsChangePlayer);
}

void TForm1::LeaveAddPlayer() { LeaveEnterName(); }

void TForm1::EnterDeletePlayer() {
    ClearKeysReleased();
    GameState = gsDeletePlayer;
    ZorvaFont1.SetFont("BinnerD", 28, 0);
    ZorvaFont1.SetColor(kTitleColor);
    BuildYesNoPage(
        365,
        [this] {
            // ChooseIndex is the line that was highlighted on the list when delete was pressed.
            DeletePlayer(ChooseIndex);
            ClickTo(gsDeletePlayer, gsChangePlayer);
        },
        [this] { ClickTo(gsDeletePlayer, gsChangePlayer); });
    MenuScreen = ShowMenuScreen("scr_delete", "scr_Delete");
    ExtraMove();
    StateTicks = 0;
}

void TForm1::TickDeletePlayer() {
    if (EscapeTo(gsChangePlayer)) return;
    DrawDialogFrame([this] {
        // The name is drawn only for an index inside the player table. The stored name is
        // converted from CP1251 to UTF-8 for drawing.
        if (ChooseIndex >= 0 && ChooseIndex < kMaxPlayers) {
            WriteInBox(textboxes::kChosenName,
                       TCuttableText{
                           "",
                           platform::Cp1251ToUtf8(StripPadding(Config.Players[static_cast<size_t>(ChooseIndex)].Name)),
                           ""},
                       kTitleColor);
        }
    });
}

void TForm1::LeaveDeletePlayer() { LeaveMenuScreen(); }

// ---------------------------------------------------------------------------
// gsLevelSelect

void TForm1::EnterLevelSelect() {
    ClearKeysReleased();
    GameState = gsLevelSelect;
    BuildLevelSelectPage();
    // This screen has no MenuScreen sprite. Its picture is drawn directly on each tick, and the
    // lights are only hidden.
    for (TMenuLight* light : MenuLights)
        if (light != nullptr) light->Visible = false;
}

void TForm1::TickLevelSelect() {
    if (EscapeTo(gsMainMenu)) return;
    BeginFrame();
    DrawPicture("scr_select", 0, 0, 0);
    ZorvaGUI1.Draw();
    ZorvaSprite1.DeadFree();
    ZorvaSprite1.Move(0);
    ZorvaSprite1.Draw();
    // Group g is open when MaxLevel >= g. For example, with MaxLevel 3 the groups 2 and 3 are
    // enabled, and 4 to 9 are disabled with pattern 2 drawn over them. Group 1 is never switched
    // off here.
    for (int group = 2; group <= 9; ++group) {
        TZorvaButton* button = Buttons[static_cast<size_t>(group)];
        if (button == nullptr) continue;
        const bool open = MaxLevel >= group;
        button->Visible = true;
        button->Enabled = open;
        if (!open) DrawPicture("b" + std::to_string(group), 2, button->X, button->Y);
    }
    if (MouseCursor != nullptr) MouseCursor->DoDraw();
    EndFrame();
}

// Only the page is destroyed, since this screen made no screen sprite.
void TForm1::LeaveLevelSelect() { DestroyPage(); }
