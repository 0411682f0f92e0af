// Names and notes written into the boxes the menus draw for them, and the
// name and note fields' font, made smaller while a long text would not fit.
#include "engine/ZorvaGUIWidgets.h"
#include "game/menus/TextBoxes.h"
#include "game/menus/TextFit.h"
#include "game/menus/TextMeasurer.h"
#include "game/Unit_pr.h"

namespace {

constexpr TARGB kFieldFullColor = MakeARGB(255, 196, 120, 255);
// The caret's room is kept whether it shows or not, so the text does not jump as it blinks.
constexpr const char* kCaretRoom = "_";

} // namespace

int TForm1::FittingSize(const TTextBox& box, const std::vector<std::string>& texts) {
    return FitSize(texts, box.Room(), box.Size, box.MinSize,
                   [this](const std::string& text, int size) { return MenuTexts->Width(text, size); });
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
    const std::string shown = Shorten(text, box.Room(), size,
                                      [this](const std::string& t, int s) { return MenuTexts->Width(t, s); });
    TZorvaFont& font = MenuTextFont(size);
    font.SetColor(color);
    // A smaller line keeps its middle where the screen's size has it.
    const int lower = (MenuTexts->LineHeight(box.Size) - MenuTexts->LineHeight(size)) / 2;
    font.TextOut(box.CenterX - MenuTexts->Width(shown, size) / 2, top + lower, shown);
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
