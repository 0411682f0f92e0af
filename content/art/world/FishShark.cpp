// Kind 7: the shark. Heavy-bellied so its body fills the long contact outline,
// a scarred dorsal fin, a cold eye and a mouth full of teeth that chomps as it swims.
#include "content/art/world/FishParts.h"

namespace worldart {
namespace {

using art::Color;
using art::Hex;
using namespace fish;

// kBack, kSide and kBelly are the top, middle and bottom shades of the body. kFinTip darkens fin
// edges and tips.
const Color kBack = Hex(0x45607C);
const Color kSide = Hex(0x7690A8);
const Color kBelly = Hex(0xEEF3F2);
const Color kFinTip = Hex(0x2A3E52);

// Only the points from x 142 rearwards take bend, the rear half of it at x 142 and all of it from
// x 163. The snout stays still and the tail root flexes. Fill, clip and ink all call this with the
// same bend so they line up.
void BodyPath(cairo_t* cr, double bend) {
    SmoothLoopPath(cr, {{1.0, 25},
                        {10, 16},
                        {36, 12.5},
                        {70, 12},
                        {110, 14.5},
                        {142, 19 + bend * 0.5},
                        {163, 26 + bend},
                        {167, 33 + bend},
                        {160, 43 + bend},
                        {140, 51},
                        {110, 56.5},
                        {76, 58.3},
                        {50, 57.5},
                        {30, 51},
                        {14, 42},
                        {4, 33}});
}

// This is drawn before the body, so the body covers the tail root. The pivot (162, 33+bend)
// follows the flexed rear tip and the lobes swing up to ±7°.
void DrawTail(cairo_t* cr, double wag, double bend) {
    art::Saved saved(cr);
    RotateAbout(cr, 162, 33 + bend, wag);
    auto tail = [cr, bend] {
        cairo_move_to(cr, 156, 24 + bend);
        cairo_curve_to(cr, 170, 18, 182, 8, 191, 1.5);
        cairo_curve_to(cr, 189, 12, 185, 22, 181, 31);
        cairo_curve_to(cr, 185, 38, 188, 47, 190, 56);
        cairo_curve_to(cr, 180, 52, 168, 46, 156, 42 + bend);
        cairo_close_path(cr);
    };
    tail();
    // The 0–58 shade matches the body's height, so the tail's colour lines up with the flank
    // beside it.
    ShadeBody(cr, 0, 58, kBack, kSide, kSide.Mix(kBelly, 0.3), 1.6);
    // Darker edge along the lobes.
    {
        art::Saved clip(cr);
        tail();
        cairo_clip(cr);
        // This traces the two inner edges of the lobes again with a 5-wide stroke. The clip keeps
        // only the half inside the tail, a dark band about 2.5 wide.
        cairo_move_to(cr, 191, 1.5);
        cairo_curve_to(cr, 189, 12, 185, 22, 181, 31);
        cairo_curve_to(cr, 185, 38, 188, 47, 190, 56);
        art::SetColor(cr, kFinTip);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    tail();
    Ink(cr, 1.6);
}

void DrawDorsalFins(cairo_t* cr, double phase) {
    // lean moves only the tip of the first fin, about ±1.2 in x.
    const double lean = 1.2 * std::sin(phase);
    auto first = [cr, lean] {
        cairo_move_to(cr, 64, 13.5);
        cairo_curve_to(cr, 72, 8, 82, 2, 93 + lean, 0.8);
        // A bite out of the trailing edge.
        cairo_curve_to(cr, 92 + lean, 4, 90, 6, 91.5, 7.5);
        cairo_curve_to(cr, 94, 8, 96, 10, 104, 14.5);
        cairo_close_path(cr);
    };
    first();
    // The shade gives a dark tip at y 0 that fades to kBack at the fin's base.
    ShadeBody(cr, 0, 15, kFinTip, kBack, kBack, 1.6);
    auto second = [cr] {
        cairo_move_to(cr, 136, 18.5);
        cairo_curve_to(cr, 140, 15, 143, 12.5, 147, 11.5);
        cairo_curve_to(cr, 146, 15, 147, 18, 150, 21);
        cairo_close_path(cr);
    };
    second();
    ShadeBody(cr, 11, 21, kFinTip, kBack, kBack, 1.3);
}

void DrawBellyFins(cairo_t* cr, double phase) {
    // The flap is 0.8 rad ahead of the swim phase and moves the pectoral tip up to ±2.2.
    const double flap = 2.2 * std::sin(phase + 0.8);
    auto pectoral = [cr, flap] {
        cairo_move_to(cr, 50, 44);
        cairo_curve_to(cr, 60, 50, 72, 56 + flap, 84, 59.5 + flap * 0.2);
        cairo_curve_to(cr, 76, 54, 70, 47, 66, 42);
        cairo_close_path(cr);
    };
    pectoral();
    // Both belly fins are shaded lightest at the top, where they join the body, and darken to
    // kFinTip at their tips.
    ShadeBody(cr, 42, 60, kSide, kBack, kFinTip, 1.5);
    auto pelvic = [cr] {
        cairo_move_to(cr, 118, 53);
        cairo_curve_to(cr, 124, 56, 128, 58.5, 134, 59.5);
        cairo_curve_to(cr, 131, 55, 130, 52, 130, 50);
        cairo_close_path(cr);
    };
    pelvic();
    ShadeBody(cr, 50, 60, kSide, kBack, kFinTip, 1.3);
}

void DrawMouth(cairo_t* cr, double open) {
    // The jaw line, a grin that opens as the shark chomps.
    auto mouth = [cr, open] {
        cairo_move_to(cr, 5, 34);
        cairo_curve_to(cr, 14, 38, 26, 41, 40, 40);
        cairo_curve_to(cr, 30, 44 + open, 16, 43 + open, 7, 37 + open * 0.5);
        cairo_close_path(cr);
    };
    mouth();
    art::SetColor(cr, Hex(0x5A1E2A));
    cairo_fill(cr);
    {
        art::Saved clip(cr);
        mouth();
        cairo_clip(cr);
        // Upper and lower rows of teeth.
        for (int i = 0; i < 9; ++i) {
            // Nine teeth start at x 7 and are 3.6 apart. top follows the jaw's slope, 0.16 per
            // unit, and flattens past x 30: x 7 gives 34.82 and x 35.8 gives about 38.73.
            const double x = 7 + i * 3.6;
            const double top = 34.5 + (x - 5) * 0.16 - (x > 30 ? (x - 30) * 0.12 : 0);
            cairo_move_to(cr, x, top - 1);
            cairo_line_to(cr, x + 1.7, top + 3.2);
            cairo_line_to(cr, x + 3.4, top - 1);
            const double bottom = top + 3.5 + open;
            // The lower teeth point up from bottom+2 and are shifted 1.5 right of the upper ones,
            // so the two rows interlock.
            cairo_move_to(cr, x + 1.5, bottom + 2);
            cairo_line_to(cr, x + 3.2, bottom - 1.8);
            cairo_line_to(cr, x + 4.9, bottom + 2);
        }
        art::SetColor(cr, Hex(0xFFFFFA));
        cairo_fill(cr);
    }
    mouth();
    Ink(cr, 1.3);
}

// The parts go down back to front: tail, dorsal fins, body, belly fins, mouth, eye. Each later
// part covers the earlier ones. bend lags the swim phase by 0.7 rad, behind the tail's wag.
void DrawShark(cairo_t* cr, int frame) {
    const double phase = SwimPhase(frame);
    const double wag = 7 * std::sin(phase);
    const double bend = 1.5 * std::sin(phase - 0.7);
    DrawTail(cr, wag, bend);
    DrawDorsalFins(cr, phase);
    BodyPath(cr, bend);
    ShadeBody(cr, 12, 58, kBack, kSide, kSide, 1.8);
    {
        art::Saved clip(cr);
        BodyPath(cr, bend);
        cairo_clip(cr);
        // The pale belly, with the wavy edge of a shark's countershading.
        cairo_move_to(cr, 0, 31);
        cairo_curve_to(cr, 20, 33, 34, 36, 46, 36);
        cairo_curve_to(cr, 60, 39, 70, 35, 84, 40);
        cairo_curve_to(cr, 100, 43, 120, 41, 140, 44);
        cairo_curve_to(cr, 150, 44, 160, 40 + bend, 170, 40 + bend);
        cairo_line_to(cr, 170, 62);
        cairo_line_to(cr, 0, 62);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 34, 0, 58);
        cairo_pattern_add_color_stop_rgb(p, 0, kBelly.r, kBelly.g, kBelly.b);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.78, 0.84, 0.86);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Light along the back.
        cairo_move_to(cr, 14, 19);
        cairo_curve_to(cr, 50, 14.5, 100, 15, 150, 24);
        art::SetColor(cr, Hex(0xFFFFFF, 0.28));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    BodyPath(cr, bend);
    Ink(cr, 1.8);
    // Gill slits and an old scar across the snout.
    for (int i = 0; i < 4; ++i) {
        const double x = 48 + i * 4;
        cairo_move_to(cr, x, 24);
        cairo_curve_to(cr, x + 2.5, 29, x + 2.5, 34, x + 0.5, 39);
    }
    Ink(cr, 1.2, 0.7);
    // The scar is a diagonal from (12, 20) to (20, 27) with two cross-ticks at 30% and 65% along
    // it. All three are stroked together in a pale colour.
    cairo_move_to(cr, 12, 20);
    cairo_line_to(cr, 20, 27);
    for (double t : {0.3, 0.65}) {
        const double x = 12 + 8 * t, y = 20 + 7 * t;
        cairo_move_to(cr, x - 1.8, y + 1.6);
        cairo_line_to(cr, x + 1.8, y - 1.6);
    }
    art::SetColor(cr, Hex(0xD8E2E8, 0.85));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    DrawBellyFins(cr, phase);
    // The mouth chomps twice per swim cycle and stays shut for half of it. Frame 1 gives sin(1.40)
    // ≈ 0.985, so open ≈ 3.45; at frame 3, sin(4π/3) is negative, so the mouth is closed.
    const double open = 3.5 * std::max(0.0, std::sin(phase * 2));
    DrawMouth(cr, open);
    EyeStyle eye;
    eye.angry = 1;
    eye.pupil = 0.42;
    eye.white = Hex(0xF4E9B0);
    // The shark never blinks.
    eye.blink = false;
    DrawEye(cr, 28, 25, 4.4, eye);
}

}  // namespace

void AddShark(Pictures& out) { out.push_back(Frames("fish7", 3, DrawShark)); }

}  // namespace worldart
