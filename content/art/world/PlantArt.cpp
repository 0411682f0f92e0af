// Corals and sea grass, one cell each, growing up from the cell's bottom edge
// (they stand in the cell above their ground). Corals are drawn faded by the
// game, so they are bright here; sea grass sways through three frames:
// at rest, leaning with the current, leaning back.
#include <algorithm>
#include <cmath>

#include "content/art/world/WorldPieces.h"

namespace worldart {
namespace {

using art::Color;
using art::Hex;

constexpr double kW = kCellWidth;
constexpr double kH = kCellHeight;

// ---------------------------------------------------------------------------
// Corals

// One branch and its children; every stroke is `width` wide plus `extra`
// (the ink pass draws the same branches wider).
void Branch(cairo_t* cr, double x, double y, double angle, double length, double width, int depth, double extra,
            art::Random& random, std::vector<Point>& tips) {
    const double ex = x + std::cos(angle) * length, ey = y + std::sin(angle) * length;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, ex, ey);
    cairo_set_line_width(cr, std::max(0.5, width + extra));
    cairo_stroke(cr);
    if (depth == 0) {
        tips.push_back({ex, ey});
        return;
    }
    const int branches = depth > 1 ? 2 : 2 + random.Int(2);
    for (int i = 0; i < branches; ++i) {
        const double spread = (i - (branches - 1) / 2.0) * random.Range(0.45, 0.7);
        Branch(cr, ex, ey, angle + spread, length * random.Range(0.62, 0.8), width * 0.72, depth - 1, extra, random,
               tips);
    }
}

// The whole coral stroked once; the same seed gives the same branches every pass.
std::vector<Point> CoralStrokes(cairo_t* cr, double extra) {
    art::Random random(0xC0A1);
    std::vector<Point> tips;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double start : {-0.35, 0.0, 0.4})
        Branch(cr, kW / 2 + start * 22, kH, -M_PI / 2 + start * 0.8, 11, 5.5, 2, extra, random, tips);
    return tips;
}

// A branching coral: an inked silhouette, the branches, a light edge and bright tips.
void DrawBranchingCoral(cairo_t* cr) {
    art::SetColor(cr, kInk);
    CoralStrokes(cr, 2.6);
    art::SetColor(cr, Hex(0xFF7A62));
    const std::vector<Point> tips = CoralStrokes(cr, 0);
    {
        art::Saved shifted(cr);
        cairo_translate(cr, -0.9, -0.6);
        art::SetColor(cr, Hex(0xFFC0A0, 0.7));
        CoralStrokes(cr, -3.2);
    }
    for (const Point& t : tips) {
        cairo_arc(cr, t.x, t.y, 2.3, 0, 2 * M_PI);
        art::SetColor(cr, Hex(0xFFE6C8));
        cairo_fill(cr);
    }
}

// A purple sea fan: a lacy net spread between a few stems.
void DrawSeaFan(cairo_t* cr) {
    const Color fan = Hex(0xB45AE0), stem = Hex(0x6A2A90), lace = Hex(0xE6B8FF);
    auto outline = [cr] {
        cairo_move_to(cr, kW / 2 - 3, kH);
        cairo_curve_to(cr, 2, kH - 10, 0, 8, 10, 3);
        cairo_curve_to(cr, 17, -0.5, 26, -0.5, 31, 3);
        cairo_curve_to(cr, 40, 9, 38, kH - 10, kW / 2 + 3, kH);
        cairo_close_path(cr);
    };
    outline();
    cairo_pattern_t* p = cairo_pattern_create_radial(kW / 2, kH, 2, kW / 2, kH, kH * 1.1);
    cairo_pattern_add_color_stop_rgb(p, 0, stem.r, stem.g, stem.b);
    cairo_pattern_add_color_stop_rgb(p, 1, fan.r, fan.g, fan.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Ink(cr, 1.3);
    {
        art::Saved clip(cr);
        outline();
        cairo_clip(cr);
        // The lace: rays from the foot and rings across them.
        for (int i = 0; i <= 8; ++i) {
            const double a = M_PI + i * M_PI / 8;
            cairo_move_to(cr, kW / 2, kH);
            cairo_line_to(cr, kW / 2 + std::cos(a) * 40, kH + std::sin(a) * 40);
        }
        art::SetColor(cr, stem);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        for (int ring = 1; ring <= 5; ++ring) {
            cairo_arc(cr, kW / 2, kH, ring * 6.5, M_PI, 2 * M_PI);
            art::SetColor(cr, lace.WithAlpha(0.75));
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
        }
    }
    // A couple of little polyps.
    for (const Point& p2 : {Point{9, 8}, Point{30, 6}, Point{20, 3}}) {
        cairo_arc(cr, p2.x, p2.y, 1.6, 0, 2 * M_PI);
        art::SetColor(cr, Hex(0xFFE0FF));
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------------------
// Sea grass

// How far the current bends a blade in each frame: rest, with the current, back.
double SwayOf(int frame) {
    static constexpr double sway[] = {0, 1, -0.7};
    return sway[frame % 3];
}

struct Blade {
    double x;       // foot
    double height;
    double width;   // at the foot
    double lean;    // its own lean, pixels at the tip
    Color tip, foot;
};

void DrawBlade(cairo_t* cr, const Blade& b, double sway) {
    const double tipX = b.x + b.lean + sway * b.height * 0.35;
    const double tipY = kH - b.height;
    const double midX = b.x + (tipX - b.x) * 0.45 + sway * 2;
    cairo_move_to(cr, b.x - b.width / 2, kH + 1);
    cairo_curve_to(cr, midX - b.width * 0.6, kH - b.height * 0.4, tipX - b.width * 0.3, tipY + b.height * 0.25, tipX, tipY);
    cairo_curve_to(cr, tipX + b.width * 0.3, tipY + b.height * 0.25, midX + b.width * 0.6, kH - b.height * 0.4,
                   b.x + b.width / 2, kH + 1);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, tipY, 0, kH);
    cairo_pattern_add_color_stop_rgb(p, 0, b.tip.r, b.tip.g, b.tip.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.foot.r, b.foot.g, b.foot.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Ink(cr, 1.0, 0.8);
    // A light vein up the middle.
    cairo_move_to(cr, b.x, kH);
    cairo_curve_to(cr, midX, kH - b.height * 0.4, tipX, tipY + b.height * 0.3, tipX, tipY + 2);
    art::SetColor(cr, b.tip.Mix(Hex(0xFFFFFF), 0.4).WithAlpha(0.6));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

std::vector<Blade> Blades(uint64_t seed, int count, double minH, double maxH, double width, Color tip, Color foot) {
    art::Random random(seed);
    std::vector<Blade> blades;
    for (int i = 0; i < count; ++i) {
        const double x = 6 + (kW - 12) * (i + 0.5) / count + random.Range(-2.5, 2.5);
        blades.push_back({x, random.Range(minH, maxH), width * random.Range(0.8, 1.2), random.Range(-6, 6),
                          tip.Mix(Hex(0xFFFFFF), random.Range(0, 0.15)), foot});
    }
    // Tall blades behind, short ones in front.
    std::sort(blades.begin(), blades.end(), [](const Blade& a, const Blade& b) { return a.height > b.height; });
    return blades;
}

void DrawGrass(cairo_t* cr, int kind, int frame) {
    const double sway = SwayOf(frame);
    std::vector<Blade> blades;
    switch (kind) {
    case 0:  // broad ribbons of kelp
        blades = Blades(0x6A51, 5, 22, 34, 6.5, Hex(0x8AD45A), Hex(0x1E5E3C));
        break;
    case 1:  // a fine tuft of sea grass
        blades = Blades(0x6A52, 9, 14, 30, 3.2, Hex(0xB8E07A), Hex(0x2E6E3A));
        break;
    default:  // red weed with little floats
        blades = Blades(0x6A53, 6, 18, 33, 4.5, Hex(0xE0705A), Hex(0x6A1E2A));
        break;
    }
    for (const Blade& b : blades) DrawBlade(cr, b, sway);
    if (kind == 2) {
        // Air floats along the red weed.
        for (const Blade& b : blades) {
            const double tipX = b.x + b.lean + sway * b.height * 0.35;
            for (double t : {0.45, 0.75}) {
                const double x = b.x + (tipX - b.x) * t + 2.2, y = kH - b.height * t;
                cairo_arc(cr, x, y, 1.7, 0, 2 * M_PI);
                FillInked(cr, Hex(0xFFB070), 0.7);
            }
        }
    }
    // A few pebbles where the blades root.
    for (const Point& p : {Point{9, kH - 1}, Point{24, kH - 0.5}, Point{33, kH - 1.5}}) {
        EllipsePath(cr, p.x, p.y, 3, 1.8);
        FillInked(cr, Hex(0x8E8A80), 0.7);
    }
}

} // namespace

void AddPlants(Pictures& out) {
    out.push_back(Frames("koral1", 1, [](cairo_t* cr, int) { DrawBranchingCoral(cr); }));
    out.push_back(Frames("koral2", 1, [](cairo_t* cr, int) { DrawSeaFan(cr); }));
    out.push_back(Frames("grass1", 3, [](cairo_t* cr, int frame) { DrawGrass(cr, 0, frame); }));
    out.push_back(Frames("grass2", 3, [](cairo_t* cr, int frame) { DrawGrass(cr, 1, frame); }));
    out.push_back(Frames("grass3", 3, [](cairo_t* cr, int frame) { DrawGrass(cr, 2, frame); }));
}

} // namespace worldart
