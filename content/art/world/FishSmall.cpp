// The three small reef fish (kinds 1, 2 and 5): round bodies that fill their
// 44 x 26 contact box, each with its own colours, markings and temper.
#include "content/art/world/FishParts.h"

namespace worldart {
namespace {

using art::Color;
using art::Hex;
using namespace fish;

// EyeBand, WhiteBands and Speckles each select one branch of DrawMarking.
enum class Marking { EyeBand, WhiteBands, Speckles };

// back, side and belly are the three ShadeBody stops. fin colours the tail, the back fins and the
// pectoral. angry goes to the eye. teeth picks the snapping mouth. AddSmallFish fills these in
// declaration order, so the order of the fields matters.
struct SmallFishStyle {
    Color back, side, belly, fin;
    Marking marking = Marking::EyeBand;
    double angry = 0;
    bool teeth = false;
};

constexpr double kMidY = 15;  // the fish's axis

// Only the four points at x 35–39.5 take bend, so just the tail root flexes. The body spans y
// 3.2–27 around kMidY.
void BodyPath(cairo_t* cr, double bend) {
    SmoothLoopPath(cr, {{1.2, kMidY + 0.5},
                        {5, 7},
                        {15, 3.2},
                        {27, 3.8},
                        {35, 8.5 + bend},
                        {39.5, 12.5 + bend},
                        {39.5, 17.5 + bend},
                        {35, 21.5 + bend},
                        {27, 26.2},
                        {15, 27.0},
                        {5, 23.5}});
}

// The pivot (38, kMidY) is the body's rear tip on the axis. DrawSmallFish turns the tail up to
// ±13° about it.
void DrawTail(cairo_t* cr, double wag, const Color& color) {
    art::Saved saved(cr);
    RotateAbout(cr, 38, kMidY, wag);
    auto path = [cr] {
        cairo_move_to(cr, 36, kMidY - 3.5);
        cairo_curve_to(cr, 40, kMidY - 7, 42, kMidY - 11, 45.5, kMidY - 12);
        cairo_curve_to(cr, 44, kMidY - 5, 42.5, kMidY - 1, 43, kMidY);
        cairo_curve_to(cr, 42.5, kMidY + 1, 44, kMidY + 5, 45.5, kMidY + 12);
        cairo_curve_to(cr, 42, kMidY + 11, 40, kMidY + 7, 36, kMidY + 3.5);
        cairo_close_path(cr);
    };
    DrawFin(cr, path, color, {36, kMidY}, {{45, kMidY - 10}, {44, kMidY - 4}, {44, kMidY + 4}, {45, kMidY + 10}});
}

// The ripple moves the dorsal control points in opposite directions, about ±0.36, so the fin edge
// rolls rather than lifts.
void DrawBackFins(cairo_t* cr, double phase, const Color& color) {
    const double ripple = 1.2 * std::sin(phase);
    auto dorsal = [cr, ripple] {
        cairo_move_to(cr, 12, 5);
        cairo_curve_to(cr, 16, 0.8 + ripple * 0.3, 26, 0.5 - ripple * 0.3, 34, 6.5);
        cairo_line_to(cr, 30, 7);
        cairo_close_path(cr);
    };
    DrawFin(cr, dorsal, color, {22, 8}, {{15, 2}, {20, 1}, {26, 1}, {31, 4}});
    auto anal = [cr, ripple] {
        cairo_move_to(cr, 18, 25);
        cairo_curve_to(cr, 22, 29.5 - ripple * 0.3, 30, 29.5 + ripple * 0.3, 34, 22);
        cairo_close_path(cr);
    };
    DrawFin(cr, anal, color, {26, 22}, {{21, 28}, {26, 29}, {31, 27}});
}

// Every marking is clipped to the body, so shapes that run from y 0 to 30 end at the outline.
void DrawMarking(cairo_t* cr, Marking marking, double bend) {
    art::Saved clip(cr);
    BodyPath(cr, bend);
    cairo_clip(cr);
    switch (marking) {
    case Marking::EyeBand:
        cairo_move_to(cr, 8.5, 0);
        cairo_curve_to(cr, 7, 10, 7.5, 20, 9.5, 30);
        cairo_line_to(cr, 14.5, 30);
        cairo_curve_to(cr, 12.5, 20, 12, 10, 13.5, 0);
        cairo_close_path(cr);
        art::SetColor(cr, Hex(0x24303A));
        cairo_fill(cr);
        // A dark spot near the tail to fool bigger fish.
        cairo_arc(cr, 31, 10.5, 2.6, 0, 2 * M_PI);
        art::SetColor(cr, Hex(0x24303A));
        cairo_fill_preserve(cr);
        art::SetColor(cr, Hex(0xFFFFFF, 0.8));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
        break;
    case Marking::WhiteBands:
        // The rear band follows half the body bend. Being past x 30, it takes a half-width of 2.6
        // instead of 3.6. Each band's edges bow backwards mid-height and are inked.
        for (double x : {11.0, 22.5, 33.5 + bend * 0.5}) {
            const double w = x > 30 ? 2.6 : 3.6;
            cairo_move_to(cr, x - w + 1, 0);
            cairo_curve_to(cr, x - w - 1.5, 10, x - w - 1.5, 20, x - w + 1, 30);
            cairo_line_to(cr, x + w + 1, 30);
            cairo_curve_to(cr, x + w - 1.5, 20, x + w - 1.5, 10, x + w + 1, 0);
            cairo_close_path(cr);
            art::SetColor(cr, Hex(0xFFFDF6));
            cairo_fill_preserve(cr);
            Ink(cr, 1.1);
        }
        break;
    case Marking::Speckles: {
        art::Random random(0x5EC5);
        for (int i = 0; i < 16; ++i) {
            // Sixteen speckles are kept to the upper body, x 8–36 and y 4–13; the fixed seed is
            // set on each call.
            const double x = random.Range(8, 36), y = random.Range(4, 13);
            cairo_arc(cr, x, y, random.Range(0.6, 1.2), 0, 2 * M_PI);
            art::SetColor(cr, Hex(0x1E3050, 0.7));
            cairo_fill(cr);
        }
        // A fierce red cheek.
        cairo_arc(cr, 9, 18, 3.5, 0, 2 * M_PI);
        art::SetColor(cr, Hex(0xFF6A5A, 0.45));
        cairo_fill(cr);
        break;
    }
    }
}

void DrawMouth(cairo_t* cr, const SmallFishStyle& style, double phase) {
    if (style.teeth) {
        // An underbite full of little teeth, snapping.
        const double open = 1.2 + 1.2 * (0.5 + 0.5 * std::sin(phase * 2));
        cairo_move_to(cr, 1.5, kMidY + 1.5);
        cairo_line_to(cr, 8, kMidY + 1.8);
        cairo_line_to(cr, 7, kMidY + 2.5 + open);
        cairo_line_to(cr, 0.8, kMidY + 2.2 + open);
        cairo_close_path(cr);
        art::SetColor(cr, Hex(0x5A1420));
        cairo_fill(cr);
        // Four upper teeth point down and four lower teeth point up, shifted by open. All of them
        // are filled in a single fill.
        for (int i = 0; i < 4; ++i) {
            const double x = 1.6 + i * 1.6;
            cairo_move_to(cr, x, kMidY + 1.8);
            cairo_line_to(cr, x + 0.8, kMidY + 3.2);
            cairo_line_to(cr, x + 1.6, kMidY + 1.8);
            cairo_move_to(cr, x, kMidY + 2.3 + open);
            cairo_line_to(cr, x + 0.8, kMidY + 1.0 + open);
            cairo_line_to(cr, x + 1.6, kMidY + 2.3 + open);
        }
        art::SetColor(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
        return;
    }
    // Without teeth, the mouth is a short inked smile under the snout.
    cairo_move_to(cr, 1.8, kMidY + 1.8);
    cairo_curve_to(cr, 3.5, kMidY + 3.2, 5.5, kMidY + 2.8, 6.5, kMidY + 1.6);
    Ink(cr, 1.0);
}

// The parts are drawn back to front: tail, back fins, shaded body, markings, gill and shine,
// pectoral, eye, mouth. The body bend lags the swim phase by 0.6 rad.
void DrawSmallFish(cairo_t* cr, int frame, const SmallFishStyle& style) {
    const double phase = SwimPhase(frame);
    const double wag = 13 * std::sin(phase);
    const double bend = 0.8 * std::sin(phase - 0.6);
    DrawTail(cr, wag, style.fin);
    DrawBackFins(cr, phase, style.fin);
    BodyPath(cr, bend);
    ShadeBody(cr, 3, 27, style.back, style.side, style.belly);
    DrawMarking(cr, style.marking, bend);
    // Gill line and a soft shine on the back.
    cairo_move_to(cr, 16.5, 7.5);
    cairo_curve_to(cr, 19, 11.5, 19, 18, 16.5, 22.5);
    Ink(cr, 0.9, 0.45);
    cairo_move_to(cr, 17, 6.5);
    cairo_curve_to(cr, 22, 5, 27, 5.2, 31, 7);
    art::SetColor(cr, Hex(0xFFFFFF, 0.5));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // Pectoral fin, paddling: a faint blade swept back from behind the gill.
    {
        art::Saved saved(cr);
        // The pectoral paddles up to ±16° about its root (19, 17), 1.2 rad ahead of the swim
        // phase.
        RotateAbout(cr, 19, 17, 16 * std::sin(phase + 1.2));
        cairo_move_to(cr, 19, 16);
        cairo_curve_to(cr, 22, 15, 25.5, 16.5, 27, 19);
        cairo_curve_to(cr, 24, 19.5, 21, 19, 19, 18);
        cairo_close_path(cr);
        art::SetColor(cr, style.fin.Mix(Hex(0xFFFFFF), 0.4).WithAlpha(0.6));
        cairo_fill_preserve(cr);
        Ink(cr, 0.8, 0.35);
    }
    EyeStyle eye;
    eye.angry = style.angry;
    // A small fish blinks only when the frame index is 5.
    eye.blink = frame == 5;
    DrawEye(cr, 10.5, 11, 4.0, eye);
    DrawMouth(cr, style, phase);
}

// The entry is named name, with the count 3, and draws by calling DrawSmallFish with this style.
TZilPictureEntry SmallFish(const char* name, const SmallFishStyle& style) {
    return Frames(name, 3, [&style](cairo_t* cr, int frame) { DrawSmallFish(cr, frame, style); });
}

}  // namespace

// Each style lists, in order, back, side, belly, fin, marking, angry and teeth. Only fish5 has
// teeth and full anger, and its red belly is its third colour.
void AddSmallFish(Pictures& out) {
    // A round yellow grump with a bandit's eye band.
    out.push_back(
        SmallFish("fish1", {Hex(0xE8A412), Hex(0xFFD846), Hex(0xFFF4B0), Hex(0xFFE27A), Marking::EyeBand, 0.7, false}));
    // An orange reef fish in white bands, cheeky rather than cross.
    out.push_back(SmallFish(
        "fish2", {Hex(0xD9501A), Hex(0xFF8A38), Hex(0xFFC48E), Hex(0xFF9E52), Marking::WhiteBands, 0.25, false}));
    // A steel-blue biter with a red belly and a snapping underbite.
    out.push_back(
        SmallFish("fish5", {Hex(0x34507E), Hex(0x6A8CBA), Hex(0xE8553F), Hex(0x90AACB), Marking::Speckles, 1.0, true}));
}

}  // namespace worldart
