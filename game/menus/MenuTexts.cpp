// Names and notes written into the boxes the menus draw for them (the
// greeting's, the score table's, the player list's), and the name and note
// fields' font, made smaller while a long text would not fit.
#include <algorithm>

#include "engine/ZorvaGUIWidgets.h"
#include "game/menus/MenuColors.h"
#include "game/menus/TextBoxes.h"
#include "game/menus/TextFit.h"
#include "game/menus/TextMeasurer.h"
#include "game/lang/Words.h"
#include "game/Unit_pr.h"
#include "platform/Cp1251.h"

namespace {

constexpr TARGB kFieldFullColor = MakeARGB(255, 196, 120, 255);
constexpr TARGB kCurrentPlayerColor = MakeARGB(255, 86, 86, 255);
constexpr TARGB kPlayerColor = MakeARGB(250, 250, 250, 255);
constexpr TARGB kTableColor = MakeARGB(250, 250, 250, 255);
constexpr TARGB kNewScoreColor = MakeARGB(255, 226, 110, 255);
constexpr TARGB kPlayingSignColor = MakeARGB(190, 222, 230, 255);
constexpr TARGB kSlowMarkColor = MakeARGB(150, 214, 236, 255);
using textboxes::kScoreRowStep;
constexpr int kPlayerRowStep = 18;
// The score table's rows, as the page's picture draws them.
constexpr int kNewScoreBarLeft = 185, kNewScoreBarWidth = 430;
// The caret's room is kept whether it shows or not, so the text does not jump as it blinks.
constexpr const char* kCaretRoom = "_";

}  // namespace

int TForm1::FittingSize(const TTextBox& box, const std::vector<std::string>& texts) {
    return FitSize(texts, box.Room(), box.Size, box.MinSize,
                   [this](const std::string& text, int size) { return MenuTexts->WidthUtf8(text, size); });
}

TZorvaFont& TForm1::MenuTextFont(int size) {
    std::unique_ptr<TZorvaFont>& font = MenuTextFonts[size];
    if (font == nullptr) {
        font = std::make_unique<TZorvaFont>(&ZorvaScreen1);
        font->SetFont(textboxes::kFace, size, 0);
    }
    return *font;
}

void TForm1::WriteInBox(const TTextBox& box, int top, int size, const TCuttableText& text, TARGB color) {
    const std::string shown =
        Shorten(text, box.Room(), size, [this](const std::string& t, int s) { return MenuTexts->WidthUtf8(t, s); });
    TZorvaFont& font = MenuTextFont(size);
    font.SetColor(color);
    // A smaller line keeps its middle where the screen's size has it.
    const int lower = (MenuTexts->LineHeight(box.Size) - MenuTexts->LineHeight(size)) / 2;
    font.TextOutUtf8(box.CenterX - MenuTexts->WidthUtf8(shown, size) / 2, top + lower, shown);
}

void TForm1::WriteInBox(const TTextBox& box, const TCuttableText& text, TARGB color) {
    WriteInBox(box, box.Top, FittingSize(box, {text.Whole()}), text, color);
}

void TForm1::FitFieldFont() {
    if (NameEdit == nullptr || FieldFit.FittedText == NameEdit->Text) return;
    FieldFit.FittedText = NameEdit->Text;
    const int room = NameEdit->Width - 2 * NameEdit->TextOffsetX;
    const std::string shown = NameEdit->Text + kCaretRoom;
    // The desktop face's widths foretell the bitmap font's, which lays out the
    // same glyphs; the font itself has the last word.
    int size = FitSize({shown}, room, FieldFit.Largest, FieldFit.Smallest,
                       [this](const std::string& text, int s) { return MenuTexts->Width(text, s); });
    for (;;) {
        if (size != MenuBitmapFontSize) UseMenuBitmapFont(size);
        if (size <= FieldFit.Smallest || ZorvaBitmapFont1.TextWidth(shown) <= room) break;
        --size;
    }
}

void TForm1::DrawFieldFullHint(const TTextBox& box, const std::string& hint) {
    if (NameEdit == nullptr || NameEdit->MaxLength < 0 || NameEdit->Length() < NameEdit->MaxLength) return;
    WriteInBox(box, TCuttableText{"", hint, ""}, kFieldFullColor);
}

void TForm1::DrawScoreTable() {
    using namespace textboxes;
    std::vector<std::string> ranks, names, scores;
    for (const THiScoreEntry& entry : Config.HiScores) {
        ranks.push_back(platform::Cp1251ToUtf8(entry.Rank));
        names.push_back(platform::Cp1251ToUtf8(entry.Name));
        scores.push_back(platform::Cp1251ToUtf8(entry.ScoreText));
    }
    // One size for the whole table, so that its rows stay alike.
    const int size =
        std::min({FittingSize(kRankColumn, ranks), FittingSize(kNameColumn, names), FittingSize(kScoreColumn, scores)});
    for (int i = 0; i < kHiScoreCount; ++i) {
        const auto row = static_cast<size_t>(i);
        const int top = kNameColumn.Top + kScoreRowStep * i;
        const TARGB color = i == NewHiScorePlace ? kNewScoreColor : kTableColor;
        if (i == NewHiScorePlace) DrawNewScoreBar(top);
        WriteInBox(kRankColumn, top, size, TCuttableText{"", ranks[row], ""}, color);
        WriteInBox(kNameColumn, top, size, TCuttableText{"", names[row], ""}, color);
        WriteInBox(kScoreColumn, top, size, TCuttableText{"", scores[row], ""}, color);
        // A place won at a slower game speed says which, small, after its score.
        const int speed = Comfort.TableSpeeds[row];
        if (speed < 100)
            WriteInBox(kSlowMark, top + 2, kSlowMark.Size, TCuttableText{"", std::to_string(speed) + "%", ""},
                       kSlowMarkColor);
    }
}

void TForm1::DrawNewScoreBar(int top) {
    TImageListItem* bar = ZorvaImageList1.Find("chooseline");
    if (bar == nullptr) return;
    // The highlight bar of the player list, across the table's row, glowing slowly.
    const int phase = static_cast<int>(TicksRun % 80);
    const auto alpha = static_cast<uint8_t>(120 + 3 * (phase < 40 ? phase : 80 - phase));
    bar->DrawStretched(TRect{0, 0, kNewScoreBarWidth, kScoreRowStep}, kNewScoreBarLeft, top, 0, 0.5f, 0.5f, 1, 1, 255,
                       255, 255, alpha, false, false, 0, 0);
}

void TForm1::DrawPlayerList() {
    using namespace textboxes;
    std::vector<std::string> names;
    for (int i = 0; i < Config.PlayerCount; ++i)
        names.push_back(platform::Cp1251ToUtf8(Config.Players[static_cast<size_t>(i)].Name));
    const int size = FittingSize(kPlayerRow, names);
    for (int i = 0; i < Config.PlayerCount; ++i) {
        WriteInBox(kPlayerRow, kPlayerRow.Top + kPlayerRowStep * i, size,
                   TCuttableText{"", names[static_cast<size_t>(i)], ""},
                   i == Config.PlayerIndex ? kCurrentPlayerColor : kPlayerColor);
    }
    DrawPlayingSign();
}

void TForm1::DrawPlayingSign() {
    if (Config.PlayerIndex < 0 || Config.PlayerIndex >= Config.PlayerCount) return;
    // Gold for a moment after a player is selected, so that the choice is seen.
    const TARGB color = SelectedSignTicks > 0 ? kTitleColor : kPlayingSignColor;
    const TSplitText sign = SplitAtPlaceholder(Tr("Playing as %s"));
    const std::string name = platform::Cp1251ToUtf8(Config.Players[static_cast<size_t>(Config.PlayerIndex)].Name);
    WriteInBox(textboxes::kPlayingSign, TCuttableText{sign.Before, name, sign.After}, color);
}
