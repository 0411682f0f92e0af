// The menus' decorations: the pointer, its bubbles, the two light sprites,
// the player list's highlight, the help page's animated keys and the notes' panel.
#include <cmath>

#include "content/art/menus/MenuPieces.h"

namespace menuart {

namespace {

using namespace art;

constexpr int kFrames = 8;

// The pointer: a gold arrow whose tip is 12 pixels below the picture's top
// (where the game puts the system pointer), with a glint that runs along it.
constexpr int kCursorWidth = 32, kCursorHeight = 48;
constexpr double kTipX = 1.5, kTipY = 12;

void ArrowPath(cairo_t* cr) {
    cairo_move_to(cr, kTipX, kTipY);
    cairo_line_to(cr, kTipX, kTipY + 27);
    cairo_line_to(cr, kTipX + 7, kTipY + 21);
    cairo_line_to(cr, kTipX + 12, kTipY + 32);
    cairo_line_to(cr, kTipX + 17, kTipY + 30);
    cairo_line_to(cr, kTipX + 12, kTipY + 19.5);
    cairo_line_to(cr, kTipX + 21, kTipY + 19.5);
    cairo_close_path(cr);
}

void DrawCursor(cairo_t* cr, int frame) {
    // Shadow.
    {
        Translated shadow(cr, 2, 2);
        ArrowPath(cr);
        SetColor(cr, palette::Abyss.WithAlpha(0.45));
        cairo_fill(cr);
    }
    ArrowPath(cr);
    FillPathVertical(cr, kTipY, kTipY + 32, palette::GoldLight, palette::Gold.Mix(palette::GoldDark, 0.35));
    // The glint: a light band that sweeps down the arrow over the eight frames.
    {
        Saved saved(cr);
        ArrowPath(cr);
        cairo_clip(cr);
        const double y = kTipY - 6 + frame * 5.5;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kCursorWidth, y - 10);
        cairo_line_to(cr, kCursorWidth, y - 4);
        cairo_line_to(cr, 0, y + 6);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xFFFFFF, 0.7));
        cairo_fill(cr);
    }
    ArrowPath(cr);
    SetColor(cr, Hex(0x3A2208));
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // A tiny gem in the arrow that breathes.
    const double pulse = 0.5 + 0.5 * std::sin(frame * 2 * M_PI / kFrames);
    DrawGlow(cr, kTipX + 5.5, kTipY + 15, 4 + pulse * 2, Hex(0x9FF4FF, 0.6 + 0.3 * pulse));
}

void DrawLightCorner(cairo_t* cr) {
    // Rays fanning from the top-left corner.
    Random random(0x11E2);
    for (int i = 0; i < 7; ++i) {
        const double angle = 0.35 + i * 0.16 + random.Range(-0.04, 0.04);
        const double spread = random.Range(0.035, 0.07);
        const double length = random.Range(250, 330);  // fades out inside the picture
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(angle - spread) * length, std::sin(angle - spread) * length);
        cairo_line_to(cr, std::cos(angle + spread) * length, std::sin(angle + spread) * length);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 10, 0, 0, length);
        const double alpha = random.Range(0.18, 0.32);
        cairo_pattern_add_color_stop_rgba(p, 0, palette::Light.r, palette::Light.g, palette::Light.b, alpha);
        cairo_pattern_add_color_stop_rgba(p, 1, palette::Light.r, palette::Light.g, palette::Light.b, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    DrawGlow(cr, 0, 0, 120, palette::Light.WithAlpha(0.35));
}

void DrawLightShafts(cairo_t* cr) {
    Random random(0x5AF7);
    DrawLightRays(cr, {0, 0, 520, 360}, random, 6, 0.22);
}

void DrawChooseLine(cairo_t* cr) {
    const Rect bar{1, 1, 282, 16};
    RoundedRectPath(cr, bar, 8);
    cairo_pattern_t* p = cairo_pattern_create_linear(bar.x, 0, bar.Right(), 0);
    cairo_pattern_add_color_stop_rgba(p, 0, palette::Gold.r, palette::Gold.g, palette::Gold.b, 0.06);
    cairo_pattern_add_color_stop_rgba(p, 0.5, palette::Gold.r, palette::Gold.g, palette::Gold.b, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 1, palette::Gold.r, palette::Gold.g, palette::Gold.b, 0.06);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, palette::GoldLight.WithAlpha(0.85));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Key animation: the key that `frame` presses, and how far (a press, then its glow fading).
struct KeyBeat {
    int key;
    double press, glow;
};

KeyBeat BeatOf(int frame) { return {frame / 2, frame % 2 == 0 ? 1.0 : 0.0, frame % 2 == 0 ? 1.0 : 0.45}; }

enum class Dir { Up, Left, Down, Right };

void DrawTriangle(cairo_t* cr, const Rect& key, Dir dir, double press) {
    const double cx = key.CenterX(), cy = key.CenterY() + 2 + press * 4, s = 6;
    switch (dir) {
    case Dir::Up:
        cairo_move_to(cr, cx, cy - s);
        cairo_line_to(cr, cx + s, cy + s * 0.6);
        cairo_line_to(cr, cx - s, cy + s * 0.6);
        break;
    case Dir::Down:
        cairo_move_to(cr, cx, cy + s);
        cairo_line_to(cr, cx + s, cy - s * 0.6);
        cairo_line_to(cr, cx - s, cy - s * 0.6);
        break;
    case Dir::Left:
        cairo_move_to(cr, cx - s, cy);
        cairo_line_to(cr, cx + s * 0.6, cy - s);
        cairo_line_to(cr, cx + s * 0.6, cy + s);
        break;
    case Dir::Right:
        cairo_move_to(cr, cx + s, cy);
        cairo_line_to(cr, cx - s * 0.6, cy - s);
        cairo_line_to(cr, cx - s * 0.6, cy + s);
        break;
    }
    cairo_close_path(cr);
    SetColor(cr, palette::Ink);
    cairo_fill(cr);
}

// Four keys in the arrow-key layout; the beat goes up, right, down, left.
// The arrows' keys show their triangles; the other cross is blank, for the
// game to write the names of the player's keys on.
void DrawKeyCross(cairo_t* cr, int frame, bool arrows) {
    const Rect keys[4] = {{36, 1, 32, 34}, {71, 36, 32, 34}, {36, 36, 32, 34}, {1, 36, 32, 34}};
    const Dir dirs[4] = {Dir::Up, Dir::Right, Dir::Down, Dir::Left};
    const KeyBeat beat = BeatOf(frame);
    for (int k = 0; k < 4; ++k) {
        const double press = k == beat.key ? beat.press : 0, glow = k == beat.key ? beat.glow : 0;
        DrawKeyCap(cr, keys[k], "", press, glow, 15);
        if (arrows) DrawTriangle(cr, keys[k], dirs[k], press);
    }
}

// One wide key that is pressed and lit on the first frames of the cycle.
void DrawWideKey(cairo_t* cr, int frame, const char* label) {
    const double press = frame == 0 || frame == 1 ? 1.0 : 0.0;
    const double glow = frame < 4 ? 1.0 - frame * 0.25 : 0.0;
    DrawKeyCap(cr, {2, 0, 86, 32}, label, press, glow, 14);
}

// The panel under a short note the game shows over any screen: a small pane
// of the menus' glass; the game writes the words.
void DrawNotePanel(cairo_t* cr) {
    DrawSoftShadow(cr, {10, 8, 460, 48}, 14, 7, 0.5);
    DrawGlassPanel(cr, {10, 6, 460, 48}, 14);
}

}  // namespace

void AddDecorations(Pictures& out) {
    out.push_back(Patterns("mousecursor", kCursorWidth, kCursorHeight, kFrames, false, DrawCursor));
    out.push_back(Single("ballon", 14, 14, [](cairo_t* cr) { DrawBubble(cr, 7, 7, 6.2, 1); }));
    out.push_back(Single("light1", 520, 360, DrawLightShafts));
    out.push_back(Single("light2", 380, 320, DrawLightCorner));
    out.push_back(Single("chooseline", 284, 18, DrawChooseLine));
    out.push_back(
        Patterns("bm_arrows", 104, 71, kFrames, false, [](cairo_t* cr, int f) { DrawKeyCross(cr, f, true); }));
    out.push_back(
        Patterns("bm_words", 104, 71, kFrames, false, [](cairo_t* cr, int f) { DrawKeyCross(cr, f, false); }));
    out.push_back(Patterns("bm_esc", 90, 32, kFrames, false, [](cairo_t* cr, int f) { DrawWideKey(cr, f, "Esc"); }));
    out.push_back(
        Patterns("bm_enter", 90, 32, kFrames, false, [](cairo_t* cr, int f) { DrawWideKey(cr, f, "Enter"); }));
    out.push_back(Single("note", 480, 64, DrawNotePanel));
}

}  // namespace menuart
