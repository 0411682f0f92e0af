// The GUI pages of the shell's screens.
#include "engine/ZorvaGUIWidgets.h"
#include "game/exit/GoToLink.h"
#include "game/menus/TextBoxes.h"
#include "game/Unit_pr.h"

// Every Build*Page method calls this first, because the Add* methods create their widgets on Page.
// Clearing Buttons, NameEdit, the bars and BoardButtons here keeps pointers from an earlier page
// from being used on the new one.
TZorvaGUIList* TForm1::NewPage() {
    Buttons.fill(nullptr);
    NameEdit = nullptr;
    SoundBar = nullptr;
    MusicBar = EffectsBar = nullptr;
    BoardButtons.clear();
    Page = ZorvaGUI1.CreateList();
    Page->Name = "GUI2";
    Page->BringToFront();
    return Page;
}

// Also clears WatchButtons, which NewPage leaves alone. Page is set to null, so a second call only
// clears the pointers again.
void TForm1::DestroyPage() {
    if (Page != nullptr) Page->Destroy();
    Page = nullptr;
    NameEdit = nullptr;
    SoundBar = nullptr;
    MusicBar = EffectsBar = nullptr;
    BoardButtons.clear();
    Buttons.fill(nullptr);
    WatchButtons.fill(nullptr);
}

// Tile 0 of the picture is the button's first image and tile 1 its second, and the button takes
// the tile's size. An unknown picture leaves the button with no image and its default size. A slot
// outside Buttons, such as -1, still makes the button but leaves it out of Buttons, so the focus
// rules and the pad's Start key cannot reach it.
TZorvaButton* TForm1::AddPictureButton(int slot, const std::string& picture, int x, int y,
                                       std::function<void()> action) {
    auto* button = Page->Create<TZorvaButton>();
    button->Caption.clear();
    button->TextColor = MakeARGB(0, 0, 0, 255);
    if (TImageListItem* item = ZorvaImageList1.Find(picture)) {
        button->SetWidth(item->TileWidth);
        button->SetHeight(item->TileHeight);
        button->SetImage(0, item);
        button->SetPattern(0, 0);
        button->SetImage(1, item);
        button->SetPattern(1, 1);
    }
    button->SetX(x);
    button->SetY(y);
    button->OnClick = [action = std::move(action)](TZorvaGUIComponent*) { action(); };
    if (slot >= 0 && slot < static_cast<int>(Buttons.size())) Buttons[static_cast<size_t>(slot)] = button;
    return button;
}

// The button is built from the menus' list first. If the game world's list also has the picture,
// its tiles and size replace the menu ones, so the game list wins when both lists hold the name.
TZorvaButton* TForm1::AddGamePictureButton(int slot, const std::string& picture, int x, int y,
                                           std::function<void()> action) {
    TZorvaButton* button = AddPictureButton(slot, picture, x, y, std::move(action));
    if (TImageListItem* item = GameImageList.Find(picture)) {
        button->SetWidth(item->TileWidth);
        button->SetHeight(item->TileHeight);
        button->SetImage(0, item);
        button->SetPattern(0, 0);
        button->SetImage(1, item);
        button->SetPattern(1, 1);
    }
    return button;
}

// NameEdit points at the newest edit, so a page has one field that the ticks and the caret can
// reach.
TZorvaEdit* TForm1::AddNameEdit(const std::string& picture, int x, int y, const std::string& text, int padding) {
    auto* edit = Page->Create<TZorvaEdit>();
    if (TImageListItem* item = ZorvaImageList1.Find(picture)) {
        edit->SetWidth(item->TileWidth);
        edit->SetHeight(item->TileHeight);
        edit->SetImage(0, item);
        edit->SetPattern(0, 0);
    }
    edit->SetX(x);
    edit->SetY(y);
    edit->MaxLength = 12;
    // The same room at both ends: the text never touches the field's frame.
    edit->TextOffsetX = padding;
    edit->CaretText = ".";
    // Still too wide at the font's smallest size, the field shows the text's end behind an ellipsis.
    edit->ShowEndWhenLong = true;
    // The field holds what can be typed into it; a longer stored text keeps its start.
    edit->Text = StripPadding(text).substr(0, static_cast<size_t>(edit->MaxLength));
    // EditClicked is what TickOptions checks to start the caret blinking and to show the "12 at
    // most" hint.
    edit->OnClick = [this](TZorvaGUIComponent*) { EditClicked = true; };
    NameEdit = edit;
    return edit;
}

void TForm1::UseMenuBitmapFont(int size) {
    // The menus' set plus the Latin letters, so names can be typed in either alphabet.
    std::string characters = TZorvaBitmapFont::DefaultCharacters();
    for (char c = 'A'; c <= 'Z'; ++c) characters += c;
    for (char c = 'a'; c <= 'z'; ++c) characters += c;
    // "%" pads the values of the settings file and is stripped when they are read
    // back: left out of the font, the edits refuse it.
    std::erase(characters, '%');
    // The ellipsis of a field whose text is too long to show whole.
    characters += '\x85';
    // Regenerating replaces the whole bitmap font. MenuBitmapFontSize records the size it was made
    // at.
    ZorvaBitmapFont1.GenerateFromFont("BinnerD", characters, size, 0);
    MenuBitmapFontSize = size;
    ZorvaBitmapFont1.SetRed(250);
    ZorvaBitmapFont1.SetGreen(250);
    ZorvaBitmapFont1.SetBlue(250);
}

void TForm1::UseNameField(int largest, int smallest) {
    // The font is generated at the largest size. The smallest size is kept in FieldFit for
    // FitFieldFont.
    FieldFit = TFieldFit{largest, smallest, std::nullopt};
    UseMenuBitmapFont(largest);
}

void TForm1::BuildEnterNamePage() {
    NewPage();
    UseNameField(textboxes::kNameFieldSize, textboxes::kNameFieldMinSize);
    AddNameEdit("e_name", 271, 290, Config.PlayerName, textboxes::kNameFieldPadding);
    // Slot 0 is the main slot, where the focus rules put the highlight for gsEnterName.
    AddPictureButton(0, "b_ok", 343, 390, [this] {
        if (!NameEditHasNonBlank()) return;
        AcceptFirstPlayerFromPage();
    });
}

// A missing field accepts an empty name.
void TForm1::AcceptFirstPlayerFromPage() {
    AcceptFirstPlayer(NameEdit != nullptr ? NameEdit->Text : std::string());
    PlaySoundEffect("check2");
    LeaveState(gsEnterName);
    EnterState(gsMainMenu);
}

// Only ' ' counts as blank: an empty text or one made only of spaces gives false, so the OK and
// Add buttons ignore it.
bool TForm1::NameEditHasNonBlank() const {
    if (NameEdit == nullptr) return false;
    for (char c : NameEdit->Text)
        if (c != ' ') return true;
    return false;
}

void TForm1::BuildMainMenuPage() {
    NewPage();
    // Each screen button first asks HasScreen, so a click on a screen that is not there does
    // nothing and plays no sound.
    AddPictureButton(0, "b_stgame", 530, 151, [this] {
        if (!HasScreen(gsLevelSelect)) return;
        // Clears the released keys before the level choice opens, so a release already counted
        // here is not read there as a press.
        ClearKeysReleased();
        PlaySoundEffect("check1");
        ChangeState(gsLevelSelect);
    });
    AddPictureButton(1, "b_opt", 530, 194, [this] {
        if (!HasScreen(gsOptions)) return;
        ClickTo(gsMainMenu, gsOptions);
    });
    AddPictureButton(2, "b_help", 530, 237, [this] {
        if (!HasScreen(gsHelp)) return;
        ClickTo(gsMainMenu, gsHelp);
    });
    AddPictureButton(3, "b_hiscr", 530, 280, [this] {
        if (!HasScreen(gsHiScores)) return;
        ClickTo(gsMainMenu, gsHiScores);
    });
    AddPictureButton(4, "b_visit", 530, 323, [this] { OpenLinkFile("moregames.url"); });
    AddPictureButton(5, "b_exit", 530, 366, [this] {
        // The settings are written before the confirm dialog opens, so they are kept even if the
        // game is then left by "yes".
        SaveConfig();
        ClickTo(gsMainMenu, gsQuitConfirm);
    });
    AddPictureButton(6, "b_logo", 545, 510, [this] { OpenLinkFile("website.url"); });
    AddPictureButton(7, "b_presshere", 76, 556, [this] {
        if (!HasScreen(gsChangePlayer)) return;
        PlaySoundEffect("check1");
        ChangeState(gsChangePlayer);
    });
}

void TForm1::BuildQuitPage() {
    NewPage();
    AddPictureButton(0, "b_yes", 251, 365, [this] {
        // Killed sprites are freed before the exit screen is entered.
        ZorvaSprite1.DeadFree();
        LeaveState(gsQuitConfirm);
        EnterState(gsExitScreen);
    });
    AddPictureButton(1, "b_no", 433, 365, [this] { ClickTo(gsQuitConfirm, gsMainMenu); });
}

// A worked trace: after a reset CaretTicks is 1. At 31 the caret is cleared, and at 62 (a multiple
// of 31) it is cleared again. At 63 it shows "_" and the counter goes back to 0, then 1. So "_"
// shows for calls 1 to 30 and is hidden from 31 to 62, and the "." set by AddNameEdit is cleared
// on the first call made at a count of 0. The counter keeps rising even with no field.
void TForm1::CaretBlink() {
    if (NameEdit != nullptr) {
        if (CaretTicks % 31 == 0) {
            NameEdit->CaretText.clear();
        } else if (CaretTicks % 63 == 0) {
            NameEdit->CaretText = "_";
            CaretTicks = 0;
        }
    }
    ++CaretTicks;
}
