// The words of the help pages and the pause box that name the player's keys
// and pad buttons, written over the pictures at run time in the pictures' own
// faces, so that a rebinding or a pad of another kind reads right at once.
#include "game/lang/Words.h"
#include "game/menus/ControlWordPlaces.h"
#include "game/menus/MenuDecorations.h"
#include "game/menus/TextFit.h"
#include "game/Unit_pr.h"
#include "platform/VirtualKeys.h"

namespace {

using namespace controlwords;

constexpr TARGB kSentenceColor = MakeARGB(255, 248, 228, 255);
constexpr TARGB kPauseLineColor = MakeARGB(168, 216, 218, 255);
constexpr TARGB kCapColor = MakeARGB(6, 34, 46, 255);
// The soft dark shadow the pictures put under their text: a close one and a fainter, lower one.
constexpr TARGB kShadowNear = MakeARGB(6, 34, 46, 153);
constexpr TARGB kShadowFar = MakeARGB(6, 34, 46, 69);
constexpr int kGasSentenceLines = 2;

enum class TAlign { Left, Centre, Right };

struct TStyle {
    const char* Face;
    bool Bold;
    TARGB Color;
    bool Shadow;
};
constexpr TStyle kSentence{kSentenceFace, false, kSentenceColor, true};
constexpr TStyle kPauseLine{kSentenceFace, false, kPauseLineColor, true};
constexpr TStyle kCapName{kKeyFace, true, kCapColor, false};

int Pixels(int points) { return (points * 96 + 36) / 72; }

TTextMeasure Measure(TForm1& form, const TStyle& style) {
    return [&form, style](const std::string& text, int size) {
        return form.ControlWordFont(style.Face, size, style.Bold).TextWidthUtf8(text);
    };
}

// One line at `size`, its baseline at `baseline`, shortened to `room`.
void WriteLine(TForm1& form, const TStyle& style, int size, const std::string& text, int x, int baseline, TAlign align,
               int room) {
    if (text.empty()) return;
    const std::string shown = Shorten(TCuttableText{"", text, ""}, room, size, Measure(form, style));
    TZorvaFont& font = form.ControlWordFont(style.Face, size, style.Bold);
    const int width = font.TextWidthUtf8(shown);
    const int left = align == TAlign::Left ? x : align == TAlign::Right ? x - width : x - width / 2;
    const int top = baseline - font.Ascent();
    if (style.Shadow) {
        font.SetColor(kShadowFar);
        font.TextOutUtf8(left + 1, top + 2, shown);
        font.SetColor(kShadowNear);
        font.TextOutUtf8(left, top + 1, shown);
    }
    font.SetColor(style.Color);
    font.TextOutUtf8(left, top, shown);
}

// One line made as small as it must to fit, down to `smallest`, then shortened.
void WriteFitted(TForm1& form, const TStyle& style, int size, int smallest, const std::string& text,
                 const TLinePlace& place, TAlign align) {
    const int fitted = FitSize({text}, place.Room, size, smallest, Measure(form, style));
    WriteLine(form, style, fitted, text, place.X, place.Baseline, align, place.Room);
}

// A key's name on a cap's face (`top` is the face's top), centred by the height of capitals.
void WriteOnCap(TForm1& form, const std::string& name, int left, int top, int width, int height, int size) {
    const int fitted = FitSize({name}, width - 4, size, kSmallestCapSize, Measure(form, kCapName));
    const int baseline = top + (height + Pixels(fitted) * 78 / 100) / 2;
    WriteLine(form, kCapName, fitted, name, left + width / 2, baseline, TAlign::Centre, width - 4);
}

// The cross picture's key of each place in the cross's order (up, left, down,
// right) in its beat, which goes up, right, down, left.
constexpr int kBeatOfPlace[kCrossKeys] = {0, 3, 2, 1};

void WriteCrossNames(TForm1& form, const THelpButton& cross, const TKeyCross& keys) {
    for (int i = 0; i < kCrossKeys; ++i) {
        const TCapPlace& cap = kCrossCaps[i];
        const bool pressed = cross.PatternIndex / 2 == kBeatOfPlace[i] && cross.PatternIndex % 2 == 0;
        const int left = static_cast<int>(cross.X) + cap.X;
        const int top = static_cast<int>(cross.Y) + cap.Y + (pressed ? kCapPressDepth : 0);
        WriteOnCap(form, keys.Names[static_cast<size_t>(i)], left, top, cap.Width, cap.Height, kCrossCapSize);
    }
}

}  // namespace

TZorvaFont& TForm1::ControlWordFont(const std::string& face, int size, bool bold) {
    std::unique_ptr<TZorvaFont>& font = ControlWordFonts[{face, size, bold}];
    if (font == nullptr) {
        font = std::make_unique<TZorvaFont>(&ZorvaScreen1);
        font->SetFont(face, size, bold ? fsBold : 0);
    }
    return *font;
}

TControlWords TForm1::ControlWordsNow() const {
    return MakeControlWords(Controls, PadKindNow(), platform::KeyNameInLayout);
}

void TForm1::ShowHelpKeyCrosses() {
    // The left cross shows the first keys of the steering actions, the right
    // one the second keys: as arrows when they are the arrow keys, else blank
    // caps the page writes the keys' names on; a cross without keys is hidden.
    for (int slot = 0; slot < kKeysPerAction; ++slot) {
        THelpButton* cross = HelpButtons[static_cast<size_t>(slot)];
        if (cross == nullptr) continue;
        const TKeyCross& keys = HelpWords.Crosses[static_cast<size_t>(slot)];
        cross->SetImage(MenuPicture(keys.Arrows ? "bm_arrows" : "bm_words"));
        cross->Visible = HelpPage == 2 && !keys.Empty();
    }
}

void TForm1::DrawHelpControlWords() {
    const TControlWords words = ControlWordsNow();
    auto look = [](const TKeyCross& keys) { return keys.Empty() ? 0 : keys.Arrows ? 1 : 2; };
    bool crossesChanged = false;
    for (size_t slot = 0; slot < words.Crosses.size(); ++slot)
        crossesChanged = crossesChanged || look(words.Crosses[slot]) != look(HelpWords.Crosses[slot]);
    HelpWords = words;
    if (crossesChanged) ShowHelpKeyCrosses();
    if (HelpPage == 2) {
        WriteFitted(*this, kSentence, kSentenceSize, kSmallestSentenceSize, words.SwimKeys, kSwimKeysLine,
                    TAlign::Left);
        WriteFitted(*this, kSentence, kSentenceSize, kSmallestSentenceSize, words.SwimPad, kSwimPadLine, TAlign::Left);
        WriteFitted(*this, kSentence, kSentenceSize, kSmallestSentenceSize, words.BackMeaning, kBackLine, TAlign::Left);
        WriteFitted(*this, kSentence, kSentenceSize, kSmallestSentenceSize, words.PadButtons, kPadButtonsLine,
                    TAlign::Right);
        const int capTop = kCapRowCentreY - kCapHeight / 2, capFace = kCapHeight - 6;
        WriteOnCap(*this, words.GasKey, kGasCapLeft, capTop, kCapWidth, capFace, kCapSize);
        WriteOnCap(*this, words.PauseKey, kPauseCapLeft, capTop, kCapWidth, capFace, kCapSize);
        for (int slot = 0; slot < kKeysPerAction; ++slot) {
            const THelpButton* cross = HelpButtons[static_cast<size_t>(slot)];
            const TKeyCross& keys = words.Crosses[static_cast<size_t>(slot)];
            if (cross != nullptr && cross->Visible && !keys.Arrows) WriteCrossNames(*this, *cross, keys);
        }
    }
    if (HelpPage == 3) {
        // In at most two lines: smaller while it needs more, the last line shortened at the smallest size.
        TWrappedSentence& shown = GasSentenceShown;
        if (shown.Text != words.GasSentence || shown.Lines.empty()) {
            shown.Text = words.GasSentence;
            const TTextMeasure measure = Measure(*this, kSentence);
            for (shown.Size = kSentenceSize;; --shown.Size) {
                shown.Lines = WrapLines(shown.Text, kGasSentence.Room, shown.Size, measure);
                if (shown.Lines.size() <= kGasSentenceLines || shown.Size == kSmallestSentenceSize) break;
            }
            if (shown.Lines.size() > kGasSentenceLines) {
                std::string rest;
                for (size_t i = kGasSentenceLines - 1; i < shown.Lines.size(); ++i)
                    rest += (rest.empty() ? "" : " ") + shown.Lines[i];
                shown.Lines.resize(kGasSentenceLines);
                shown.Lines.back() = rest;
            }
        }
        for (size_t i = 0; i < shown.Lines.size(); ++i)
            WriteLine(*this, kSentence, shown.Size, shown.Lines[i], kGasSentence.X,
                      kGasSentence.Baseline + static_cast<int>(i) * kGasSentenceLineStep, TAlign::Left,
                      kGasSentence.Room);
    }
}

void TForm1::DrawPauseLine() {
    WriteFitted(*this, kPauseLine, kPauseHintSize, kSmallestSentenceSize, PauseLine, kPauseHint, TAlign::Centre);
}
