// The diver: a cheerful swimmer in an orange suit, a brass helmet with a round
// window and an air tank on the back. Each pose is drawn in a frame laid along
// its contact outline (feet to helmet), so the body fills the outline the game
// tests against.
#include <algorithm>
#include <cmath>

#include "content/art/world/DiverPoses.h"
#include "content/art/world/WorldPieces.h"

namespace worldart {
namespace {

using art::Color;
using art::Hex;

// The diver's colours (the same character as in the menus).
struct DiverLook {
    // These defaults are the living diver's colours; DeadLook starts from them and greys some of
    // them.
    Color suit = Hex(0xF08A3C);
    Color suitLight = Hex(0xFFC487);
    Color suitDark = Hex(0xA4501E);
    Color brass = Hex(0xE0A84A);
    Color brassLight = Hex(0xFFF0B8);
    Color brassDark = Hex(0x8A5A1C);
    Color fin = Hex(0x22A6A0);
    Color finDark = Hex(0x14706E);
    Color glove = Hex(0x27465A);
    Color tank = Hex(0xD9E6EA);
    Color tankDark = Hex(0x6F8A96);
    Color tankBand = Hex(0xE0483C);
    Color skin = Hex(0xFFD3A8);
    Color glass = Hex(0xA8EEF0);
    Color glassDeep = Hex(0x1E6A7A);
};

// Suit and fin shades are blended with one grey through Mix (the suit by 0.55, the rest by 0.5),
// and skin is replaced outright; brass, tank, glove and glass keep their living colours.
DiverLook DeadLook() {
    DiverLook look;
    const Color grey = Hex(0x8A9AA0);
    look.suit = look.suit.Mix(grey, 0.55);
    look.suitLight = look.suitLight.Mix(grey, 0.5);
    look.suitDark = look.suitDark.Mix(grey, 0.5);
    look.fin = look.fin.Mix(grey, 0.5);
    look.finDark = look.finDark.Mix(grey, 0.5);
    look.skin = Hex(0xD8E8C8);
    return look;
}

// Part sizes, the same in every pose so the diver keeps its shape.
constexpr double kHelmetRadius = 17;
// Half height of the torso ellipse; the limb functions also use it to place hips, shoulders and
// hanging limbs, so changing it moves all of them.
constexpr double kTorsoHalf = 11.5;
constexpr double kLegWidth = 9;
constexpr double kArmWidth = 7;
constexpr double kTankRadius = 6;
constexpr double kHelmetOverhang = 0.5;  // past the outline's head end
// Added along the frame's y (towards the belly) in DrawPoseFrame for swimming and dancing, but not
// for the limp pose.
constexpr double kBellyShift = 3;

// A pose's frame: the origin at the middle of the feet end, x towards the
// helmet, y towards the belly; the outline's half widths at both ends.
struct BodyFrame {
    // The origin is in picture coordinates and angle is in radians; length runs from the feet-end
    // midpoint to the head-end midpoint, so the helmet's far edge lands at x = length +
    // kHelmetOverhang.
    Point origin;
    double angle = 0;
    double length = 0;
    double feetHalf = 0;
    double headHalf = 0;
    Point mouth;  // where breath bubbles leave, in the frame
};

Point Mid(TContactPoint a, TContactPoint b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2}; }

// `headBack`: the index of the outline corner at the helmet end on the back side.
BodyFrame FrameOf(const TDiverPose& pose, int headBack) {
    const TContactQuad& q = pose.Outline;
    // Stepping on from the head-back corner gives feet-back, feet-belly, then head-belly, which
    // only holds when the outline lists its corners in order round the quad.
    const TContactPoint hb = q[headBack], fb = q[(headBack + 1) % 4], fbe = q[(headBack + 2) % 4],
                        hbe = q[(headBack + 3) % 4];
    const Point feet = Mid(fb, fbe), head = Mid(hb, hbe);
    BodyFrame f;
    f.origin = feet;
    // Pose 1 with headBack 0: feet (15, 62), head (86, 63), so length ≈ 71.0, angle ≈ 0.014,
    // feetHalf = 21 and headHalf ≈ 22.0.
    f.length = std::hypot(head.x - feet.x, head.y - feet.y);
    f.angle = std::atan2(head.y - feet.y, head.x - feet.x);
    f.feetHalf = std::hypot(fb.X - fbe.X, fb.Y - fbe.Y) / 2;
    f.headHalf = std::hypot(hb.X - hbe.X, hb.Y - hbe.Y) / 2;
    const double dx = pose.Mouth.X - feet.x, dy = pose.Mouth.Y - feet.y;
    const double c = std::cos(f.angle), s = std::sin(f.angle);
    // Rotates the mouth by −angle into the frame; for pose 1, mouth (45, 23) gives dx 30, dy −39
    // and ≈ (29.5, −39.4), where negative y means the back side.
    f.mouth = {dx * c + dy * s, -dx * s + dy * c};
    return f;
}

Point Lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// How the limbs are set in one frame.
struct Limbs {
    // Points are in the body frame; DrawDiverBody draws the far limbs behind the body and the near
    // limbs in front of it.
    Point nearHip, nearKnee, nearAnkle, nearFinTip;
    Point farHip, farKnee, farAnkle, farFinTip;
    Point nearShoulder, nearElbow, nearHand;
    Point farShoulder, farElbow, farHand;
};

// DrawFaceplateFace tests dead before happy, so if both are set, the dead face is drawn.
struct FaceMood {
    bool happy = false;  // eyes closed in a smile
    bool dead = false;  // crosses for eyes
};

void DrawFin(cairo_t* cr, Point ankle, Point tip, double width, const Color& fill) {
    const double dx = tip.x - ankle.x, dy = tip.y - ankle.y;
    // The floor of 1 keeps the division finite when ankle and tip coincide; the blade then
    // collapses to a point.
    const double len = std::max(1.0, std::hypot(dx, dy));
    // (nx, ny) is the unit normal to ankle→tip times half the width; ankle (0,0), tip (10,0) and
    // width 13 give (0, 6.5).
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    cairo_move_to(cr, ankle.x + nx * 0.45, ankle.y + ny * 0.45);
    cairo_curve_to(cr, ankle.x + dx * 0.5 + nx * 1.1, ankle.y + dy * 0.5 + ny * 1.1, tip.x + nx * 1.2, tip.y + ny * 1.2,
                   tip.x + nx * 1.05 + dx * 0.06, tip.y + ny * 1.05 + dy * 0.06);
    // This point lies a little short of the tip; in the example it is (8.8, 0), between tip
    // corners at (10.6, ±6.8), which cuts a notch into the blade's end.
    cairo_line_to(cr, tip.x - dx * 0.12, tip.y - dy * 0.12);
    cairo_line_to(cr, tip.x - nx * 1.05 + dx * 0.06, tip.y - ny * 1.05 + dy * 0.06);
    cairo_curve_to(cr, tip.x - nx * 1.2, tip.y - ny * 1.2, ankle.x + dx * 0.5 - nx * 1.1, ankle.y + dy * 0.5 - ny * 1.1,
                   ankle.x - nx * 0.45, ankle.y - ny * 0.45);
    cairo_close_path(cr);
    FillInked(cr, fill, 1.3);
    // Ribs along the blade.
    for (double side : {-0.5, 0.5}) {
        cairo_move_to(cr, ankle.x + dx * 0.2 + nx * side * 0.8, ankle.y + dy * 0.2 + ny * side * 0.8);
        cairo_line_to(cr, tip.x - dx * 0.15 + nx * side * 1.4, tip.y - dy * 0.15 + ny * side * 1.4);
        art::SetColor(cr, kInk.WithAlpha(0.35));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
}

void DrawLeg(cairo_t* cr, Point hip, Point knee, Point ankle, Point finTip, const Color& suit, const Color& fin) {
    // The fin goes first, so the leg drawn over it hides the fin's ankle end.
    DrawFin(cr, ankle, finTip, 13, fin);
    Limb(cr, {hip, knee, ankle}, kLegWidth, suit);
}

void DrawArm(cairo_t* cr, Point shoulder, Point elbow, Point hand, const Color& suit, const Color& glove) {
    Limb(cr, {shoulder, elbow, hand}, kArmWidth, suit);
    // The glove circle is drawn after the limb, so it caps the hand end.
    cairo_arc(cr, hand.x, hand.y, 4.2, 0, 2 * M_PI);
    FillInked(cr, glove, 1.2);
}

void DrawTank(cairo_t* cr, const BodyFrame& f, const DiverLook& look) {
    // Snug on the back, sunk a little into the body where the outline is narrow.
    const double x0 = f.length * 0.24, x1 = f.length * 0.62;
    // Outline half width 45% of the way from the feet to the head; for pose 1 this is 21 +
    // 1.02·0.45 ≈ 21.5.
    const double backHalf = f.feetHalf + (f.headHalf - f.feetHalf) * 0.45;
    // Pose 1: 21.5 − 6 + 1 = 16.5, clamped into [11.5, 14.2], gives y = −14.2, the back side.
    const double y = -std::clamp(backHalf - kTankRadius + 1, kTorsoHalf, kTorsoHalf + kTankRadius * 0.45);
    // Valve towards where the bubbles leave.
    const double vx = std::clamp(f.mouth.x, x0 + 6, x1 - 4);
    Limb(cr, {{vx, y}, {vx + 1, y - kTankRadius - 4}}, 3.2, look.brass, 1.1);
    cairo_arc(cr, vx + 1, y - kTankRadius - 5, 2.6, 0, 2 * M_PI);
    FillInked(cr, look.brassDark, 1);
    // The bottle.
    cairo_move_to(cr, x0, y - kTankRadius);
    cairo_line_to(cr, x1, y - kTankRadius);
    cairo_arc(cr, x1, y, kTankRadius, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, x0, y + kTankRadius);
    cairo_arc(cr, x0, y, kTankRadius, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
    // A vertical dark–light–dark ramp across the bottle's height shades it as a cylinder.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - kTankRadius, 0, y + kTankRadius);
    cairo_pattern_add_color_stop_rgb(p, 0, look.tankDark.r, look.tankDark.g, look.tankDark.b);
    cairo_pattern_add_color_stop_rgb(p, 0.3, look.tank.r, look.tank.g, look.tank.b);
    cairo_pattern_add_color_stop_rgb(p, 1, look.tankDark.r, look.tankDark.g, look.tankDark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Ink(cr, 1.3);
    // A red band.
    const double bx = x0 + (x1 - x0) * 0.28;
    cairo_rectangle(cr, bx, y - kTankRadius + 0.7, 4.5, 2 * kTankRadius - 1.4);
    art::SetColor(cr, look.tankBand);
    cairo_fill(cr);
    // Hose to the helmet.
    cairo_move_to(cr, x1 + kTankRadius * 0.6, y - 1);
    cairo_curve_to(cr, x1 + 10, y - 6, f.length - kHelmetRadius * 1.6, -kHelmetRadius * 0.9,
                   f.length - kHelmetRadius * 1.2, -kHelmetRadius * 0.55);
    art::SetColor(cr, kInk);
    cairo_set_line_width(cr, 4.6);
    // A wide ink stroke followed by a narrower grey one on the same preserved path gives an
    // outlined tube.
    cairo_stroke_preserve(cr);
    art::SetColor(cr, Hex(0x3B4A52));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
}

void DrawTorso(cairo_t* cr, Point hip, Point neck, const DiverLook& look) {
    const Point c = Lerp(hip, neck, 0.5);
    // Half the hip–neck span plus 6.3; for pose 1, hip x 23.4 and neck x 45.2 give rx ≈ 17.2
    // around x 34.3.
    const double rx = (neck.x - hip.x) / 2 + kTorsoHalf * 0.55;
    EllipsePath(cr, c.x, c.y, rx, kTorsoHalf);
    FillShadedInked(cr, c.x + rx * 0.2, c.y - kTorsoHalf * 0.6, rx * 1.3, look.suitLight, look.suitDark, 1.5);
    // Belt with a buckle.
    {
        // The clip is set inside this block, where art::Saved lives, and it keeps the belt and
        // buckle within the torso ellipse.
        art::Saved clip(cr);
        EllipsePath(cr, c.x, c.y, rx, kTorsoHalf);
        cairo_clip(cr);
        const double bx = hip.x + 3;
        cairo_rectangle(cr, bx, c.y - kTorsoHalf, 4.5, 2 * kTorsoHalf);
        art::SetColor(cr, look.glove);
        cairo_fill(cr);
        cairo_rectangle(cr, bx - 0.5, c.y + kTorsoHalf * 0.25, 5.5, 5);
        art::SetColor(cr, look.brass);
        cairo_fill(cr);
    }
}

void DrawFaceplateFace(cairo_t* cr, Point fc, double rf, const DiverLook& look, const FaceMood& mood) {
    art::Saved clip(cr);
    cairo_arc(cr, fc.x, fc.y, rf, 0, 2 * M_PI);
    cairo_clip(cr);
    // cairo_paint fills only the clipped window circle, shading the glass from light at the upper
    // left to deep at the edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(fc.x - rf * 0.3, fc.y - rf * 0.4, rf * 0.1, fc.x, fc.y, rf * 1.2);
    cairo_pattern_add_color_stop_rgb(g, 0, look.glass.r, look.glass.g, look.glass.b);
    cairo_pattern_add_color_stop_rgb(g, 1, look.glassDeep.r, look.glassDeep.g, look.glassDeep.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The face, turned towards where the diver swims.
    cairo_arc(cr, fc.x - rf * 0.12, fc.y + rf * 0.08, rf * 0.86, 0, 2 * M_PI);
    FillShadedInked(cr, fc.x + rf * 0.1, fc.y - rf * 0.2, rf * 1.1, look.skin.Mix(Hex(0xFFFFFF), 0.3),
                    look.skin.Scaled(0.85), 0.9);
    cairo_arc(cr, fc.x + rf * 0.05, fc.y + rf * 0.42, rf * 0.16, 0, 2 * M_PI);
    // When dead, the blush circle is still filled, but with zero alpha, so nothing shows.
    art::SetColor(cr, Hex(0xFF8A8A, mood.dead ? 0.0 : 0.6));
    cairo_fill(cr);
    // The second eye is smaller and sits further towards the head end.
    const Point eyes[2] = {{fc.x + rf * 0.1, fc.y - rf * 0.14}, {fc.x + rf * 0.6, fc.y - rf * 0.16}};
    const double eyeR[2] = {rf * 0.25, rf * 0.19};
    for (int i = 0; i < 2; ++i) {
        const Point e = eyes[i];
        if (mood.dead) {
            const double d = eyeR[i] * 0.8;
            cairo_move_to(cr, e.x - d, e.y - d);
            cairo_line_to(cr, e.x + d, e.y + d);
            cairo_move_to(cr, e.x + d, e.y - d);
            cairo_line_to(cr, e.x - d, e.y + d);
            Ink(cr, 1.3);
        } else if (mood.happy) {
            cairo_arc(cr, e.x, e.y + eyeR[i] * 0.3, eyeR[i] * 0.8, M_PI * 1.1, M_PI * 1.9);
            Ink(cr, 1.3);
        } else {
            EllipsePath(cr, e.x, e.y, eyeR[i] * 0.85, eyeR[i]);
            art::SetColor(cr, kInk);
            cairo_fill(cr);
            cairo_arc(cr, e.x + eyeR[i] * 0.25, e.y - eyeR[i] * 0.35, eyeR[i] * 0.38, 0, 2 * M_PI);
            art::SetColor(cr, Hex(0xFFFFFF));
            cairo_fill(cr);
        }
    }
    // Mouth: a smile, an open laugh, or a wobbly line.
    if (mood.dead) {
        cairo_move_to(cr, fc.x + rf * 0.2, fc.y + rf * 0.45);
        cairo_curve_to(cr, fc.x + rf * 0.32, fc.y + rf * 0.38, fc.x + rf * 0.44, fc.y + rf * 0.52, fc.x + rf * 0.56,
                       fc.y + rf * 0.45);
        Ink(cr, 1.1);
    } else {
        // Angles from 0.15π to 0.85π run through the bottom of the circle (y grows downwards),
        // giving a smile.
        cairo_arc(cr, fc.x + rf * 0.38, fc.y + rf * 0.22, rf * 0.24, M_PI * 0.15, M_PI * 0.85);
        if (mood.happy) {
            // Closing the arc with a chord turns the smile into a filled open mouth.
            cairo_close_path(cr);
            art::SetColor(cr, Hex(0x8A2E3A));
            cairo_fill_preserve(cr);
        }
        Ink(cr, 1.1);
    }
    // Reflection on the glass.
    cairo_arc(cr, fc.x, fc.y, rf * 0.78, M_PI * 1.05, M_PI * 1.45);
    art::SetColor(cr, Hex(0xFFFFFF, 0.75));
    cairo_set_line_width(cr, rf * 0.16);
    cairo_stroke(cr);
}

void DrawHelmet(cairo_t* cr, Point hc, const DiverLook& look, const FaceMood& mood) {
    const double r = kHelmetRadius;
    // Collar where the helmet meets the suit.
    EllipsePath(cr, hc.x - r * 0.72, hc.y + r * 0.2, r * 0.32, r * 0.78);
    FillShadedInked(cr, hc.x - r * 0.8, hc.y - r * 0.3, r, look.brass, look.brassDark, 1.3);
    // Dome.
    cairo_arc(cr, hc.x, hc.y, r, 0, 2 * M_PI);
    FillShadedInked(cr, hc.x - r * 0.3, hc.y - r * 0.45, r * 1.5, look.brassLight, look.brassDark, 1.6);
    // A little valve on top.
    cairo_rectangle(cr, hc.x - r * 0.3, hc.y - r - 3.2, r * 0.34, 4);
    FillInked(cr, look.brass, 1.1);
    // The window: a thick rim with bolts, glass, and the face behind it.
    const Point fc{hc.x + r * 0.3, hc.y + r * 0.05};
    const double rf = r * 0.64;
    cairo_arc(cr, fc.x, fc.y, rf + 2.6, 0, 2 * M_PI);
    FillShadedInked(cr, fc.x - rf * 0.4, fc.y - rf * 0.6, rf * 2, look.brassLight, look.brassDark, 1.3);
    // Four bolts at 45°, 135°, 225° and 315°, on a ring between the glass edge (rf) and the rim
    // edge (rf + 2.6).
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 4 + i * M_PI / 2;
        cairo_arc(cr, fc.x + std::cos(a) * (rf + 1.3), fc.y + std::sin(a) * (rf + 1.3), 1.2, 0, 2 * M_PI);
        art::SetColor(cr, look.brassDark);
        cairo_fill(cr);
    }
    // The face is painted before the glass outline, so the outline is inked over its clipped edge.
    DrawFaceplateFace(cr, fc, rf, look, mood);
    cairo_arc(cr, fc.x, fc.y, rf, 0, 2 * M_PI);
    Ink(cr, 1.1);
    // Shine on the dome.
    cairo_arc(cr, hc.x, hc.y, r * 0.78, M_PI * 1.12, M_PI * 1.42);
    art::SetColor(cr, Hex(0xFFFFFF, 0.7));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

// The whole diver in the pose's frame, limbs set by `limbs`.
void DrawDiverBody(cairo_t* cr, const BodyFrame& f, const Limbs& limbs, const DiverLook& look, const FaceMood& mood) {
    // The helmet's centre is kHelmetRadius short of the overhanging head end, so the dome reaches
    // exactly length + kHelmetOverhang.
    const Point hc{f.length + kHelmetOverhang - kHelmetRadius, -kHelmetRadius * 0.1};
    const Point hip{f.length * 0.33, 0};
    const Point neck{hc.x - kHelmetRadius * 0.55, kHelmetRadius * 0.12};
    // Far side first: it is behind the body.
    DrawLeg(cr, limbs.farHip, limbs.farKnee, limbs.farAnkle, limbs.farFinTip, look.suitDark, look.finDark);
    DrawArm(cr, limbs.farShoulder, limbs.farElbow, limbs.farHand, look.suitDark, look.glove.Scaled(0.8));
    DrawTank(cr, f, look);
    DrawTorso(cr, hip, neck, look);
    DrawLeg(cr, limbs.nearHip, limbs.nearKnee, limbs.nearAnkle, limbs.nearFinTip, look.suit, look.fin);
    DrawHelmet(cr, hc, look, mood);
    DrawArm(cr, limbs.nearShoulder, limbs.nearElbow, limbs.nearHand, look.suit, look.glove);
}

// A flutter kick and an arm stroke; `phase` runs once round in four frames.
Limbs SwimmingLimbs(const BodyFrame& f, double phase) {
    const double L = f.length;
    // The kick scales with the feet-end width; pose 1's feetHalf of 21 gives 10.5, clamped to 10.
    const double kick = std::clamp(f.feetHalf * 0.5, 3.5, 10.0);
    Limbs l;
    const double s = std::sin(phase);
    l.nearHip = {L * 0.36, kTorsoHalf * 0.3};
    l.farHip = {L * 0.36, -kTorsoHalf * 0.3};
    // Far points mirror the near ones across y = 0, giving a scissor kick; the knee lags the ankle
    // by 0.7 rad and the fin tip by 1.0 rad, so a wave runs down the leg.
    l.nearKnee = {L * 0.21, kTorsoHalf * 0.3 + kick * 0.45 * std::sin(phase - 0.7)};
    l.farKnee = {L * 0.21, -kTorsoHalf * 0.3 - kick * 0.45 * std::sin(phase - 0.7)};
    l.nearAnkle = {L * 0.08, kTorsoHalf * 0.2 + kick * s};
    l.farAnkle = {L * 0.08, -kTorsoHalf * 0.2 - kick * s};
    l.nearFinTip = {-L * 0.07, kTorsoHalf * 0.15 + kick * 1.3 * std::sin(phase - 1.0)};
    l.farFinTip = {-L * 0.07, -kTorsoHalf * 0.15 - kick * 1.3 * std::sin(phase - 1.0)};
    const double hcX = L + kHelmetOverhang - kHelmetRadius;
    // The stroke runs from just in front of the helmet, low on the belly side, back to mid-body.
    const Point forward{hcX + kHelmetRadius * 0.35, kHelmetRadius * 0.95};
    const Point back{L * 0.5, kTorsoHalf + 3};
    auto arm = [&](double p, Point& shoulder, Point& elbow, Point& hand, double side) {
        // t goes 0 → 1 → 0 over a cycle: phase 0 puts the hand at forward, π at back, and π/2
        // halfway between.
        const double t = (1 - std::cos(p)) / 2;
        shoulder = {hcX - kHelmetRadius * 0.75, kTorsoHalf * 0.25 * side};
        hand = Lerp(forward, back, t);
        // Caps the hand at 2 inside the outline's head-end belly edge; for pose 1 this is 20.0,
        // just under forward's 16.15 + clamp headroom.
        hand.y = std::min(hand.y, f.headHalf - 2);
        elbow = Lerp(shoulder, hand, 0.5);
        elbow.y += 4 + 3 * std::sin(p);
    };
    arm(phase, l.nearShoulder, l.nearElbow, l.nearHand, 1);
    // The far arm runs half a cycle behind, so one hand reaches forward while the other pulls
    // back.
    arm(phase + M_PI, l.farShoulder, l.farElbow, l.farHand, -1);
    l.farHand.y -= 3;
    return l;
}

// A happy jig: legs apart and kicking in turn, arms waving.
Limbs DancingLimbs(const BodyFrame& f, double phase) {
    const double L = f.length;
    // Pose 6's feetHalf of about 22.4 gives 13.9, which is clamped to 13.
    const double spread = std::clamp(f.feetHalf * 0.62, 6.0, 13.0);
    const double s = std::sin(phase), c = std::cos(phase);
    Limbs l;
    l.nearHip = {L * 0.36, kTorsoHalf * 0.4};
    l.farHip = {L * 0.36, -kTorsoHalf * 0.4};
    l.nearKnee = {L * 0.22, spread * 0.8 + 3 * s};
    l.farKnee = {L * 0.22, -spread * 0.8 + 3 * s};
    // Both ankles move together in y but in opposite directions in x, so the legs take turns
    // kicking while the pair bobs.
    l.nearAnkle = {L * 0.09 + 2 * s, spread + 2 * s};
    l.farAnkle = {L * 0.09 - 2 * s, -spread + 2 * s};
    l.nearFinTip = {-L * 0.06, spread * 1.25 + 4 * c};
    l.farFinTip = {-L * 0.06, -spread * 1.25 + 4 * c};
    const double hcX = L + kHelmetOverhang - kHelmetRadius;
    l.nearShoulder = {hcX - kHelmetRadius * 0.75, kTorsoHalf * 0.3};
    l.nearElbow = {hcX - 2, kTorsoHalf + 4 + 2 * s};
    l.nearHand = {hcX + kHelmetRadius * 0.6 + 3 * c, f.headHalf - 2 + 2 * s};
    l.farShoulder = {hcX - kHelmetRadius * 0.75, -kTorsoHalf * 0.3};
    l.farElbow = {hcX - 6, -kTorsoHalf - 3 - 2 * s};
    l.farHand = {hcX + 2 + 3 * s, -f.headHalf - 1 - 2 * c};
    return l;
}

// Limp and drifting: limbs hang loose, swaying a little.
Limbs LimpLimbs(const BodyFrame& f, double phase) {
    const double L = f.length;
    // Amplitude 2.5, once round over the four frames.
    const double sway = 2.5 * std::sin(phase);
    Limbs l;
    l.nearHip = {L * 0.36, kTorsoHalf * 0.3};
    l.farHip = {L * 0.36, -kTorsoHalf * 0.3};
    // Most limb points have positive y; after the vertical flip in DrawPoseFrame, they land on the
    // outline's back side.
    l.nearKnee = {L * 0.22, kTorsoHalf * 0.55 + sway};
    l.farKnee = {L * 0.22, kTorsoHalf * 0.1 - sway};
    l.nearAnkle = {L * 0.09, kTorsoHalf * 0.9 + sway};
    l.farAnkle = {L * 0.09, kTorsoHalf * 0.3 - sway};
    l.nearFinTip = {-L * 0.06, kTorsoHalf * 1.3 + sway};
    l.farFinTip = {-L * 0.06, kTorsoHalf * 0.6 - sway};
    const double hcX = L + kHelmetOverhang - kHelmetRadius;
    l.nearShoulder = {hcX - kHelmetRadius * 0.75, kTorsoHalf * 0.3};
    l.nearElbow = {hcX - 10, kTorsoHalf + 5 + sway};
    l.nearHand = {hcX - 20, kTorsoHalf + 8 - sway};
    l.farShoulder = {hcX - kHelmetRadius * 0.75, -kTorsoHalf * 0.2};
    l.farElbow = {hcX - 12, kTorsoHalf * 0.6 - sway};
    l.farHand = {hcX - 22, kTorsoHalf + 2 + sway};
    return l;
}

enum class Motion { Swim, Dance, Limp };

void DrawPoseFrame(cairo_t* cr, const BodyFrame& f, Motion motion, int frame) {
    // Frames 0 to 3 give phases 0, π/2, π and 3π/2, one full cycle, so frame 4 would equal frame 0
    // and the loop wraps without a jump.
    const double phase = frame * M_PI / 2;
    art::Saved saved(cr);
    cairo_translate(cr, f.origin.x, f.origin.y);
    cairo_rotate(cr, f.angle);
    // The tank rides on the back, so the body's middle lies a little towards the belly.
    if (motion != Motion::Limp) cairo_translate(cr, 0, kBellyShift);
    switch (motion) {
    case Motion::Swim: DrawDiverBody(cr, f, SwimmingLimbs(f, phase), DiverLook{}, FaceMood{}); break;
    case Motion::Dance: DrawDiverBody(cr, f, DancingLimbs(f, phase), DiverLook{}, FaceMood{.happy = true}); break;
    case Motion::Limp: {
        // Belly up: the frame turned over, so the tank hangs below.
        cairo_translate(cr, 0, 0);
        // Mirrors the frame's y, so the belly faces the outline's back side and the tank, at
        // negative y, swings to the belly side.
        cairo_scale(cr, 1, -1);
        DrawDiverBody(cr, f, LimpLimbs(f, phase), DeadLook(), FaceMood{.dead = true});
        break;
    }
    }
}

TZilPictureEntry DiverPicture(const char* name, int pose, int headBack, Motion motion) {
    // headBack picks which outline corner is the helmet-end back corner; pose 4 uses 3 because its
    // quad starts at a different corner.
    const BodyFrame f = FrameOf(kDiverPoses[static_cast<size_t>(pose)], headBack);
    return Frames(name, 4, [&](cairo_t* cr, int frame) { DrawPoseFrame(cr, f, motion, frame); });
}

}  // namespace

// The names match those DiverPosePicture returns; the dead picture reuses pose 1's outline, the
// same one as the straight swim.
void AddDiver(Pictures& out) {
    out.push_back(DiverPicture("vodolaz_str", 1, 0, Motion::Swim));
    out.push_back(DiverPicture("vodolaz_up", 2, 0, Motion::Swim));
    out.push_back(DiverPicture("vodolaz_down", 4, 3, Motion::Swim));
    out.push_back(DiverPicture("vodolaz_dance", 6, 0, Motion::Dance));
    out.push_back(DiverPicture("vodolaz_dead", 1, 0, Motion::Limp));
}

}  // namespace worldart
