#pragma once
// The art kit: everything the picture code shares to give the game one look.
//
// The look: deep blue-green water that is lighter near the surface, soft light
// shafts falling from above, rounded glass panels and gold-rimmed buttons with
// warm gold highlights, cream text in the game's rounded face, bubbles.
//
// Every picture is drawn with cairo into a Canvas and packed as PNG bytes.
// Randomness comes only from art::Random with a fixed seed, so the same code
// always gives byte-identical pictures.
//
// Typical use:
//     art::Canvas canvas(200, 40 * 3);
//     for (int look = 0; look < 3; ++look) {
//         art::Translated t(canvas.Cr(), 0, 40 * look);
//         art::DrawButton(canvas.Cr(), {0, 0, 200, 40}, "Options", art::LookOf(look));
//     }
//     std::string png = canvas.Png();
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "content/art/ArtCaches.h"

namespace art {

// ---------------------------------------------------------------------------
// Colours and geometry

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    constexpr Color WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Linear blend towards `other` by t (0: this colour, 1: other).
    constexpr Color Mix(const Color& other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }
    constexpr Color Scaled(double factor) const { return {r * factor, g * factor, b * factor, a}; }
};

// 0xRRGGBB as a colour.
constexpr Color Hex(uint32_t rgb, double alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;

    constexpr double Right() const { return x + w; }
    constexpr double Bottom() const { return y + h; }
    constexpr double CenterX() const { return x + w / 2; }
    constexpr double CenterY() const { return y + h / 2; }
    // The rectangle grown by d on every side (shrunk when d is negative).
    constexpr Rect Inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
};

// The palette of the underwater look.
namespace palette {
inline constexpr Color SurfaceWater = Hex(0x2E8C9A);
inline constexpr Color ShallowWater = Hex(0x176878);
inline constexpr Color MidWater = Hex(0x0C4658);
inline constexpr Color DeepWater = Hex(0x062A3A);
inline constexpr Color Abyss = Hex(0x021521);
inline constexpr Color Foam = Hex(0xDDF6F4);
inline constexpr Color Light = Hex(0xE9FFF6);  // sunlight under water
inline constexpr Color Gold = Hex(0xF4C04E);
inline constexpr Color GoldLight = Hex(0xFFE9A0);
inline constexpr Color GoldDark = Hex(0x9A6418);
inline constexpr Color Cream = Hex(0xFFF8E4);  // text on dark water
inline constexpr Color Mist = Hex(0xA8D8DA);  // quieter text
inline constexpr Color Ink = Hex(0x06222E);  // shadows under text
inline constexpr Color Sand = Hex(0xD8C08A);
inline constexpr Color WetSand = Hex(0x9E8456);
inline constexpr Color Rock = Hex(0x3E5560);
inline constexpr Color Coral = Hex(0xF2765E);
inline constexpr Color CoralPink = Hex(0xF7A0B4);
inline constexpr Color Kelp = Hex(0x3C9A5A);
inline constexpr Color KelpDark = Hex(0x1E5E3C);
inline constexpr Color ButtonFace = Hex(0x1C7C8E);
inline constexpr Color ButtonDeep = Hex(0x0B4556);
inline constexpr Color Disabled = Hex(0x5E7479);
}  // namespace palette

// ---------------------------------------------------------------------------
// Canvas and PNG

// An ARGB image surface with its drawing context (one owner for both).
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr_; }
    cairo_surface_t* Surface() const { return surface_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The picture as a complete PNG file.
    std::string Png() const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// A complete PNG file of `surface` (an image surface).
std::string PngBytes(cairo_surface_t* surface);

// An image surface decoded from PNG bytes (owned); null when they do not decode.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
SurfacePtr SurfaceFromPng(std::string_view png);

// cairo_save on construction, cairo_restore on destruction.
class Saved {
public:
    explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~Saved() { cairo_restore(cr_); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

protected:
    cairo_t* cr_;
};

// Draws with the origin moved by (dx, dy) until it goes out of scope.
class Translated : public Saved {
public:
    Translated(cairo_t* cr, double dx, double dy) : Saved(cr) { cairo_translate(cr, dx, dy); }
};

// ---------------------------------------------------------------------------
// Deterministic randomness

// SplitMix64: the same seed gives the same numbers on every machine
// (unlike the standard distributions, whose algorithms are not fixed).
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    double Uniform();  // [0, 1)
    double Range(double low, double high);  // [low, high)
    int Int(int n);  // 0 .. n-1 (0 when n <= 0)

private:
    uint64_t state_;
};

// ---------------------------------------------------------------------------
// Shapes and effects

void SetColor(cairo_t* cr, const Color& color);
// A rounded rectangle path (radius clamped to half the shorter side).
void RoundedRectPath(cairo_t* cr, const Rect& r, double radius);
// A vertical gradient from `top` to `bottom` over the rectangle's height.
void FillVertical(cairo_t* cr, const Rect& r, const Color& top, const Color& bottom);
// Fills the current path with a vertical gradient running from y0 to y1.
void FillPathVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom);

// Open water: the surface colour at depth 0, the abyss at depth 1. The
// rectangle spans depths `topDepth` to `bottomDepth`.
void FillWater(cairo_t* cr, const Rect& r, double topDepth = 0, double bottomDepth = 1);
Color WaterAt(double depth);

// Soft shafts of light falling from above into the rectangle, leaning right.
void DrawLightRays(cairo_t* cr, const Rect& area, Random& random, int count, double strength);
// The wavy glitter of sunlight on the sea floor or a surface.
void DrawCaustics(cairo_t* cr, const Rect& area, Random& random, int count, double strength);
// A radial glow fading to nothing at `radius`.
void DrawGlow(cairo_t* cr, double x, double y, double radius, const Color& color);
// A bubble: clear rim, a little highlight; `alpha` scales the whole bubble.
void DrawBubble(cairo_t* cr, double x, double y, double radius, double alpha = 1);
// A loose column of rising bubbles.
void DrawBubbleTrail(cairo_t* cr, double x, double bottom, double top, Random& random, double maxRadius,
                     double alpha = 1);
// Drifting particles (plankton) that give open water depth.
void DrawMotes(cairo_t* cr, const Rect& area, Random& random, int count, double alpha);
// A soft dark shadow under a rounded rectangle.
void DrawSoftShadow(cairo_t* cr, const Rect& r, double radius, double spread, double alpha);

// A rounded pane of dark glass with a gold rim: the body of every menu screen.
void DrawGlassPanel(cairo_t* cr, const Rect& r, double radius);
// A recessed dark well (list areas, slots for values the game draws).
void DrawWell(cairo_t* cr, const Rect& r, double radius);
// A thin gold rule with faded ends.
void DrawGoldRule(cairo_t* cr, double x1, double x2, double y);

// ---------------------------------------------------------------------------
// Buttons

// The three looks of every button picture, in pattern order.
enum class Look { Normal = 0, Hover = 1, Disabled = 2 };
Look LookOf(int pattern);

// A gold-rimmed glass button face without text.
void DrawButtonFace(cairo_t* cr, const Rect& r, Look look, double radius);
// The face with a centred caption.
void DrawButton(cairo_t* cr, const Rect& r, std::string_view caption, Look look, double fontSize = 17);
// The colour of a caption in a look.
Color CaptionColor(Look look);

// ---------------------------------------------------------------------------
// Text

// The two faces of the menus: the rounded display face (the substitute for
// the game's own face) and a plain sans face for longer text.
enum class Face { Display, Body, BodyBold };

struct Font {
    Face face = Face::Display;
    double size = 16;  // pixels (em size)
};

enum class Align { Left, Center, Right };

struct TextStyle {
    Color color = palette::Cream;
    double shadow = 0.6;  // alpha of a soft dark shadow below; 0: none
    double outline = 0;  // width of a dark outline; 0: none
    Color outlineColor = palette::Ink;
    bool goldFill = false;  // a vertical gold gradient instead of `color`
};

struct TextSize {
    double width = 0;  // advance width
    double ascent = 0;  // of the font, pixels above the baseline
    double descent = 0;
};

// Sets the face and size on the context (with the fixed rendering options)
// for drawing `utf8`: a text in a script the game's faces lack takes the face
// of the language being drawn (see ArtWords.h).
void UseFont(cairo_t* cr, const Font& font, std::string_view utf8 = {});
TextSize MeasureText(cairo_t* cr, const Font& font, std::string_view utf8);
// The font at which the text is at most `room` wide: `font`, or smaller down
// to kSmallestTextScale of its size. A text too wide even then is reported as
// a fit problem of the picture being drawn and drawn at the smallest size.
Font FittedFont(cairo_t* cr, const Font& font, std::string_view utf8, double room);
// Draws one line with its baseline at y; x is its left edge, centre or right
// edge. With a `room` above 0 the line is fitted into that width (FittedFont).
void DrawText(cairo_t* cr, const Font& font, std::string_view utf8, double x, double baseline, Align align,
              const TextStyle& style = {}, double room = 0);
// Draws one line centred vertically in `box` (by cap height), aligned in it
// horizontally, fitted into the box's width less `padding` on each side.
void DrawTextInBox(cairo_t* cr, const Font& font, std::string_view utf8, const Rect& box, Align align,
                   const TextStyle& style = {}, double padding = 4);
// Draws text wrapped to `width`, lines `lineHeight` apart, the first baseline
// at y, in at most `maxLines` lines (made smaller, as FittedFont, when it needs
// more). Returns the baseline after the last line.
double DrawParagraph(cairo_t* cr, const Font& font, std::string_view utf8, double x, double baseline, double width,
                     double lineHeight, const TextStyle& style = {}, int maxLines = 3);

}  // namespace art
