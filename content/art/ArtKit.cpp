// The art kit's canvas, PNG helpers, randomness, shapes and water effects.
#include "content/art/ArtKit.h"

#include <algorithm>
#include <cmath>

namespace art {

// ---------------------------------------------------------------------------
// Canvas and PNG

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // Every shape drawn on this canvas uses the same antialiasing setting, which keeps output
    // identical between runs.
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

// The context is destroyed before the surface it draws on.
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::string Canvas::Png() const { return PngBytes(surface_); }

namespace {

// This is the write callback for cairo's PNG stream. closure is the std::string being filled, and
// each chunk is appended in the order cairo delivers it.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A read cursor over bytes it does not own. The viewed data must stay alive until decoding ends.
struct PngReader {
    std::string_view bytes;
    size_t offset = 0;
};

cairo_status_t ReadFromView(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    // offset never exceeds size, so the subtraction cannot wrap. A read past the end reports an
    // error, and cairo then returns an error surface.
    if (reader->bytes.size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(reader->bytes.data() + reader->offset, length, data);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string PngBytes(cairo_surface_t* surface) {
    // Flushing first makes sure any pending drawing is in the pixel data before encoding.
    cairo_surface_flush(surface);
    std::string out;
    cairo_surface_write_to_png_stream(surface, AppendToString, &out);
    return out;
}

SurfacePtr SurfaceFromPng(std::string_view png) {
    PngReader reader{png};
    SurfacePtr surface(cairo_image_surface_create_from_png_stream(ReadFromView, &reader));
    // On failure cairo returns an error surface rather than null. Returning nullptr here makes the
    // deleter destroy that surface.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return surface;
}

void ReleaseCaches() { cairo_debug_reset_static_data(); }

// ---------------------------------------------------------------------------
// Randomness

uint64_t Random::Next() {
    // The state moves by one fixed constant on each call, then two xor-shift-and-multiply rounds
    // and a final xor-shift mix it. The output depends only on the state, so one seed always
    // yields one sequence.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Shifting right by 11 keeps the top 53 bits, and the divisor is 2^53, so the result lies in [0,
// 1).
double Random::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Random::Range(double low, double high) { return low + (high - low) * Uniform(); }

// For n <= 0 this returns 0 without calling Next, so the stream does not advance. That shifts
// every later draw compared with a positive n.
int Random::Int(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

// ---------------------------------------------------------------------------
// Shapes

void SetColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundedRectPath(cairo_t* cr, const Rect& r, double radius) {
    // The radius is clamped to between 0 and half the shorter side. For example, a 40x20 rectangle
    // asked for radius 12 gets 10. A radius of 0 gives square corners.
    radius = std::max(0.0, std::min(radius, std::min(r.w, r.h) / 2));
    const double degrees = M_PI / 180.0;
    // A new sub-path prevents a line from any earlier current point. The four arcs go clockwise
    // from the top right, and cairo joins each arc to the previous one with a straight edge.
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.Right() - radius, r.y + radius, radius, -90 * degrees, 0);
    cairo_arc(cr, r.Right() - radius, r.Bottom() - radius, radius, 0, 90 * degrees);
    cairo_arc(cr, r.x + radius, r.Bottom() - radius, radius, 90 * degrees, 180 * degrees);
    cairo_arc(cr, r.x + radius, r.y + radius, radius, 180 * degrees, 270 * degrees);
    cairo_close_path(cr);
}

namespace {

void AddStop(cairo_pattern_t* p, double offset, const Color& c) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

// Fills the current path with `pattern` and releases the pattern.
void FillWith(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

}  // namespace

void FillVertical(cairo_t* cr, const Rect& r, const Color& top, const Color& bottom) {
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    FillPathVertical(cr, r.y, r.Bottom(), top, bottom);
}

void FillPathVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom) {
    // The gradient runs from y0 to y1 in user space, independent of the extent of the path being
    // filled.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0, top);
    AddStop(p, 1, bottom);
    FillWith(cr, p);
}

Color WaterAt(double depth) {
    using namespace palette;
    depth = std::clamp(depth, 0.0, 1.0);
    struct Stop {
        double at;
        Color color;
    };
    // The stops must stay in ascending order. The loop finds the first stop at or below which
    // depth lies and blends from the stop before it. For example, depth 0.4 picks i = 2, and t =
    // (0.4 - 0.25) / 0.3 = 0.5 lands halfway between ShallowWater and MidWater.
    static constexpr Stop stops[] = {
        {0.0, SurfaceWater}, {0.25, ShallowWater}, {0.55, MidWater}, {0.8, DeepWater}, {1.0, Abyss}};
    for (size_t i = 1; i < std::size(stops); ++i) {
        if (depth <= stops[i].at) {
            const double t = (depth - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
            return stops[i - 1].color.Mix(stops[i].color, t);
        }
    }
    // After the clamp the last stop always matches, so this is reached only when no comparison
    // holds, as with a NaN depth.
    return Abyss;
}

void FillWater(cairo_t* cr, const Rect& r, double topDepth, double bottomDepth) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, r.y, 0, r.Bottom());
    // Nine stops at t = 0, 1/8, ..., 1 sample the depth curve. For example, with depths 0.2 to
    // 0.6, the middle stop uses WaterAt(0.4).
    constexpr int steps = 8;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        AddStop(p, t, WaterAt(topDepth + (bottomDepth - topDepth) * t));
    }
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    FillWith(cr, p);
}

// ---------------------------------------------------------------------------
// Effects

void DrawLightRays(cairo_t* cr, const Rect& area, Random& random, int count, double strength) {
    // The clip keeps the rays inside area. Saved restores the previous clip when the function
    // returns.
    Saved saved(cr);
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_clip(cr);
    for (int i = 0; i < count; ++i) {
        // Every ray consumes six Range calls in this fixed order. Reordering or adding a call
        // changes every later picture drawn from the same Random. Tops start as far left as -0.15
        // of the width, so some rays lean in from outside.
        const double topX = area.x + random.Range(-0.15, 1.0) * area.w;
        const double topWidth = random.Range(0.02, 0.07) * area.w + 6;
        const double lean = random.Range(0.18, 0.38) * area.h;
        const double spread = random.Range(1.6, 2.6);
        const double length = random.Range(0.6, 1.0) * area.h;
        const double alpha = strength * random.Range(0.35, 1.0);
        const double bottomY = area.y + length;
        // The right shift grows with the ray's length. For example, with h = 400, lean = 100 and
        // length = 300, the bottom is moved 75 px.
        const double bottomX = topX + lean * length / area.h;
        cairo_move_to(cr, topX, area.y);
        cairo_line_to(cr, topX + topWidth, area.y);
        // The bottom edge spans from bottomX - topWidth*(spread-1)/2 to bottomX + topWidth*spread.
        // With spread 2 and topWidth 20, that is 50 px, or 2.5 times the top.
        cairo_line_to(cr, bottomX + topWidth * spread, bottomY);
        cairo_line_to(cr, bottomX - topWidth * (spread - 1) * 0.5, bottomY);
        cairo_close_path(cr);
        // Alpha fades from full at area.y to 0 at this ray's own bottom, so shorter rays fade out
        // sooner.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, area.y, 0, bottomY);
        AddStop(p, 0, palette::Light.WithAlpha(alpha));
        AddStop(p, 0.45, palette::Light.WithAlpha(alpha * 0.45));
        AddStop(p, 1, palette::Light.WithAlpha(0));
        FillWith(cr, p);
    }
}

void DrawCaustics(cairo_t* cr, const Rect& area, Random& random, int count, double strength) {
    Saved saved(cr);
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        const double cx = area.x + random.Uniform() * area.w;
        const double cy = area.y + random.Uniform() * area.h;
        const double size = random.Range(6, 16);
        // Every shape in one call is flattened the same way: in a wider-than-tall area they are
        // squashed to 45% height.
        const double flatten = area.h < area.w ? 0.45 : 1.0;
        const double a0 = random.Uniform() * 2 * M_PI;
        cairo_new_path(cr);
        // Six points, with k = 5 back at the start angle but drawn with its own random radius.
        // Each shape therefore ends near, not at, its first point, and it is stroked open.
        for (int k = 0; k <= 5; ++k) {
            const double a = a0 + k * 2 * M_PI / 5;
            const double rr = size * random.Range(0.7, 1.2);
            const double x = cx + std::cos(a) * rr;
            const double y = cy + std::sin(a) * rr * flatten;
            if (k == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, random.Range(0.8, 2.0));
        SetColor(cr, palette::Light.WithAlpha(strength * random.Range(0.3, 1.0)));
        cairo_stroke(cr);
    }
}

void DrawGlow(cairo_t* cr, double x, double y, double radius, const Color& color) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    AddStop(p, 0, color);
    // Alpha drops to 55% at 35% of the radius, then to nothing at the edge.
    AddStop(p, 0.35, color.WithAlpha(color.a * 0.55));
    AddStop(p, 1, color.WithAlpha(0));
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    FillWith(cr, p);
}

void DrawBubble(cairo_t* cr, double x, double y, double radius, double alpha) {
    // The inner circle sits up and to the left of the centre, which skews the shading. Alpha rises
    // toward the rim (0.55 at 0.92) and then falls to 0 at the edge.
    cairo_pattern_t* body =
        cairo_pattern_create_radial(x - radius * 0.25, y - radius * 0.3, radius * 0.1, x, y, radius);
    AddStop(body, 0, palette::Foam.WithAlpha(0.10 * alpha));
    AddStop(body, 0.7, palette::Foam.WithAlpha(0.18 * alpha));
    AddStop(body, 0.92, palette::Foam.WithAlpha(0.55 * alpha));
    AddStop(body, 1, palette::Foam.WithAlpha(0.0));
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    FillWith(cr, body);
    // Rim and highlight.
    cairo_set_line_width(cr, std::max(0.8, radius * 0.12));
    SetColor(cr, palette::Foam.WithAlpha(0.65 * alpha));
    cairo_arc(cr, x, y, radius * 0.94, 0, 2 * M_PI);
    cairo_stroke(cr);
    DrawGlow(cr, x - radius * 0.38, y - radius * 0.4, radius * 0.42, Hex(0xFFFFFF, 0.95 * alpha));
}

void DrawBubbleTrail(cairo_t* cr, double x, double bottom, double top, Random& random, double maxRadius, double alpha) {
    double y = bottom;
    while (y > top) {
        // progress goes from 0 at bottom toward 1 at top, so bubbles grow (size factor 0.55 to 1)
        // and fade to half alpha as they rise. The max(1, ...) avoids dividing by zero. When
        // bottom <= top, nothing is drawn.
        const double progress = (bottom - y) / std::max(1.0, bottom - top);
        const double radius = maxRadius * random.Range(0.35, 1.0) * (0.55 + 0.45 * progress);
        DrawBubble(cr, x + random.Range(-1, 1) * maxRadius * 1.2, y, radius, alpha * (1.0 - 0.5 * progress));
        // Each step moves up by at least the bubble's diameter plus 2 px (for non-negative
        // maxRadius), so bubbles do not overlap and the loop ends.
        y -= radius * 2 + random.Range(2, 3 + maxRadius * 2);
    }
}

void DrawMotes(cairo_t* cr, const Rect& area, Random& random, int count, double alpha) {
    for (int i = 0; i < count; ++i) {
        // Motes are not clipped, so one near an edge can spill up to 1.8 px outside area.
        const double x = area.x + random.Uniform() * area.w;
        const double y = area.y + random.Uniform() * area.h;
        const double radius = random.Range(0.6, 1.8);
        SetColor(cr, palette::Foam.WithAlpha(alpha * random.Range(0.2, 1.0)));
        cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void DrawSoftShadow(cairo_t* cr, const Rect& r, double radius, double spread, double alpha) {
    constexpr int layers = 6;
    // Six layers, outermost first, each at alpha/6. The centre is covered by all of them and comes
    // out darkest. Each layer grows 0.5*grow upward but 1.5*grow downward, so the shadow sits low.
    for (int i = layers; i >= 1; --i) {
        const double grow = spread * i / layers;
        RoundedRectPath(cr, {r.x - grow, r.y - grow * 0.5, r.w + 2 * grow, r.h + 2 * grow}, radius + grow);
        SetColor(cr, palette::Abyss.WithAlpha(alpha / layers));
        cairo_fill(cr);
    }
}

void DrawGlassPanel(cairo_t* cr, const Rect& r, double radius) {
    // Body: dark glass, a little lighter where the light comes from.
    RoundedRectPath(cr, r, radius);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, r.y, 0, r.Bottom());
    AddStop(body, 0, palette::MidWater.Mix(palette::ShallowWater, 0.3).WithAlpha(0.93));
    AddStop(body, 0.5, palette::DeepWater.WithAlpha(0.92));
    AddStop(body, 1, palette::Abyss.Mix(palette::DeepWater, 0.5).WithAlpha(0.95));
    FillWith(cr, body);
    // Sheen on the upper part of the glass.
    {
        // The saved state limits the clip to the sheen, so the rim strokes below are not clipped.
        Saved saved(cr);
        RoundedRectPath(cr, r, radius);
        cairo_clip(cr);
        // The sheen region is bounded by the top edge and a curve that drops to 12% of the height
        // on the right and 22% on the left.
        cairo_move_to(cr, r.x, r.y);
        cairo_line_to(cr, r.Right(), r.y);
        cairo_line_to(cr, r.Right(), r.y + r.h * 0.12);
        cairo_curve_to(cr, r.x + r.w * 0.7, r.y + r.h * 0.2, r.x + r.w * 0.3, r.y + r.h * 0.08, r.x, r.y + r.h * 0.22);
        cairo_close_path(cr);
        cairo_pattern_t* sheen = cairo_pattern_create_linear(0, r.y, 0, r.y + r.h * 0.22);
        AddStop(sheen, 0, palette::Light.WithAlpha(0.16));
        AddStop(sheen, 1, palette::Light.WithAlpha(0.02));
        FillWith(cr, sheen);
    }
    // Gold rim with a fine light line inside.
    RoundedRectPath(cr, r.Inset(1.5), radius - 1.5);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, r.y, 0, r.Bottom());
    AddStop(rim, 0, palette::GoldLight);
    AddStop(rim, 0.5, palette::Gold);
    AddStop(rim, 1, palette::GoldDark);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    // This line is 1 px wide on a path inset by 4.5, so it lies just inside the gold rim's inner
    // edge at 3 px.
    RoundedRectPath(cr, r.Inset(4.5), radius - 4.5);
    SetColor(cr, palette::Light.WithAlpha(0.14));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void DrawWell(cairo_t* cr, const Rect& r, double radius) {
    RoundedRectPath(cr, r, radius);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, r.y, 0, r.Bottom());
    AddStop(p, 0, palette::Abyss.WithAlpha(0.75));
    AddStop(p, 1, palette::Abyss.Mix(palette::DeepWater, 0.6).WithAlpha(0.55));
    FillWith(cr, p);
    // A 1 px stroke on a path inset by 0.5 stays inside r. It is dark at the top and light at the
    // bottom, which reads as a recessed edge.
    RoundedRectPath(cr, r.Inset(0.5), radius);
    cairo_pattern_t* edge = cairo_pattern_create_linear(0, r.y, 0, r.Bottom());
    AddStop(edge, 0, palette::Abyss.WithAlpha(0.8));
    AddStop(edge, 1, palette::Light.WithAlpha(0.22));
    cairo_set_source(cr, edge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_pattern_destroy(edge);
}

void DrawGoldRule(cairo_t* cr, double x1, double x2, double y) {
    // The gradient runs horizontally from x1 to x2, fading both ends. It fills a 2 px band centred
    // on y.
    cairo_pattern_t* p = cairo_pattern_create_linear(x1, 0, x2, 0);
    AddStop(p, 0, palette::Gold.WithAlpha(0));
    AddStop(p, 0.2, palette::Gold.WithAlpha(0.9));
    AddStop(p, 0.5, palette::GoldLight);
    AddStop(p, 0.8, palette::Gold.WithAlpha(0.9));
    AddStop(p, 1, palette::Gold.WithAlpha(0));
    cairo_rectangle(cr, x1, y - 1, x2 - x1, 2);
    FillWith(cr, p);
}

}  // namespace art
