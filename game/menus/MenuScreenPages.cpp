// GUI pages of the options, help, score-table, player and level-select screens.
#include "engine/ZorvaGUIWidgets.h"
#include "game/menus/MenuDecorations.h"
#include "game/menus/MenuSprites.h"
#include "game/menus/TextBoxes.h"
#include "game/menus/TextFit.h"
#include "game/Unit_pr.h"

namespace {

// Group g sits in column (g-1)%3 and row (g-1)/3. For example, group 5 gets X 317 and Y 249, and
// group 9 gets X 545 and Y 403.
constexpr int kLevelGroupX[] = {86, 317, 545};
constexpr int kLevelGroupY[] = {101, 249, 403};
// How long the player list's sign shows that a player was selected (1.5 s).
constexpr int kSelectedSignTicks = 180;

}  // namespace

// A switch of the options page: the picture's pattern 1 at rest, its glowing
// pattern 0 under the pointer or the highlight.
TZorvaButton* TForm1::AddToggleButton(int slot, bool on, int x, int y, std::function<void()> action) {
    // The picture is chosen from the state, then ShowToggle swaps the pattern order, so tile 1
    // shows at rest.
    TZorvaButton* button = AddPictureButton(slot, on ? "b_on" : "b_off", x, y, std::move(action));
    ShowToggle(button, on);
    return button;
}

// The same button is reused when its state flips, so its slot and any highlight stay on it. An
// unknown picture still replaces the images but leaves the size unchanged.
void TForm1::ShowToggle(TZorvaButton* button, bool on) {
    if (button == nullptr) return;
    TImageListItem* item = ZorvaImageList1.Find(on ? "b_on" : "b_off");
    button->SetImage(0, item);
    button->SetPattern(0, 1);
    button->SetImage(1, item);
    button->SetPattern(1, 0);
    if (item != nullptr) {
        button->SetWidth(item->TileWidth);
        button->SetHeight(item->TileHeight);
    }
}

// Every control here edits OptionsEdit, not Config. Slots 0 to 8 are taken, and Apply in slot 0 is
// the main slot.
void TForm1::BuildOptionsPage() {
    NewPage();
    UseNameField(textboxes::kNoteFieldSize, textboxes::kNoteFieldMinSize);
    AddPictureButton(0, "b_apply", 234, 414, [this] { ApplyOptions(); });
    AddPictureButton(1, "b_cancel", 463, 414, [this] {
        ClickTo(gsOptions, gsMainMenu);
        DropOptions();
    });
    AddToggleButton(2, OptionsEdit.FullScreenOption, 474, 219, [this] {
        OptionsEdit.FullScreenOption = !OptionsEdit.FullScreenOption;
        PlaySoundEffect("check2");
        // Buttons[2] is read when the click happens. It is this button, because the page was built
        // by the code above.
        ShowToggle(Buttons[2], OptionsEdit.FullScreenOption);
    });
    AddPictureButton(3, "b_menuleft", 410, 300, [this] {
        PlaySoundEffect("check1");
        // The level goes down by one and stops at 0.
        if (OptionsEdit.SoundLevel > 0) SetSoundLevelFromButtons(OptionsEdit.SoundLevel - 1);
    });
    AddPictureButton(4, "b_menuright", 578, 300, [this] {
        PlaySoundEffect("check1");
        // The check lets the level reach 6 and no higher, matching the bar's Max: 5 becomes 6, and
        // at 6 nothing happens.
        if (OptionsEdit.SoundLevel <= 5) SetSoundLevelFromButtons(OptionsEdit.SoundLevel + 1);
    });
    AddToggleButton(5, OptionsEdit.MusicOn, 474, 257, [this] {
        OptionsEdit.MusicOn = !OptionsEdit.MusicOn;
        // The music is switched as soon as the toggle is pressed, so the change is heard at once.
        // DropOptions switches it back when the page is cancelled.
        if (TModListItem* music = Music("menumusic")) {
            if (OptionsEdit.MusicOn) music->Play();
            else music->Stop();
        }
        PlaySoundEffect("check2");
        ShowToggle(Buttons[5], OptionsEdit.MusicOn);
    });
    AddPictureButton(6, "b_menuleft", 410, textboxes::kLanguageRowY, [this] { StepOptionsLanguage(-1); });
    AddPictureButton(7, "b_menuright", 578, textboxes::kLanguageRowY, [this] { StepOptionsLanguage(1); });
    AddPictureButton(8, "b_more", 348, 414, [this] {
        if (!HasScreen(gsComfort)) return;
        ClickTo(gsOptions, gsComfort);
    });
    AddNameEdit("Edit", 427, 338, OptionsEdit.UploadExtra, textboxes::kNoteFieldPadding);
    // The bar's range of 0 to 6 matches the arrow buttons. TickOptions copies its Position into
    // OptionsEdit on every tick.
    SoundBar = Page->Create<TZorvaScrollBar>();
    TImageListItem* bar = ZorvaImageList1.Find("bar");
    SoundBar->SetImage(0, bar);
    SoundBar->SetPattern(0, 1);
    SoundBar->SetImage(3, bar);
    SoundBar->SetPattern(3, 0);
    SoundBar->SetBlendMode(3, 1);
    SoundBar->SetX(438);
    SoundBar->SetY(300);
    SoundBar->SetWidth(140);
    SoundBar->SetHeight(30);
    SoundBar->Min = 0;
    SoundBar->Max = 6;
    SoundBar->Position = OptionsEdit.SoundLevel;
}

// The current code is looked up first. When it is not found, index ends at count and the first
// step works from 0. Adding count before the last % keeps a step of -1 from going negative.
// Example: with 4 languages, a current index of 1 and a step of -1, the result is ((1%4)-1+4)%4 =
// 0. With the code not found, a step of 1 gives 1 and a step of -1 gives 3.
void TForm1::StepOptionsLanguage(int step) {
    PlaySoundEffect("check1");
    const int count = static_cast<int>(Languages.size());
    if (count == 0) return;
    int index = 0;
    while (index < count && Languages[static_cast<size_t>(index)].Code != OptionsLanguage) ++index;
    // Hidden languages are passed over; English never is, so the walk ends.
    do {
        index = ((index % count) + step + count) % count;
    } while (Languages[static_cast<size_t>(index)].Hidden);
    OptionsLanguage = Languages[static_cast<size_t>(index)].Code;
}

// The name of every entry whose Code matches is drawn, so one line is drawn when the codes are
// unique.
void TForm1::DrawOptionsLanguage() {
    for (const TGameLanguage& language : Languages) {
        if (language.Code != OptionsLanguage) continue;
        WriteInBox(textboxes::kLanguageName, TCuttableText{"", language.Name, ""}, MakeARGB(255, 248, 228, 255));
    }
}

// The bar has to be moved too. TickOptions copies the bar's Position back into SoundLevel on each
// tick, so without this the button's change would be undone on the next frame.
void TForm1::SetSoundLevelFromButtons(int level) {
    OptionsEdit.SoundLevel = level;
    if (SoundBar != nullptr) SoundBar->Position = OptionsEdit.SoundLevel;
}

// The page limits of 1 to 3 are checked inside the actions, and the click sound plays even when
// the page cannot turn.
void TForm1::BuildHelpPage() {
    NewPage();
    AddPictureButton(0, "b_back1", 344, 423, [this] { ClickTo(gsHelp, gsMainMenu); });
    AddPictureButton(1, "b_next", 493, 423, [this] {
        PlaySoundEffect("check1");
        if (HelpPage >= 3) return;
        ShowHelpPage(HelpPage + 1);
    });
    AddPictureButton(2, "b_prev", 191, 423, [this] {
        PlaySoundEffect("check1");
        if (HelpPage <= 1) return;
        ShowHelpPage(HelpPage - 1);
    });
}

// Callers pass 1 to 3, since the picture is kPictures[page - 1]. The key sprites are shown only on
// page 2, and the control words are read again on every page change.
void TForm1::ShowHelpPage(int page) {
    static const char* const kPictures[] = {"scr_help", "scr_help2", "scr_help3"};
    HelpPage = page;
    if (MenuScreen != nullptr) {
        if (TImageListItem* item = ZorvaImageList1.Find(kPictures[page - 1])) {
            MenuScreen->SetWidth(item->PictureWidth);
            MenuScreen->SetHeight(item->PictureHeight);
            MenuScreen->SetImage(item);
        }
    }
    for (THelpButton* key : HelpButtons)
        if (key != nullptr) key->Visible = page == 2;
    HelpWords = ControlWordsNow();
    ShowHelpKeyCrosses();
}

// Slots 0 to 2 are the fixed buttons. The world-view and watch buttons are added after them.
void TForm1::BuildHiScoresPage() {
    NewPage();
    AddPictureButton(0, "b_clrhiscr", 397, 425, [this] {
        PlaySoundEffect("check1");
        LeaveState(gsHiScores);
        EnterState(gsClearHiScores);
    });
    AddPictureButton(1, "b_viewwhiscr", 340, 394, [this] { ShowWorldScores(); });
    AddPictureButton(2, "b_back", 197, 426, [this] { ClickTo(gsHiScores, gsMainMenu); });
    AddWorldViewButton();
    AddWatchButtons();
}

// Yes is slot 0 and no is slot 1. The focus rules start the clear and delete dialogs on slot 1.
void TForm1::BuildYesNoPage(int y, std::function<void()> yes, std::function<void()> no) {
    NewPage();
    AddPictureButton(0, "b_yes", 251, y, std::move(yes));
    AddPictureButton(1, "b_no", 433, y, std::move(no));
}

void TForm1::BuildChangePlayerPage() {
    NewPage();
    AddPictureButton(0, "b_up", 531, 239, [this] {
        PlaySoundEffect("check1");
        // ChooseIndex stays between 0 and PlayerCount - 1 through these two buttons.
        if (ChooseIndex > 0) --ChooseIndex;
    });
    AddPictureButton(1, "b_down", 531, 328, [this] {
        PlaySoundEffect("check1");
        if (ChooseIndex < Config.PlayerCount - 1) ++ChooseIndex;
    });
    AddPictureButton(2, "b_add", 289, 420, [this] {
        // A list with more than 9 players refuses another one here.
        if (Config.PlayerCount > 9) return;
        ClickTo(gsChangePlayer, gsAddPlayer);
    });
    AddPictureButton(3, "b_delete", 407, 420, [this] {
        if (Config.PlayerCount <= 0) return;
        ClickTo(gsChangePlayer, gsDeletePlayer);
    });
    AddPictureButton(4, "b_back2", 171, 420, [this] {
        PlaySoundEffect("check1");
        // Leaving puts the current player's stored name back into PlayerName.
        Config.PlayerName = Config.Players[Config.PlayerIndex].Name;
        LeaveState(gsChangePlayer);
        EnterState(gsMainMenu);
    });
    AddPictureButton(5, "b_select", 525, 420, [this] {
        SelectPlayer(ChooseIndex);
        PlaySoundEffect("check1");
        // TickChangePlayer counts SelectedSignTicks down by one per tick.
        SelectedSignTicks = kSelectedSignTicks;
    });
}

void TForm1::BuildAddPlayerPage() {
    NewPage();
    UseNameField(textboxes::kNameFieldSize, textboxes::kNameFieldMinSize);
    AddNameEdit("e_name", 271, 290, "", textboxes::kNameFieldPadding);
    AddPictureButton(0, "b_add", 343, 390, [this] {
        if (!NameEditHasNonBlank()) return;
        AddPlayerFromPage();
    });
}

void TForm1::AddPlayerFromPage() {
    AddPlayer(NameEdit != nullptr ? NameEdit->Text : std::string());
    PlaySoundEffect("check2");
    LeaveState(gsAddPlayer);
    EnterState(gsChangePlayer);
}

// Group g takes slot g and the picture "b" + g, so slots 1 to 9 are filled. TickLevelSelect reads
// them back by the same numbers.
void TForm1::BuildLevelSelectPage() {
    NewPage();
    AddPictureButton(0, "b_back2", 352, 550, [this] { ClickTo(gsLevelSelect, gsMainMenu); });
    for (int group = 1; group <= 9; ++group) {
        const int x = kLevelGroupX[(group - 1) % 3];
        const int y = kLevelGroupY[(group - 1) / 3];
        AddPictureButton(group, "b" + std::to_string(group), x, y, [this, group] { StartLevelGroup(group); });
    }
}

void TForm1::StartLevelGroup(int group) {
    // Group g starts at level 3g - 2: group 1 starts at level 1, group 4 at level 10 and group 9
    // at level 25.
    World.ChooseLevel(3 * group - 2);
    PlaySoundEffect("check1");
    LeaveState(gsLevelSelect);
    StartNewGame();
    EnterState(gsLevelIntro);
}
