// Level tiles: the sea floor ("ground": sand, packed earth, rock) and the
// bricks of sunken ruins ("kirpichi"), one cell each. Every feature that
// crosses an edge is drawn again on the opposite side, so each tile joins
// itself without a seam in rows and in columns. Also the two prizes.
#include <cmath>
#include <functional>

#include "content/art/world/WorldPieces.h"

namespace worldart {
namespace {

using art::Color;
using art::Hex;

// Every wrap offset and random position below is measured in these two sizes, so a feature moved
// by one full width or height lands exactly on the next repeat of the tile.
constexpr double kW = kCellWidth;
constexpr double kH = kCellHeight;

// Calls `draw` with the nine offsets that wrap a feature round the tile.
void Wrapped(const std::function<void(double dx, double dy)>& draw) {
    // The nine calls cover the tile and its eight neighbours, and the cell clip set by DrawFrames
    // keeps only the part inside. A speckle at x = kW - 0.5 with radius 1 is also drawn at x =
    // -0.5, so its overhang shows at the left edge. This only works for features that reach less
    // than one cell past the tile.
    for (double dy : {-kH, 0.0, kH})
        for (double dx : {-kW, 0.0, kW}) draw(dx, dy);
}

// Each tile starts with this base colour over the whole cell, and everything after it is layered
// on top.
void Fill(cairo_t* cr, const Color& color) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    art::SetColor(cr, color);
    cairo_fill(cr);
}

// A rounded pebble, lit from above.
void Pebble(cairo_t* cr, double x, double y, double rx, double ry, const Color& color) {
    // The radial gradient is centred up and to the left of the middle, which gives the top-left
    // highlight. The fill keeps the path so the same outline can be stroked darker afterwards. The
    // pattern can be destroyed right after use because cairo_set_source holds its own reference.
    EllipsePath(cr, x, y, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - rx * 0.3, y - ry * 0.5, 0, x, y, std::max(rx, ry) * 1.2);
    const Color light = color.Mix(Hex(0xFFFFFF), 0.35), dark = color.Scaled(0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    art::SetColor(cr, color.Scaled(0.45).WithAlpha(0.8));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// The generator is read in a fixed order: x, y, radius, then alpha. Adding or moving a call shifts
// every later value drawn from the same seeded generator. Each dot keeps between 40% and 100% of
// the colour's own alpha, and is wrapped so dots near an edge join across it.
void Speckles(cairo_t* cr, art::Random& random, int count, const Color& color, double minR, double maxR) {
    for (int i = 0; i < count; ++i) {
        const double x = random.Range(0, kW), y = random.Range(0, kH), r = random.Range(minR, maxR);
        const double a = color.a * random.Range(0.4, 1.0);
        Wrapped([&](double dx, double dy) {
            cairo_arc(cr, x + dx, y + dy, r, 0, 2 * M_PI);
            art::SetColor(cr, color.WithAlpha(a));
            cairo_fill(cr);
        });
    }
}

// ---------------------------------------------------------------------------
// Ground

void DrawSand(cairo_t* cr) {
    // A fixed seed gives the same sand on every build.
    art::Random random(0x5A2D);
    Fill(cr, Hex(0xD6BB82));
    // Ripples the current leaves in the sand: light crests over dark troughs.
    for (int row = 0; row < 3; ++row) {
        // The rows start 6 down and are a third of the cell apart. Each row gets its own random
        // phase so the ripples do not line up.
        const double y0 = 6 + row * kH / 3;
        const double phase = random.Range(0, 2 * M_PI);
        // Pass 0 strokes the light crest and pass 1 the dark trough 1.6 lower. The lines are 1.4
        // wide, so a thin strip of sand shows between them.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, 0, y0);
            // The sine runs exactly two periods across kW, so it has the same height at x = 0 and
            // x = kW. The loop includes x = kW, so the ripple meets its own start across the
            // vertical edge.
            for (int x = 0; x <= kW; ++x)
                cairo_line_to(cr, x, y0 + pass * 1.6 + 1.8 * std::sin(2 * M_PI * x / kW * 2 + phase));
            art::SetColor(cr, pass == 0 ? Hex(0xF2DDA6, 0.9) : Hex(0xA88A56, 0.7));
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
    }
    // The speckles come after the ripples so they lie on top of them. Dark grains are drawn first,
    // then the bright ones.
    Speckles(cr, random, 26, Hex(0x8A6E44, 0.7), 0.4, 0.9);
    Speckles(cr, random, 10, Hex(0xFFF4D0, 0.9), 0.4, 0.8);
    // A tiny shell.
    Wrapped([&](double dx, double dy) {
        // The shell sits at a fixed spot, and the wrap repeats any part that crosses an edge.
        const double x = 29 + dx, y = 24 + dy;
        cairo_move_to(cr, x - 2.5, y + 1);
        cairo_curve_to(cr, x - 2.5, y - 2.5, x + 2.5, y - 2.5, x + 2.5, y + 1);
        cairo_close_path(cr);
        art::SetColor(cr, Hex(0xFBE6E0));
        cairo_fill_preserve(cr);
        art::SetColor(cr, Hex(0xB07A6A));
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    });
}

void DrawEarth(cairo_t* cr) {
    art::Random random(0xEA27);
    Fill(cr, Hex(0x8A6945));
    Speckles(cr, random, 40, Hex(0x5E4428, 0.8), 0.5, 1.3);
    Speckles(cr, random, 14, Hex(0xC4A070, 0.6), 0.4, 0.9);
    // Pebbles spread over a jittered grid, so no clump gives the repeat away.
    const Color stones[] = {Hex(0x9C958A), Hex(0x7E7468), Hex(0xB09A7A), Hex(0x8E8A80)};
    for (int i = 0; i < 8; ++i) {
        // i % 4 picks one of four columns and i / 4 one of two rows, and the second row is moved
        // right by kW/8. For i = 5 that gives x = kW/4 + kW/8 + up to kW/6, and y = kH/2 plus 2 to
        // kH/2 - 2, which keeps the centre inside its half of the cell.
        const double x = (i % 4) * kW / 4 + (i / 4 % 2) * kW / 8 + random.Range(0, kW / 6);
        const double y = (i / 4) * kH / 2 + random.Range(2, kH / 2 - 2);
        // ry is 55–85% of rx, so every pebble is wider than it is tall.
        const double rx = random.Range(1.8, 3.8), ry = rx * random.Range(0.55, 0.85);
        const Color c = stones[random.Int(4)];
        Wrapped([&](double dx, double dy) { Pebble(cr, x + dx, y + dy, rx, ry, c); });
    }
}

void DrawRock(cairo_t* cr) {
    art::Random random(0x20C4);
    Fill(cr, Hex(0x3C5260));
    // Boulders packed together; the dark base shows as cracks between them.
    const double centres[][2] = {{8, 7}, {27, 5}, {18, 18}, {36, 21}, {5, 28}, {26, 31}};
    for (const auto& c : centres) {
        // The six fixed centres are each moved by up to 1.5 on both axes.
        const double x = c[0] + random.Range(-1.5, 1.5), y = c[1] + random.Range(-1.5, 1.5);
        const double r = random.Range(8.5, 10.5);
        std::vector<Point> points;
        // The seven-point outline is worked out once, relative to the centre, and outside the
        // wrap. All nine copies then share one shape. Drawing random values inside the lambda
        // would give each copy a different edge and leave seams. Angles move by up to 0.2 rad,
        // radii are 80–105% of r, and y is flattened to 0.85.
        for (int k = 0; k < 7; ++k) {
            const double a = k * 2 * M_PI / 7 + random.Range(-0.2, 0.2);
            const double rr = r * random.Range(0.8, 1.05);
            points.push_back({std::cos(a) * rr, std::sin(a) * rr * 0.85});
        }
        const Color base = Hex(0x5E7684).Mix(Hex(0x6E7C70), random.Range(0, 0.5));
        Wrapped([&](double dx, double dy) {
            std::vector<Point> moved;
            for (const Point& p : points) moved.push_back({p.x + x + dx, p.y + y + dy});
            SmoothLoopPath(cr, moved);
            // The gradient follows dy, so each copy is lit the same way from top to bottom.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, y + dy - r, 0, y + dy + r);
            const Color top = base.Mix(Hex(0xD0E4E0), 0.3), bottom = base.Scaled(0.7);
            cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
            cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        });
    }
    // These come after the boulders so the dark grit and the algae lie on top of the stone.
    Speckles(cr, random, 18, Hex(0x1E303A, 0.7), 0.4, 1.0);
    Speckles(cr, random, 10, Hex(0x7FBF7A, 0.7), 0.6, 1.3);  // algae
}

// ---------------------------------------------------------------------------
// Bricks

struct BrickStyle {
    // The mortar fills the whole cell first, and the 1-unit inset of each brick lets it show as
    // 2-unit joints.
    Color mortar;
    Color brick;
    Color variation;  // bricks vary towards this colour
    double brickWidth;  // a divisor of the cell width
    double rowHeight;  // a divisor of the cell height
    bool offset;  // every other row shifted by half a brick
    // The corner radius passed to RoundedRectPath.
    double roundness;
};

// The order of steps is: mortar, then one shade per brick, then each brick drawn wrapped with a
// vertical gradient. A shifted row overhangs the right edge. With brickWidth 20 and shift 10, the
// last brick passes the right edge by 10, and its copy at dx = -kW fills the first 10 units on the
// left.
void DrawBrickCourse(cairo_t* cr, const BrickStyle& style, uint64_t seed) {
    art::Random random(seed);
    Fill(cr, style.mortar);
    // The counts are rounded. If a size is not a divisor of the cell, the bricks do not fill it
    // and the tile shows a seam when repeated.
    const int rows = static_cast<int>(std::lround(kH / style.rowHeight));
    const int perRow = static_cast<int>(std::lround(kW / style.brickWidth));
    for (int row = 0; row < rows; ++row) {
        // Only odd rows shift, so the row count must be even for shifted and unshifted rows to
        // keep alternating across the vertical repeat. Every style here uses kH/2, which gives two
        // rows.
        const double shift = style.offset && row % 2 == 1 ? style.brickWidth / 2 : 0;
        for (int i = 0; i < perRow; ++i) {
            // The shade is drawn once per brick, outside the wrap, so all copies of a brick match.
            const Color c = style.brick.Mix(style.variation, random.Range(0, 1));
            const double x = i * style.brickWidth + shift, y = row * style.rowHeight;
            Wrapped([&](double dx, double dy) {
                const art::Rect r{x + dx + 1, y + dy + 1, style.brickWidth - 2, style.rowHeight - 2};
                art::RoundedRectPath(cr, r, style.roundness);
                // The gradient goes from 22% towards white at the top, to the plain colour at 30%,
                // to 72% brightness at the bottom.
                cairo_pattern_t* p = cairo_pattern_create_linear(0, r.y, 0, r.Bottom());
                const Color top = c.Mix(Hex(0xFFFFFF), 0.22), bottom = c.Scaled(0.72);
                cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
                cairo_pattern_add_color_stop_rgb(p, 0.3, c.r, c.g, c.b);
                cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
            });
        }
    }
}

void DrawMossyStones(cairo_t* cr) {
    DrawBrickCourse(cr, {Hex(0x23332C), Hex(0x667A6A), Hex(0x7E8C74), 20, kH / 2, true, 3.5}, 0xB3);
    art::Random random(0x3055);
    // Moss on the top of each stone, dripping a little.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3; ++i) {
            // The +10 on row 1 matches the half-brick shift of that row, so each patch starts 2 to
            // 8 units into its own stone, 1.5 below the row's top.
            const double x = i * 20 + (row % 2 ? 10 : 0) + random.Range(2, 8), y = row * kH / 2 + 1.5;
            const double w = random.Range(6, 11);
            Wrapped([&](double dx, double dy) {
                cairo_move_to(cr, x + dx, y + dy);
                // The curve sags up to about 4 units and closes straight back along the top, which
                // makes a drooping sliver.
                cairo_curve_to(cr, x + dx + w * 0.3, y + dy + 4, x + dx + w * 0.6, y + dy + 2, x + dx + w, y + dy);
                cairo_close_path(cr);
                art::SetColor(cr, Hex(0x7ACB6A, 0.9));
                cairo_fill(cr);
            });
        }
}

void DrawGlazedTiles(cairo_t* cr) {
    DrawBrickCourse(cr, {Hex(0xB8903A), Hex(0x2A6AA6), Hex(0x3A8AB8), 20, kH / 2, false, 2}, 0xB4);
    // A pale flower painted on every tile, and gold studs where the joints meet.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 2; ++i) {
            // Each flower sits at the centre of a 20-wide, kH/2-high tile. EllipsePath starts a
            // new sub-path for each petal, so all four petals are filled in one fill.
            const double x = i * 20 + 10, y = row * kH / 2 + kH / 4;
            for (int k = 0; k < 4; ++k) {
                const double a = k * M_PI / 2;
                EllipsePath(cr, x + std::cos(a) * 2.8, y + std::sin(a) * 2.8, 1.9, 1.9);
            }
            art::SetColor(cr, Hex(0xDDEFFF, 0.8));
            cairo_fill(cr);
            cairo_arc(cr, x, y, 1.2, 0, 2 * M_PI);
            art::SetColor(cr, Hex(0xF4C04E));
            cairo_fill(cr);
        }
    // Studs at the joint corners (0,0) and the like sit on the tile edge, and their wrapped copies
    // fill in the pieces on the opposite edges and corners.
    Wrapped([&](double dx, double dy) {
        for (double x : {0.0, 20.0})
            for (double y : {0.0, kH / 2}) {
                cairo_arc(cr, x + dx, y + dy, 1.6, 0, 2 * M_PI);
                art::SetColor(cr, Hex(0xFFE29A));
                cairo_fill(cr);
            }
    });
}

void DrawCoralCrusted(cairo_t* cr) {
    DrawBrickCourse(cr, {Hex(0x15181E), Hex(0x3E4452), Hex(0x525A6A), 40, kH / 2, true, 2.5}, 0xB5);
    art::Random random(0xC0C5);
    Speckles(cr, random, 12, Hex(0xF28AA0, 0.95), 0.8, 1.8);
    Speckles(cr, random, 8, Hex(0xFFC07A, 0.9), 0.6, 1.2);
}

void DrawBrick(cairo_t* cr, int kind) {
    // Any kind other than 0 to 4, including a negative one, draws the coral-crusted stones.
    switch (kind) {
    case 0:  // red clay bricks of a sunken harbour
        DrawBrickCourse(cr, {Hex(0x4A3028), Hex(0xB0503A), Hex(0xC8704A), 20, kH / 2, true, 2}, 0xB0);
        break;
    case 1:  // grey dressed stone
        DrawBrickCourse(cr, {Hex(0x3A4248), Hex(0x8A989E), Hex(0x70808A), 40, kH / 2, true, 2.5}, 0xB1);
        break;
    case 2: DrawMossyStones(cr); break;
    case 3:  // sandstone of an old temple
        DrawBrickCourse(cr, {Hex(0x6A5230), Hex(0xD0AE6E), Hex(0xE2C48A), 20, kH / 2, true, 1.5}, 0xB3);
        break;
    case 4: DrawGlazedTiles(cr); break;
    default: DrawCoralCrusted(cr); break;
    }
}

// ---------------------------------------------------------------------------
// Prizes: a sunken amphora and a locked chest.

void DrawAmphora(cairo_t* cr) {
    art::Saved saved(cr);
    // From here on, path coordinates are around the jar's own centre, moved to (20,18) and turned
    // 0.35 rad.
    cairo_translate(cr, 20, 18);
    cairo_rotate(cr, 0.35);
    // The outline is a lambda so it can be built twice: once to fill and ink, and once as the clip
    // for the bands and barnacles.
    auto body = [cr] {
        cairo_move_to(cr, -3.5, -15);
        cairo_line_to(cr, 3.5, -15);
        cairo_curve_to(cr, 3.5, -12, 3, -11, 5, -9);
        cairo_curve_to(cr, 12, -5, 11, 6, 4, 13);
        cairo_line_to(cr, 1.5, 16);
        cairo_line_to(cr, -1.5, 16);
        cairo_line_to(cr, -4, 13);
        cairo_curve_to(cr, -11, 6, -12, -5, -5, -9);
        cairo_curve_to(cr, -3, -11, -3.5, -12, -3.5, -15);
        cairo_close_path(cr);
    };
    // Handles.
    for (double side : {-1.0, 1.0}) {
        // The handles are drawn before the body so the body covers their inner ends. A wide ink
        // stroke, then a colour stroke half as wide over the kept path, gives an inked band.
        cairo_move_to(cr, side * 3.5, -12);
        cairo_curve_to(cr, side * 10, -13, side * 10, -7, side * 7, -5);
        art::SetColor(cr, kInk);
        cairo_set_line_width(cr, 3.6);
        cairo_stroke_preserve(cr);
        art::SetColor(cr, Hex(0xB8623A));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    body();
    FillShadedInked(cr, -4, -6, 16, Hex(0xF0A070), Hex(0x8A3E22), 1.4);
    {
        // The clip lives only inside this block. The 24-wide band rectangles are cut to the jar's
        // outline, and the clip is gone again after the block.
        art::Saved clip(cr);
        body();
        cairo_clip(cr);
        for (double y : {-2.0, 4.0}) {
            cairo_rectangle(cr, -12, y, 24, 1.8);
            art::SetColor(cr, Hex(0x3A1E14, 0.75));
            cairo_fill(cr);
        }
        // Barnacles.
        for (const auto& b : {Point{5, 8}, Point{7, 5}, Point{-6, 9}}) {
            cairo_arc(cr, b.x, b.y, 1.5, 0, 2 * M_PI);
            art::SetColor(cr, Hex(0xE8E0D0));
            cairo_fill(cr);
        }
    }
}

void DrawChest(cairo_t* cr) {
    const art::Rect box{5, 14, 30, 18};
    // Lid.
    cairo_move_to(cr, box.x, box.y + 1);
    // The lid is an arch from 1 below the box top, pulled 9 units up. It is drawn before the box
    // so the box covers the lid's lower edge.
    cairo_curve_to(cr, box.x, box.y - 9, box.Right(), box.y - 9, box.Right(), box.y + 1);
    cairo_close_path(cr);
    FillShadedInked(cr, 14, 6, 24, Hex(0xC88850), Hex(0x6A3A1C), 1.4);
    art::RoundedRectPath(cr, box, 1.5);
    FillShadedInked(cr, 14, 16, 26, Hex(0xB07040), Hex(0x5A2E14), 1.4);
    // Gold bands and the lock.
    for (double x : {box.x + 5, box.Right() - 8}) {
        // The bands start 6 above the box top and end at its bottom, so they run over both the lid
        // and the box.
        cairo_rectangle(cr, x, box.y - 6, 3, box.h + 6);
        FillInked(cr, Hex(0xF4C04E), 0.9);
    }
    // The lock plate spans x 17 to 23, and the keyhole dot is at its centre, (20,19).
    art::RoundedRectPath(cr, {17, 16, 6, 7}, 1);
    FillInked(cr, Hex(0xFFE08A), 1);
    cairo_arc(cr, 20, 19, 1, 0, 2 * M_PI);
    art::SetColor(cr, kInk);
    cairo_fill(cr);
    // A few coins peeking out.
    DrawGlint(cr, 30, 9, 7, 0.9);
}

}  // namespace

void AddTiles(Pictures& out) {
    // Frames' second argument is the number of columns in the sheet. The number of frames comes
    // from the picture table, and the callback gets the frame index: 0 is sand, 1 is earth, and
    // any other index is rock.
    out.push_back(Frames("ground", 3, [](cairo_t* cr, int frame) {
        if (frame == 0) DrawSand(cr);
        else if (frame == 1) DrawEarth(cr);
        else DrawRock(cr);
    }));
    // Here the frame index is used directly as the brick kind.
    out.push_back(Frames("kirpichi", 6, DrawBrick));
    out.push_back(Frames("prizi", 2, [](cairo_t* cr, int frame) {
        if (frame == 0) DrawAmphora(cr);
        else DrawChest(cr);
    }));
}

}  // namespace worldart
