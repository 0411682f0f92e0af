// The letter board on the name pages: a pad player moves over its keys with
// the d-pad, A types the highlighted one, Start accepts the name.
#include "engine/ZorvaGUIWidgets.h"
#include "game/lang/Words.h"
#include "game/menus/LetterBoard.h"
#include "game/menus/TextBoxes.h"
#include "game/menus/TextFit.h"
#include "game/Unit_pr.h"
#include "platform/Cp1251.h"

namespace {

// The keys start 10 pixels right of and 14 below the board picture. They are 40 wide on a 44-pixel
// step, leaving 4-pixel gaps, and rows are 34 apart.
constexpr int kBoardX = 104, kBoardY = 360;
constexpr int kKeysX = 114, kKeysY = 374, kKeyStep = 44, kRowStep = 34, kKeyWidth = 40;
constexpr TARGB kKeyColor = MakeARGB(246, 240, 220, 255);
constexpr TARGB kActionColor = MakeARGB(255, 226, 110, 255);

std::string KeyText(const TBoardKey& key, bool capitals) {
    switch (key.What) {
    // Characters are Windows-1251 bytes, converted to UTF-8 for drawing.
    case TBoardKey::Kind::Character: return platform::Cp1251ToUtf8(std::string(1, key.Character));
    // The capitals key shows the case it switches to.
    case TBoardKey::Kind::Capitals: return capitals ? "abc" : "ABC";
    case TBoardKey::Kind::Space: return "___";
    case TBoardKey::Kind::Delete: return "<-";
    case TBoardKey::Kind::Accept: return Tr("OK");
    }
    return {};
}

}  // namespace

void TForm1::ShowLetterBoard() {
    // Needs both a page to add buttons to and a name field to type into.
    if (Page == nullptr || NameEdit == nullptr) return;
    // The board has its own OK; the page's button would sit under the board.
    if (Buttons[0] != nullptr) Buttons[0]->Visible = false;
    const std::vector<TBoardKey> keys = LetterBoardKeys(BoardCapitals);
    for (size_t i = 0; i < keys.size(); ++i) {
        const TBoardKey& key = keys[i];
        // Only the index is captured. PressBoardKey rebuilds the key list from the current
        // BoardCapitals, so after switching case the same button types the other case of its
        // letter; both cases have the same number of letters, so the positions match.
        BoardButtons.push_back(AddPictureButton(-1, "b_letter", kKeysX + key.Column * kKeyStep,
                                                kKeysY + key.Row * kRowStep, [this, i] { PressBoardKey(i); }));
    }
    // The first key starts highlighted so a pad player has a place to move from.
    if (!BoardButtons.empty()) ZorvaGUI1.Highlight(BoardButtons.front());
}

void TForm1::PressBoardKey(size_t index) {
    const std::vector<TBoardKey> keys = LetterBoardKeys(BoardCapitals);
    if (index >= keys.size() || NameEdit == nullptr) return;
    const TBoardKey& key = keys[index];
    std::string& text = NameEdit->Text;
    // A negative MaxLength means no limit; Delete and Capitals work even when the name is full.
    const bool room = NameEdit->MaxLength < 0 || NameEdit->Length() < NameEdit->MaxLength;
    switch (key.What) {
    case TBoardKey::Kind::Character:
        // Only characters the bitmap font can draw are typed, appended as their raw Windows-1251
        // byte.
        if (room && ZorvaBitmapFont1.HasCharacter(static_cast<unsigned char>(key.Character))) text += key.Character;
        break;
    case TBoardKey::Kind::Space:
        if (room) text += ' ';
        break;
    case TBoardKey::Kind::Delete:
        // One byte is one character in Windows-1251, so pop_back removes exactly the last letter.
        if (!text.empty()) text.pop_back();
        break;
    // No buttons are rebuilt; DrawLetterBoard re-reads the keys each frame, so the new case shows
    // at once.
    case TBoardKey::Kind::Capitals: BoardCapitals = !BoardCapitals; break;
    case TBoardKey::Kind::Accept:
        // Accept clicks the hidden page button only when it is enabled, and it returns before the
        // click sound.
        if (Buttons[0] != nullptr && Buttons[0]->Enabled) Buttons[0]->Click();
        return;
    }
    PlaySoundEffect("check1");
}

void TForm1::DrawLetterBoard() {
    if (BoardButtons.empty()) return;
    // The panel under the keys: the page's widgets were drawn already, so the
    // keys are drawn again over it.
    DrawPicture("letterboard", 0, kBoardX, kBoardY);
    for (TZorvaButton* button : BoardButtons) button->Draw();
    const std::vector<TBoardKey> keys = LetterBoardKeys(BoardCapitals);
    // Bounded by both lists so a change in the key count can never index past the buttons.
    for (size_t i = 0; i < keys.size() && i < BoardButtons.size(); ++i) {
        const TBoardKey& key = keys[i];
        const TTextBox box{
            kKeysX + key.Column * kKeyStep + kKeyWidth / 2, kKeysY + key.Row * kRowStep + 6, kKeyWidth, 3, 14, 9};
        const bool action = key.What != TBoardKey::Kind::Character;
        WriteInBox(box, TCuttableText{"", KeyText(key, BoardCapitals), ""}, action ? kActionColor : kKeyColor);
    }
}
