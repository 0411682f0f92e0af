// Drawing of the GUI's widgets through the image lists and the bitmap font,
// and the GUI's view of the screen.
#include <algorithm>
#include <cmath>

#include "engine/ZorvaBitmapFont.h"
#include "engine/ZorvaGUI.h"
#include "engine/ZorvaGUIWidgets.h"
#include "engine/ZorvaImageList.h"
#include "platform/Application.h"

namespace {

// std::nearbyint follows the current rounding mode; in the default mode halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }
// The cast keeps the low byte, so shifts 24, 16, 8 and 0 take the alpha, red, green and blue bytes
// of an ARGB value.
uint8_t ChannelOf(TARGB color, int shift) { return static_cast<uint8_t>(color >> shift); }

// Stretches the state's picture, or its Pattern, over the widget's width and height at its
// position, turned by its Rotation and tinted by the state's colour split into channels; a state
// without a picture draws nothing.
void DrawStretchedState(const TZorvaGUIComponent& w, const TGUIStateImage& state) {
    if (state.Image == nullptr) return;
    state.Image->DrawStretched(TRect{0, 0, w.Width, w.Height}, w.X, w.Y, w.Rotation, 0.5f, 0.5f, 1, 1,
                               ChannelOf(state.Color, 16), ChannelOf(state.Color, 8), ChannelOf(state.Color, 0),
                               ChannelOf(state.Color, 24), w.FlipVertical, w.Mirror, state.Pattern, state.BlendMode);
}

// Draws the overlay at the picture's own size with the colour passed whole; it does not check
// Image, so every caller tests States[3].Image first.
void DrawOverlay(const TZorvaGUIComponent& w, const TGUIStateImage& overlay, float angle) {
    overlay.Image->DrawColor(w.X, w.Y, angle, 0.5f, 0.5f, 1, 1, overlay.Color, w.FlipVertical, w.Mirror,
                             overlay.Pattern, overlay.BlendMode);
}

// Draws only the source rectangle of the picture, unturned and unflipped, always with blend mode 0
// whatever the state's BlendMode says.
void DrawPartOf(const TGUIStateImage& state, const TRect& source, int x, int y) {
    state.Image->DrawPart(source, x, y, 0, 0.5f, 0.5f, 1, 1, ChannelOf(state.Color, 16), ChannelOf(state.Color, 8),
                          ChannelOf(state.Color, 0), ChannelOf(state.Color, 24), false, false, state.Pattern, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// The GUI and its screen

void TZorvaGUI::UpdateMouseScale() {
    // The device shows the back buffer scaled to fit the window (letter-boxed in
    // full screen) and already maps the window's mouse messages back into
    // back-buffer pixels, so the positions need no further scaling here.
    MouseScaleX = MouseScaleY = 1;
}

// Pattern -1 draws the whole picture at the back buffer's origin.
void TZorvaGUI::DrawBackground() {
    if (BackgroundImage != nullptr) BackgroundImage->Draw(0, 0, -1);
}

// ---------------------------------------------------------------------------
// Widgets

void TZorvaGUIComponent::InheritFontLook() {
    // Without a font nothing changes; otherwise the colour and scale come from the font and any
    // per-character turn is cleared.
    if (Font == nullptr) return;
    TextColor = MakeARGB(Font->GetRed(), Font->GetGreen(), Font->GetBlue(), Font->GetAlpha());
    CharRotation = 0;
    ScaleX = Font->ScaleX;
    ScaleY = Font->ScaleY;
}

void TZorvaGUIComponent::DrawStateImage() {
    int s = 0;
    const TZorvaGUI* gui = GUI();
    if (gui != nullptr) {
        // While something is highlighted, the pointer's hover shows only on it.
        const bool highlighted = gui->HighlightID == ID;
        // With widget 7 highlighted and the pointer over widget 5, widget 5 draws normal and
        // widget 7 hovered; with nothing highlighted, the pointed widget shows pressed while the
        // left button is held.
        const bool hovered = gui->Mouse.HoverID == ID && (gui->HighlightID == 0 || highlighted);
        if (hovered) s = gui->Mouse.LeftDown ? 2 : 1;
        else if (highlighted) s = 1;
    }
    // A state without a picture falls back to the normal look, so a widget needs only its state-0
    // picture.
    if (States[s].Image == nullptr) s = 0;
    DrawStretchedState(*this, States[s]);
    // Only the state actually drawn advances, one step per Draw call.
    if (States[s].Animate) StepAnimation(s);
}

void TZorvaGUIComponent::Draw() { DrawStateImage(); }

void TZorvaButton::Draw() {
    DrawStateImage();
    if (Selected && States[3].Image != nullptr) DrawOverlay(*this, States[3], 0);
    // The overlay's animation advances even on frames where it is not drawn because the button is
    // not Selected.
    if (States[3].Animate) StepAnimation(3);
    if (Font == nullptr) return;
    const int h = Font->TextHeight(" ");
    // The caption is centred on the height of a space: with Height 40, a space 16 high and ScaleY
    // 1, it starts 12 pixels below Y before CaptionOffsetY.
    const int y = Height / 2 - RoundEven(h * static_cast<double>(ScaleY)) / 2 + CaptionOffsetY + Y;
    const int x = CenterCaption ? Width / 2 - RoundEven(Font->TextWidth(Caption) * static_cast<double>(ScaleX)) / 2 +
                                      X + CaptionOffsetX
                                : X + CaptionOffsetX + Width / 4;
    Font->TextOutEx(x, y, 0, ScaleX, ScaleY, TextColor, Caption, 0);
}

bool TZorvaEdit::FontHasCharacter(unsigned char c) const { return Font != nullptr && Font->HasCharacter(c); }

// The room excludes both margins and a caret's width: Width 100, TextOffsetX 5 and an 8-wide "_"
// leave 82; leading characters are dropped one by one until the mark plus the rest fits, which can
// leave only the mark.
std::string TZorvaEdit::VisibleText(size_t& hidden) const {
    hidden = 0;
    if (!ShowEndWhenLong || Font == nullptr) return Text;
    auto width = [this](const std::string& s) { return RoundEven(Font->TextWidth(s) * static_cast<double>(ScaleX)); };
    const int room = Width - 2 * TextOffsetX - width("_");
    if (width(Text) <= room) return Text;
    const std::string mark = Font->HasCharacter(0x85) ? std::string("\x85") : std::string("...");
    while (hidden < Text.size() && width(mark + Text.substr(hidden)) > room) ++hidden;
    return mark + Text.substr(hidden);
}

void TZorvaEdit::Draw() {
    DrawStateImage();
    if (Font != nullptr) {
        size_t hidden = 0;
        const std::string shown = VisibleText(hidden);
        // Zero when the text is not shortened, since hidden is then 0 and the whole text is shown;
        // otherwise the length of the mark.
        const size_t markLength = shown.size() - (Text.size() - hidden);
        const int ty =
            Height / 2 - static_cast<int>(std::trunc(Font->GlyphCellHeight * static_cast<double>(ScaleY))) / 2 + Y;
        if (CharRotation == 0) {
            // A turned text pivots on half the scaled field size; the font's centre is put back to
            // 0 after drawing, as the font is shared.
            if (Rotation != 0) {
                Font->CenterX =
                    static_cast<float>(static_cast<int>(std::trunc(Width * static_cast<double>(ScaleX))) / 2);
                Font->CenterY =
                    static_cast<float>(static_cast<int>(std::trunc(Height * static_cast<double>(ScaleY))) / 2);
            }
            Font->TextOutEx(X + TextOffsetX, ty, Rotation, ScaleX, ScaleY, TextColor, shown, TextBlendMode);
        } else {
            for (size_t i = 0; i < shown.size(); ++i) {
                const std::string one(1, shown[i]);
                // Each character is drawn alone, placed at i times its own scaled width.
                const int step = RoundEven(Font->TextWidth(one) * static_cast<double>(ScaleX) * static_cast<double>(i));
                Font->TextOutEx(X + TextOffsetX + step, ty, CharRotation, ScaleX, ScaleY, TextColor, one,
                                TextBlendMode);
            }
        }
        if (ShowCaret && Focused()) {
            // The caret stands after its character as drawn; before the shown end, at the ellipsis.
            const size_t caret = static_cast<size_t>(std::clamp(CaretPos, 0, Length()));
            // With hidden 4, a three-dot mark and the caret at 6, this takes the mark plus two
            // shown characters; a caret inside the hidden part stays just after the mark.
            const std::string before =
                caret >= hidden ? shown.substr(0, markLength + caret - hidden) : shown.substr(0, markLength);
            if (Rotation == 0) {
                const int w = Font->TextWidth(before);
                Font->TextOutEx(X + TextOffsetX + RoundEven(w * static_cast<double>(ScaleX)), ty, CharRotation, ScaleX,
                                ScaleY, TextColor, CaretText, TextBlendMode);
            } else {
                const int w = Font->TextWidth(before);
                // Rotation is in degrees; the caret moves along the turned baseline by the
                // unscaled width of the text before it.
                const double a = Rotation * 3.14159265358979323846 / 180.0;
                Font->TextOutEx(RoundEven(std::cos(a) * w + X + TextOffsetX), ty + RoundEven(std::sin(a) * w), Rotation,
                                ScaleX, ScaleY, TextColor, CaretText, TextBlendMode);
            }
        }
        Font->CenterX = 0;
        Font->CenterY = 0;
    }
    // The overlay marks a selected or focused edit and turns with the text.
    if (States[3].Image != nullptr && (Selected || Focused())) DrawOverlay(*this, States[3], Rotation);
    if (States[3].Animate) StepAnimation(3);
}

void TZorvaBar::Draw() {
    DrawStateImage();
    // A Position of 0 draws neither the fill nor the value text.
    if (Position == 0) return;
    const int range = Max - Min;
    if (States[3].Image != nullptr && range != 0) {
        if (!Vertical) {
            // Min 0, Max 100, Position 25 and Width 200 fill 50 pixels from the left.
            const int fill = (Position - Min) * Width / range;
            DrawPartOf(States[3], TRect{0, 0, fill, Height}, X, Y);
        } else {
            // Vertically the fill grows from the bottom: Height 80 and Position 25 give 60, so the
            // part of the picture from row 60 down is drawn at Y + 60.
            const int fill = Height - (Position - Min) * Height / range;
            DrawPartOf(States[3], TRect{0, fill, Width, Height}, X, Y + fill);
        }
    }
    if (ShowValue && Font != nullptr) {
        // The value is centred on the width of "100", not on its own width.
        Font->TextOut(X + (Width - Font->TextWidth("100")) / 2, Y + Height / 2 - Font->TextHeight(" ") / 2,
                      std::to_string(Position), 0);
    }
}

void TZorvaScrollBar::Draw() {
    // A scroll bar always draws its normal picture, with no hover or pressed look.
    DrawStretchedState(*this, States[0]);
    if (States[3].Image == nullptr) return;
    const int steps = Max + 1 - Min;
    if (steps <= 0) return;
    if (!Vertical) {
        // Width 200, Min 0 and Max 9 give ten steps of 20 pixels, so Position 3 puts the thumb at
        // X + 60.
        const int size = Width / steps;
        DrawPartOf(States[3], TRect{0, 0, size, Height}, X + (Position - Min) * size, Y);
    } else {
        const int size = Height / steps;
        // Vertically Position Min takes the bottom slot and Max the top one.
        DrawPartOf(States[3], TRect{0, 0, Width, size}, X, Y + Height - (Position - Min + 1) * size);
    }
}
