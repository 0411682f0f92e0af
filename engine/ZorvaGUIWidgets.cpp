/*
 * Turns input into changes of the edit and the bars. An edit takes the GUI's focus when clicked,
 * identified by its ID in Mouse.FocusID; its Key sends characters through TypeCharacter, which
 * applies CharFilter, MaxLength and the font's glyphs, and other keys to EditKey, which moves the
 * caret or deletes. The bars map the pointer's position at the click onto a step between Min and
 * Max and then clamp Position.
 */
#include "engine/ZorvaGUIWidgets.h"

#include <algorithm>
#include <cmath>

unsigned char ToUpperChar(unsigned char c) {
    // Letters of the lower set map 32 codes down and everything else is returned unchanged; the
    // upper set in IsUpperChar is exactly this mapping's result.
    if ((c >= 'a' && c <= 'z') || c == 228 || c == 241 || c == 246 || c == 252)
        return static_cast<unsigned char>(c - 32);
    return c;
}

unsigned char ToLowerChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || c == 196 || c == 209 || c == 214 || c == 220)
        return static_cast<unsigned char>(c + 32);
    return c;
}

bool IsUpperChar(unsigned char c) { return (c >= 'A' && c <= 'Z') || c == 196 || c == 209 || c == 214 || c == 220; }
bool IsLowerChar(unsigned char c) { return (c >= 'a' && c <= 'z') || c == 228 || c == 241 || c == 246 || c == 252; }

// ---------------------------------------------------------------------------
// Edit

TZorvaEdit::TZorvaEdit(TZorvaGUIList* list) : TZorvaGUIComponent(list) {}

bool TZorvaEdit::Focused() const {
    const TZorvaGUI* gui = GUI();
    return gui != nullptr && gui->Mouse.FocusID == ID;
}

// The ID and GUI are read before the base Click, which may run a handler.
void TZorvaEdit::Click() {
    const int id = ID;
    TZorvaGUI* gui = GUI();
    TZorvaGUIComponent::Click();
    // The handler may have destroyed this edit; the focus only needs the ID.
    if (gui != nullptr) gui->Mouse.FocusID = id;
}

void TZorvaEdit::Unfocus() {
    if (TZorvaGUI* gui = GUI()) gui->Mouse.FocusID = -1;
}

void TZorvaEdit::TypeCharacter(uint16_t key) {
    // Code 8 removes the character before the caret; a caret past the end only steps back.
    if (key == 8) {
        if (CaretPos >= 1) {
            if (CaretPos <= Length()) Text.erase(static_cast<size_t>(CaretPos - 1), 1);
            --CaretPos;
        }
        return;
    }
    if (key == 13) return;
    // A negative MaxLength means no limit.
    if (MaxLength >= 0 && Length() >= MaxLength) return;
    auto c = static_cast<unsigned char>(key & 0xFF);
    // Conversion comes before the checks, and a character the font lacks (or any character without
    // a font) is dropped.
    if (CharFilter == 4) c = ToUpperChar(c);
    if (CharFilter == 5) c = ToLowerChar(c);
    if (CharFilter == 1 && !IsUpperChar(c)) return;
    if (CharFilter == 2 && !IsLowerChar(c)) return;
    if (CharFilter == 3 && !(c >= '0' && c <= '9')) return;
    if (!FontHasCharacter(c)) return;
    const size_t at = static_cast<size_t>(std::clamp(CaretPos, 0, Length()));
    Text.insert(at, 1, static_cast<char>(c));
    ++CaretPos;
}

void TZorvaEdit::EditKey(uint16_t key) {
    switch (key) {
    case 35: CaretPos = Length(); break;
    case 36: CaretPos = 0; break;
    case 37: CaretPos = std::max(CaretPos, 1) - 1; break;
    case 39: CaretPos = std::min(CaretPos + 1, Length()); break;
    case 46:
        // Deletes the character at the caret only when the caret lies inside the text.
        if (Length() > 0 && CaretPos != Length() && CaretPos >= 0 && CaretPos < Length())
            Text.erase(static_cast<size_t>(CaretPos), 1);
        break;
    default: break;
    }
}

void TZorvaEdit::Key(bool isChar, uint16_t& key, TGUIShiftState shift) {
    // The base handler gets key by reference before this edit uses it.
    TZorvaGUIComponent::Key(isChar, key, shift);
    if (ReadOnly) return;
    if (isChar) TypeCharacter(key);
    else EditKey(key);
}

// ---------------------------------------------------------------------------
// Bar

TZorvaBar::TZorvaBar(TZorvaGUIList* list) : TZorvaGUIComponent(list) {}

// The upper bound is at least Min, so a Max below Min pins Position to Min.
void TZorvaBar::ClampPosition() { Position = std::clamp(Position, Min, std::max(Min, Max)); }

void TZorvaBar::Click() {
    if (!Changeable) return;
    const TZorvaGUI* gui = GUI();
    if (gui == nullptr) return;
    const int steps = Max - Min + 1;
    if (steps <= 0) return;  // an empty range has no step to click
    if (!Vertical) {
        const float step = static_cast<float>(Width) / static_cast<float>(steps);
        if (step == 0) return;
        // Width 200 and Min 0, Max 9 make steps of 20; a click 50 pixels in gives 2.5, rounded to
        // 2.
        Position = static_cast<int>(std::nearbyint((gui->Mouse.MouseX - X) / step + Min));
    } else {
        const float step = static_cast<float>(Height) / static_cast<float>(steps);
        if (step == 0) return;
        // Vertically Max is at the top: Height 100, Max 9 and a click 25 pixels down give 6.5,
        // truncated to 6.
        Position = static_cast<int>(std::trunc(Max - (gui->Mouse.MouseY - Y) / step));
    }
    ClampPosition();
}

// ---------------------------------------------------------------------------
// Scroll bar

TZorvaScrollBar::TZorvaScrollBar(TZorvaGUIList* list) : TZorvaBar(list) {}

void TZorvaScrollBar::Click() {
    const TZorvaGUI* gui = GUI();
    if (gui == nullptr) return;
    const int steps = Max - Min + 1;
    if (steps <= 0) return;
    const int stepSize = (Vertical ? Height : Width) / steps;
    if (stepSize == 0) return;  // narrower than its steps: no step can be told apart
    // Integer steps match the drawn thumb: Width 205 with ten steps gives 20, so a click 199
    // pixels in selects Min + 9.
    if (!Vertical) Position = Min + (gui->Mouse.MouseX - X) / stepSize;
    else Position = Max - (gui->Mouse.MouseY - Y) / stepSize;
    ClampPosition();
}
