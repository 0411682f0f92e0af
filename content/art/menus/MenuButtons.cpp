// The menus' picture buttons (three looks stacked: normal, hover, disabled),
// the on/off toggles, the two edits and the sound bar.
#include <cmath>
#include <utility>

#include "content/art/ArtWords.h"
#include "content/art/menus/MenuLayout.h"
#include "content/art/menus/MenuPieces.h"

namespace menuart {

namespace {

using namespace art;

struct CaptionButton {
    const char* name;
    const char* caption;
    int width, height;
    double fontSize;
};

// Sizes fit the places of the pages: a row of buttons keeps the same margins
// to the screen's edges on both sides.
constexpr CaptionButton kCaptionButtons[] = {
    // Main menu column at x 530, one every 43 pixels.
    {"b_stgame", "Start game", 200, 38, 19},
    {"b_opt", "Options", 200, 38, 19},
    {"b_help", "Help", 200, 38, 19},
    {"b_hiscr", "High scores", 200, 38, 19},
    {"b_visit", "Extras", 200, 38, 19},
    {"b_exit", "Exit", 200, 38, 19},
    {"b_presshere", "Not you? Change player", 216, 30, 13},
    // Options.
    {"b_apply", "Apply", 104, 32, 16},
    {"b_cancel", "Cancel", 104, 32, 16},
    {"b_more", "More", 104, 32, 16},
    // Controls.
    {"b_defaults", "Defaults", 104, 32, 16},
    // Comfort.
    {"b_controls", "Controls", 104, 32, 16},
    // Help.
    {"b_prev", "Previous", 116, 32, 16},
    {"b_back1", "Menu", 112, 32, 16},
    {"b_next", "Next", 116, 32, 16},
    // High scores.
    {"b_back", "Back", 160, 32, 16},
    {"b_clrhiscr", "Clear scores", 206, 32, 16},
    {"b_viewwhiscr", "World scores", 140, 29, 14},
    // The table shown: the world's, or back to the player's own (one place, in the title's band).
    {"b_worldview", "World table", 122, 28, 13},
    {"b_localview", "Your table", 122, 28, 13},
    // Dialogs.
    {"b_yes", "Yes", 116, 32, 17},
    {"b_no", "No", 116, 32, 17},
    // Name pages and the player list.
    {"b_ok", "OK", 104, 32, 17},
    {"b_add", "Add", 104, 32, 16},
    {"b_delete", "Delete", 104, 32, 16},
    {"b_back2", "Back", 104, 32, 16},
    {"b_select", "Select", 104, 32, 16},
};

enum class Arrow { Left, Right, Up, Down };

struct ArrowButton {
    const char* name;
    Arrow arrow;
    int width, height;
};

constexpr ArrowButton kArrowButtons[] = {
    {"b_menuleft", Arrow::Left, 28, menulayout::kOptionRowHeight},
    {"b_menuright", Arrow::Right, 28, menulayout::kOptionRowHeight},
    {"b_up", Arrow::Up, 44, 44},
    {"b_down", Arrow::Down, 44, 44},
};

// The face of a button inside its tile: a little room for the hover halo.
Rect FaceOf(int width, int height) { return {2.5, 2.5, width - 5.0, height - 5.5}; }

void DrawArrowGlyph(cairo_t* cr, const Rect& r, Arrow arrow, Look look) {
    const double size = std::min(r.w, r.h) * 0.22;
    const double cx = r.CenterX(), cy = r.CenterY();
    double dx = 0, dy = 0;  // the direction the arrow points
    switch (arrow) {
    case Arrow::Left: dx = -1; break;
    case Arrow::Right: dx = 1; break;
    case Arrow::Up: dy = -1; break;
    case Arrow::Down: dy = 1; break;
    }
    auto triangle = [&](double ox, double oy) {
        cairo_move_to(cr, cx + ox + dx * size * 1.1, cy + oy + dy * size * 1.1);
        cairo_line_to(cr, cx + ox - dx * size * 0.7 - dy * size, cy + oy - dy * size * 0.7 - dx * size);
        cairo_line_to(cr, cx + ox - dx * size * 0.7 + dy * size, cy + oy - dy * size * 0.7 + dx * size);
        cairo_close_path(cr);
    };
    triangle(0, 1.2);
    SetColor(cr, palette::Ink.WithAlpha(0.6));
    cairo_fill(cr);
    triangle(0, 0);
    SetColor(cr, CaptionColor(look));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.5);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// A pill switch: knob right and gold when on, left and cool when off.
void DrawToggle(cairo_t* cr, int width, int height, bool on, Look look) {
    const Rect track{3, 3, width - 6.0, height - 6.0};
    const double radius = track.h / 2;
    if (look == Look::Hover) {
        RoundedRectPath(cr, track.Inset(-2), radius + 2);
        SetColor(cr, palette::Gold.WithAlpha(0.3));
        cairo_fill_preserve(cr);
        SetColor(cr, palette::GoldLight.WithAlpha(0.9));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    DrawWell(cr, track, radius);
    if (on) {
        RoundedRectPath(cr, track.Inset(2), radius - 2);
        FillPathVertical(cr, track.y, track.Bottom(), palette::Kelp.Mix(palette::SurfaceWater, 0.35),
                         palette::KelpDark);
    }
    const double knobRadius = radius - 2.5;
    const double knobX = on ? track.Right() - radius : track.x + radius;
    const double knobY = track.CenterY();
    const Color knob = look == Look::Disabled ? palette::Disabled : on ? palette::Gold : palette::Mist;
    DrawGlow(cr, knobX, knobY + 1, knobRadius + 2, palette::Abyss.WithAlpha(0.6));
    cairo_pattern_t* p =
        cairo_pattern_create_radial(knobX - knobRadius * 0.3, knobY - knobRadius * 0.4, 1, knobX, knobY, knobRadius);
    const Color light = knob.Mix(Hex(0xFFFFFF), 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, knob.Scaled(0.8).r, knob.Scaled(0.8).g, knob.Scaled(0.8).b);
    cairo_arc(cr, knobX, knobY, knobRadius, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The word on the free side of the track.
    TextStyle style;
    style.color = on ? palette::Cream : palette::Mist;
    style.shadow = 0.7;
    const Rect word = on ? Rect{track.x + 4, track.y, track.w - 2 * radius - 2, track.h}
                         : Rect{track.x + 2 * radius - 2, track.y, track.w - 2 * radius, track.h};
    DrawTextInBox(cr, {Face::Display, 12}, Say(on ? "ON" : "OFF"), word, Align::Center, style, 1);
}

// A text field: a dark well with a fine gold frame.
void DrawEditField(cairo_t* cr, int width, int height) {
    const Rect r{1.5, 1.5, width - 3.0, height - 3.0};
    const double radius = std::min(9.0, r.h / 2);
    DrawWell(cr, r, radius);
    RoundedRectPath(cr, r, radius);
    SetColor(cr, palette::Gold.WithAlpha(0.75));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    RoundedRectPath(cr, r.Inset(2.5), radius - 2);
    SetColor(cr, palette::Light.WithAlpha(0.07));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The sound bar: pattern 0 holds the thumb in its top-left step (the bar
// draws only that part), pattern 1 the track, stretched over the bar.
void DrawSoundBar(cairo_t* cr, int pattern) {
    using namespace menulayout;
    const int step = kSoundBarWidth / kSoundSteps;
    if (pattern == 0) {
        const Rect knob{2, 3, step - 4.0, kSoundBarHeight - 6.0};
        DrawGlow(cr, knob.CenterX(), knob.CenterY(), step * 0.8, palette::Gold.WithAlpha(0.35));
        RoundedRectPath(cr, knob, 6);
        FillPathVertical(cr, knob.y, knob.Bottom(), palette::GoldLight, palette::Gold.Mix(palette::GoldDark, 0.5));
        RoundedRectPath(cr, knob.Inset(0.5), 6);
        SetColor(cr, Hex(0xFFF6D8));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, knob.CenterX() + i * 3.5, knob.y + 7);
            cairo_line_to(cr, knob.CenterX() + i * 3.5, knob.Bottom() - 7);
        }
        SetColor(cr, palette::GoldDark);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        return;
    }
    const Rect track{1, 7, kSoundBarWidth - 2.0, kSoundBarHeight - 14.0};
    DrawWell(cr, track, track.h / 2);
    // One rising bubble per step: louder to the right.
    for (int i = 0; i < kSoundSteps; ++i) {
        const double radius = 1.6 + i * 0.45;
        DrawBubble(cr, step * i + step / 2.0, kSoundBarHeight / 2.0, radius, 0.85);
    }
}

// The volume bars of the comfort page: pattern 0 the lit fill (the game shows
// as much of it as the volume), pattern 1 the empty track.
void DrawVolumeBar(cairo_t* cr, int pattern) {
    using namespace menulayout;
    const Rect track{1, 7, kSoundBarWidth - 2.0, kSoundBarHeight - 14.0};
    if (pattern == 1) {
        DrawWell(cr, track, track.h / 2);
        return;
    }
    const Rect fill = track.Inset(2);
    RoundedRectPath(cr, fill, fill.h / 2);
    FillPathVertical(cr, fill.y, fill.Bottom(), palette::GoldLight, palette::Gold.Mix(palette::GoldDark, 0.5));
    for (int i = 1; i < 10; ++i) {
        const double x = fill.x + fill.w * i / 10.0;
        cairo_move_to(cr, x, fill.y + 2);
        cairo_line_to(cr, x, fill.Bottom() - 2);
    }
    SetColor(cr, palette::GoldDark.WithAlpha(0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void AddCaptionButtons(Pictures& out) {
    for (const CaptionButton& b : kCaptionButtons) {
        out.push_back(Patterns(b.name, b.width, b.height, 3, true, [&b](cairo_t* cr, int pattern) {
            DrawButton(cr, FaceOf(b.width, b.height), Say(b.caption), LookOf(pattern), b.fontSize);
        }));
    }
}

void AddArrowButtons(Pictures& out) {
    for (const ArrowButton& b : kArrowButtons) {
        out.push_back(Patterns(b.name, b.width, b.height, 3, true, [&b](cairo_t* cr, int pattern) {
            const Rect face = FaceOf(b.width, b.height);
            DrawButtonFace(cr, face, LookOf(pattern), std::min(10.0, face.h / 2));
            DrawArrowGlyph(cr, face, b.arrow, LookOf(pattern));
        }));
    }
}

// A cell of the controls page: a button face the game writes a key's name on.
void AddControlCells(Pictures& out) {
    constexpr int height = menulayout::kControlCellHeight;
    for (const auto& [name, width] :
         {std::pair{"b_keycell", menulayout::kControlCellWidth}, std::pair{"b_padcell", menulayout::kPadCellWidth}}) {
        out.push_back(Patterns(name, width, height, 3, true, [width](cairo_t* cr, int pattern) {
            DrawButtonFace(cr, FaceOf(width, height), LookOf(pattern), 8);
        }));
    }
}

// A key of the letter board, and the board's panel behind the keys.
void AddLetterBoard(Pictures& out) {
    using namespace menulayout;
    out.push_back(Patterns("b_letter", kBoardKeyWidth, kBoardKeyHeight, 3, true, [](cairo_t* cr, int pattern) {
        DrawButtonFace(cr, FaceOf(kBoardKeyWidth, kBoardKeyHeight), LookOf(pattern), 7);
    }));
    out.push_back(Single("letterboard", kBoardWidth, kBoardHeight, [](cairo_t* cr) {
        const Rect panel{2, 2, kBoardWidth - 4.0, kBoardHeight - 4.0};
        RoundedRectPath(cr, panel, 14);
        FillPathVertical(cr, panel.y, panel.Bottom(), palette::Abyss.Mix(palette::SurfaceWater, 0.25).WithAlpha(0.94),
                         palette::Abyss.WithAlpha(0.96));
        RoundedRectPath(cr, panel.Inset(0.5), 14);
        SetColor(cr, palette::Gold.WithAlpha(0.8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }));
}

// Watching runs: the play button at the start of a table's row, a key of the
// corner that shows the keys held (pattern 1: held) and the corner's panel.
void AddWatchArt(Pictures& out) {
    using namespace menulayout;
    out.push_back(Patterns("b_watch", kWatchButtonWidth, kWatchButtonHeight, 3, true, [](cairo_t* cr, int pattern) {
        const Rect face{1.5, 1.0, kWatchButtonWidth - 3.0, kWatchButtonHeight - 2.0};
        DrawButtonFace(cr, face, LookOf(pattern), face.h / 2);
        const double size = face.h * 0.28, cx = face.CenterX() + size * 0.25, cy = face.CenterY();
        cairo_move_to(cr, cx + size, cy);
        cairo_line_to(cr, cx - size * 0.8, cy - size);
        cairo_line_to(cr, cx - size * 0.8, cy + size);
        cairo_close_path(cr);
        SetColor(cr, CaptionColor(LookOf(pattern)));
        cairo_fill(cr);
    }));
    out.push_back(Patterns("watchkey", kWatchKeyWidth, kWatchKeyHeight, 2, true, [](cairo_t* cr, int pattern) {
        const double held = pattern == 1 ? 1.0 : 0.0;
        DrawKeyCap(cr, Rect{1, 1, kWatchKeyWidth - 2.0, kWatchKeyHeight - 2.0}, "", held, held, 10);
    }));
    out.push_back(Single("watchpanel", kWatchPanelWidth, kWatchPanelHeight, [](cairo_t* cr) {
        const Rect panel{1.5, 1.5, kWatchPanelWidth - 3.0, kWatchPanelHeight - 3.0};
        RoundedRectPath(cr, panel, 10);
        FillPathVertical(cr, panel.y, panel.Bottom(), palette::Abyss.Mix(palette::SurfaceWater, 0.25).WithAlpha(0.82),
                         palette::Abyss.WithAlpha(0.88));
        RoundedRectPath(cr, panel.Inset(0.5), 10);
        SetColor(cr, palette::Gold.WithAlpha(0.75));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }));
}

void AddToggles(Pictures& out) {
    constexpr int width = 68, height = menulayout::kOptionRowHeight;
    for (bool on : {true, false}) {
        out.push_back(Patterns(on ? "b_on" : "b_off", width, height, 3, true, [on](cairo_t* cr, int pattern) {
            // The options page rests on pattern 1; pattern 0 glows, for the switch under
            // the pointer or the keyboard's highlight.
            const Look look = pattern == 2 ? Look::Disabled : pattern == 0 ? Look::Hover : Look::Normal;
            DrawToggle(cr, width, height, on, look);
        }));
    }
}

}  // namespace

void AddButtons(Pictures& out) {
    AddCaptionButtons(out);
    AddArrowButtons(out);
    AddControlCells(out);
    AddLetterBoard(out);
    AddWatchArt(out);
    AddToggles(out);
    out.push_back(Single("e_name", 250, 44, [](cairo_t* cr) { DrawEditField(cr, 250, 44); }));
    // The options' text field ends where the sound row ends.
    constexpr int optionsEditWidth = 179;
    out.push_back(Single("Edit", optionsEditWidth, menulayout::kOptionRowHeight,
                         [](cairo_t* cr) { DrawEditField(cr, optionsEditWidth, menulayout::kOptionRowHeight); }));
    out.push_back(Patterns("bar", menulayout::kSoundBarWidth, menulayout::kSoundBarHeight, 2, false, DrawSoundBar));
    out.push_back(Patterns("volbar", menulayout::kSoundBarWidth, menulayout::kSoundBarHeight, 2, false, DrawVolumeBar));
}

}  // namespace menuart
