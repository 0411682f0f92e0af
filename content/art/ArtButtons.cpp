// The art kit's buttons: glass faces with a gold rim in three looks.
#include <algorithm>

#include "content/art/ArtKit.h"

namespace art {

// A pattern of 0 or less gives Normal, 1 gives Hover, and anything from 2 up gives Disabled. For
// example, LookOf(5) is Disabled.
Look LookOf(int pattern) { return pattern <= 0 ? Look::Normal : pattern == 1 ? Look::Hover : Look::Disabled; }

Color CaptionColor(Look look) {
    switch (look) {
    case Look::Hover: return palette::GoldLight;
    case Look::Disabled: return Hex(0xB4C2C4);
    case Look::Normal: break;
    }
    return palette::Cream;
}

namespace {

// The face gradient runs from top to bottom, the rim gradient from rimTop to rimBottom. gloss is
// the alpha of the white at the top of the gloss band.
struct FaceColors {
    Color top, bottom, rimTop, rimBottom;
    double gloss;
};

FaceColors ColorsOf(Look look) {
    using namespace palette;
    switch (look) {
    case Look::Hover: return {Hex(0x4CC2CE), Hex(0x136C7E), Hex(0xFFF6CC), Gold, 0.4};
    case Look::Disabled: return {Disabled, Disabled.Mix(Abyss, 0.45), Hex(0xA9B4B4), Hex(0x5F6A6A), 0.12};
    case Look::Normal: break;
    }
    return {ButtonFace, ButtonDeep, GoldLight, GoldDark, 0.26};
}

}  // namespace

void DrawButtonFace(cairo_t* cr, const Rect& r, Look look, double radius) {
    const FaceColors colors = ColorsOf(look);
    // Hover draws three gold rings grown by 2.4, 1.6 and 0.8 px, largest first, each at alpha
    // 0.22. The layers overlap near the face, so the halo is strongest there. The other looks draw
    // a dark copy of the shape 1.5 px lower as a drop shadow.
    if (look == Look::Hover) {
        // A warm halo that stays inside the picture.
        for (int i = 3; i >= 1; --i) {
            RoundedRectPath(cr, r.Inset(-i * 0.8), radius + i * 0.8);
            SetColor(cr, palette::Gold.WithAlpha(0.22));
            cairo_fill(cr);
        }
    } else {
        RoundedRectPath(cr, {r.x, r.y + 1.5, r.w, r.h}, radius);
        SetColor(cr, palette::Abyss.WithAlpha(0.45));
        cairo_fill(cr);
    }
    // Face.
    RoundedRectPath(cr, r, radius);
    // The gradient's x coordinates are both 0, so the colour varies only with y, from the top of r
    // to its bottom.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, r.y, 0, r.Bottom());
    cairo_pattern_add_color_stop_rgb(face, 0, colors.top.r, colors.top.g, colors.top.b);
    cairo_pattern_add_color_stop_rgb(face, 1, colors.bottom.r, colors.bottom.g, colors.bottom.b);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // Gloss on the upper half.
    const Rect gloss{r.x + 3, r.y + 2.5, r.w - 6, r.h * 0.45};
    RoundedRectPath(cr, gloss, std::max(1.0, radius - 2.5));
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, gloss.y, 0, gloss.Bottom());
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, colors.gloss);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0.02);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    // Rim.
    RoundedRectPath(cr, r.Inset(1), radius - 1);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, r.y, 0, r.Bottom());
    cairo_pattern_add_color_stop_rgb(rim, 0, colors.rimTop.r, colors.rimTop.g, colors.rimTop.b);
    cairo_pattern_add_color_stop_rgb(rim, 1, colors.rimBottom.r, colors.rimBottom.g, colors.rimBottom.b);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, look == Look::Hover ? 2.6 : 1.8);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
}

void DrawButton(cairo_t* cr, const Rect& r, std::string_view caption, Look look, double fontSize) {
    // The radius is capped at 12 and at half the height. A 40 px button gets 12, and a 20 px
    // button gets 10, which makes fully round ends.
    DrawButtonFace(cr, r, look, std::min(12.0, r.h / 2));
    TextStyle style;
    style.color = CaptionColor(look);
    // Disabled captions get a fainter shadow. The box is shifted down 0.5 px before the caption is
    // centred in it.
    style.shadow = look == Look::Disabled ? 0.3 : 0.75;
    DrawTextInBox(cr, {Face::Display, fontSize}, caption, {r.x, r.y + 0.5, r.w, r.h}, Align::Center, style);
}

}  // namespace art
