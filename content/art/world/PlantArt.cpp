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

// A staghorn coral: three stems with side branches, each a tapering inked
// stroke with a light edge and a pale growing tip.
struct CoralBranch {
    std::vector<Point> points;
    double width;
};

const std::vector<CoralBranch>& StaghornBranches() {
    static const std::vector<CoralBranch> branches = {
        {{{12, 36}, {9.5, 24}, {6, 14}, {4.5, 6}}, 5},
        {{{9.5, 24}, {14, 17}, {15.5, 9}}, 3.6},
        {{{6.5, 15}, {2.5, 12}}, 2.8},
        {{{21, 36}, {21, 22}, {19.5, 11}, {20, 3.5}}, 5.5},
        {{{21, 26}, {26.5, 18}, {28.5, 10}}, 3.8},
        {{{19.8, 13}, {16.5, 8}}, 2.6},
        {{{29, 36}, {31.5, 25}, {35, 15}, {36, 8}}, 5},
        {{{31.8, 24}, {37.5, 21.5}}, 3},
    };
    return branches;
}

void StrokeBranch(cairo_t* cr, const CoralBranch& b, double widthScale, double extra) {
    // Thinner towards the tip: one segment at a time.
    for (size_t i = 0; i + 1 < b.points.size(); ++i) {
        const double t = static_cast<double>(i) / (b.points.size() - 1);
        cairo_move_to(cr, b.points[i].x, b.points[i].y);
        cairo_line_to(cr, b.points[i + 1].x, b.points[i + 1].y);
        cairo_set_line_width(cr, std::max(0.6, b.width * (1 - 0.4 * t) * widthScale + extra));
        cairo_stroke(cr);
    }
}

void DrawBranchingCoral(cairo_t* cr) {
    const auto& branches = StaghornBranches();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    art::SetColor(cr, kInk);
    for (const CoralBranch& b : branches) StrokeBranch(cr, b, 1, 2.4);
    art::SetColor(cr, Hex(0xFF7C5E));
    for (const CoralBranch& b : branches) StrokeBranch(cr, b, 1, 0);
    {
        art::Saved shifted(cr);
        cairo_translate(cr, -0.8, -0.4);
        art::SetColor(cr, Hex(0xFFC2A4, 0.8));
        for (const CoralBranch& b : branches) StrokeBranch(cr, b, 0.35, 0);
    }
    // Pale tips and a sprinkle of polyps.
    for (const CoralBranch& b : branches) {
        const Point tip = b.points.back();
        cairo_arc(cr, tip.x, tip.y, b.width * 0.42, 0, 2 * M_PI);
        art::SetColor(cr, Hex(0xFFE8D0));
        cairo_fill(cr);
    }
    art::Random random(0xC0A1);
    for (int i = 0; i < 14; ++i) {
        const CoralBranch& b = branches[static_cast<size_t>(random.Int(static_cast<int>(branches.size())))];
        const Point& a = b.points[0];
        const Point& z = b.points[1];
        const double t = random.Range(0.2, 0.9);
        cairo_arc(cr, a.x + (z.x - a.x) * t + random.Range(-1, 1), a.y + (z.y - a.y) * t, 0.7, 0, 2 * M_PI);
        art::SetColor(cr, Hex(0xFFF0E0, 0.9));
        cairo_fill(cr);
    }
}

// A purple sea fan: a lacy net spread over branching ribs, on a short trunk.
void DrawSeaFan(cairo_t* cr) {
    const Color fan = Hex(0xB45AE0), rib = Hex(0x6A2A90), lace = Hex(0xE6B8FF);
    const Point foot{kW / 2, kH - 1};
    auto outline = [cr] {
        // A wavy, lopsided rim, as fans grow.
        SmoothLoopPath(cr, {{kW / 2 - 3, kH - 5},
                            {5, kH - 10},
                            {1, 16},
                            {4.5, 7},
                            {12, 2.5},
                            {19, 2},
                            {26, 1.5},
                            {34, 5.5},
                            {39, 15},
                            {36, kH - 10},
                            {kW / 2 + 3, kH - 5}});
    };
    outline();
    cairo_pattern_t* p = cairo_pattern_create_radial(foot.x, foot.y, 2, foot.x, foot.y, kH * 1.05);
    cairo_pattern_add_color_stop_rgb(p, 0, rib.r, rib.g, rib.b);
    cairo_pattern_add_color_stop_rgb(p, 1, fan.r, fan.g, fan.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Ink(cr, 1.3);
    {
        art::Saved clip(cr);
        outline();
        cairo_clip(cr);
        // The lace: a mesh of little holes between the ribs.
        for (double y = 3; y < kH; y += 3.4)
            for (double x = 1 + std::fmod(y, 6.8) / 2; x < kW; x += 3.4) {
                cairo_arc(cr, x, y, 0.9, 0, 2 * M_PI);
                art::SetColor(cr, Hex(0x3A1A50, 0.55));
                cairo_fill(cr);
            }
        // Ribs branching from the foot.
        art::Random random(0xFA2);
        for (int i = 0; i <= 6; ++i) {
            const double a = M_PI * (1.1 + i * 0.8 / 6);
            const double mx = foot.x + std::cos(a) * 14, my = foot.y + std::sin(a) * 14;
            cairo_move_to(cr, foot.x, foot.y);
            cairo_curve_to(cr, mx, my, mx + std::cos(a) * 8 + random.Range(-3, 3), my + std::sin(a) * 8,
                           foot.x + std::cos(a) * 40, foot.y + std::sin(a) * 40);
        }
        art::SetColor(cr, rib);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        EllipsePath(cr, 13, 9, 7, 3.5);
        art::SetColor(cr, lace.WithAlpha(0.35));
        cairo_fill(cr);
    }
    // The trunk.
    Limb(cr, {{foot.x, kH + 1}, {foot.x, kH - 7}}, 3.5, rib, 1.1);
}

// ---------------------------------------------------------------------------
// Sea grass

// How far the current bends a blade in each frame: rest, with the current, back.
double SwayOf(int frame) {
    static constexpr double sway[] = {0, 1, -0.7};
    return sway[frame % 3];
}

struct Blade {
    double x;  // foot
    double height;
    double width;  // at the foot
    double lean;  // its own lean, pixels at the tip
    Color tip, foot;
};

void DrawBlade(cairo_t* cr, const Blade& b, double sway) {
    const double tipX = b.x + b.lean + sway * b.height * 0.35;
    const double tipY = kH - b.height;
    const double midX = b.x + (tipX - b.x) * 0.45 + sway * 2;
    cairo_move_to(cr, b.x - b.width / 2, kH + 1);
    cairo_curve_to(cr, midX - b.width * 0.6, kH - b.height * 0.4, tipX - b.width * 0.3, tipY + b.height * 0.25, tipX,
                   tipY);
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

}  // namespace

void AddPlants(Pictures& out) {
    out.push_back(Frames("koral1", 1, [](cairo_t* cr, int) { DrawBranchingCoral(cr); }));
    out.push_back(Frames("koral2", 1, [](cairo_t* cr, int) { DrawSeaFan(cr); }));
    out.push_back(Frames("grass1", 3, [](cairo_t* cr, int frame) { DrawGrass(cr, 0, frame); }));
    out.push_back(Frames("grass2", 3, [](cairo_t* cr, int frame) { DrawGrass(cr, 1, frame); }));
    out.push_back(Frames("grass3", 3, [](cairo_t* cr, int frame) { DrawGrass(cr, 2, frame); }));
}

}  // namespace worldart
