// The fish with unusual outlines: a tilted angelfish whose sails make a
// diamond (kind 3), a fighter fish with a veil tail that hangs low behind it
// (kind 4) and an octopus, narrow above and spread below (kind 6).
#include "content/art/world/FishParts.h"

namespace worldart {
namespace {

using art::Color;
using art::Hex;
using namespace fish;

// ---------------------------------------------------------------------------
// Kind 3: the angelfish, nose up, drawn along its own axis from the snout.

constexpr Point kAngelNose{1.5, 12.5};
constexpr double kAngelTilt = 19;  // degrees, nose up

// Every later coordinate is in the fish's own frame: the origin is moved to the snout at
// kAngelNose and the axes are turned by kAngelTilt, so the body runs along +x from 0 to about 38.
// In cairo's y-down space a positive angle turns the tail end down, which lifts the nose above the
// tail.
void DrawAngelfish(cairo_t* cr, int frame) {
    const double phase = SwimPhase(frame);
    const Color silver = Hex(0xF2F6F2), silverDark = Hex(0xA9BDC2), bar = Hex(0x1F2C36), crown = Hex(0xFFC04A);
    const Color sail = Hex(0xDDE8E6);
    art::Saved frameOfFish(cr);
    cairo_translate(cr, kAngelNose.x, kAngelNose.y);
    cairo_rotate(cr, kAngelTilt * M_PI / 180);
    // The fin ripple follows SwimPhase, which is frame·2π/9. Frame 0 gives 0; frame 2 gives a
    // phase of about 1.40 rad, sin ≈ 0.985, so ripple ≈ 1.48, and the sail tips move by ripple·0.4
    // ≈ 0.59.
    const double ripple = 1.5 * std::sin(phase);
    // Tail.
    {
        art::Saved saved(cr);
        // The tail swings up to ±12° about (37, 0), its root on the body axis, so the root stays
        // joined to the body while the lobes sweep.
        RotateAbout(cr, 37, 0, 12 * std::sin(phase));
        auto tail = [cr] {
            cairo_move_to(cr, 36, -3);
            cairo_curve_to(cr, 42, -8, 47, -10, 51, -10);
            cairo_curve_to(cr, 49, -3, 49, 3, 51, 10);
            cairo_curve_to(cr, 47, 10, 42, 8, 36, 3);
            cairo_close_path(cr);
        };
        // The rays fan from the tail root (36, 0) to points just inside the four lobe corners, so
        // the clip in DrawFin keeps all of them inside the tail.
        DrawFin(cr, tail, sail, {36, 0}, {{50, -8}, {49, -3}, {49, 3}, {50, 8}});
    }
    // Dorsal and anal sails, striped like the body.
    auto dorsal = [cr, ripple] {
        cairo_move_to(cr, 9, -9);
        cairo_curve_to(cr, 14, -16, 19, -19 + ripple * 0.4, 24, -20.5 + ripple * 0.4);
        cairo_curve_to(cr, 30, -16, 35, -10, 38, -4);
        cairo_line_to(cr, 30, -4);
        cairo_close_path(cr);
    };
    // Rays from (22, -6) reach up towards the dorsal peak near (24, -20.5) and back towards its
    // rear at (38, -4).
    DrawFin(cr, dorsal, sail, {22, -6}, {{12, -12}, {18, -17}, {24, -19}, {30, -14}, {35, -8}});
    auto anal = [cr, ripple] {
        cairo_move_to(cr, 12, 9);
        cairo_curve_to(cr, 18, 16, 24, 21 - ripple * 0.4, 30, 23.5 - ripple * 0.4);
        cairo_curve_to(cr, 35, 16, 37, 10, 38, 4);
        cairo_line_to(cr, 30, 4);
        cairo_close_path(cr);
    };
    // The anal sail mirrors the dorsal sail below the axis, but reaches further down, to about y
    // 23.5, so the diamond is taller below than above.
    DrawFin(cr, anal, sail, {24, 6}, {{16, 13}, {22, 18}, {28, 22}, {33, 16}, {36, 9}});
    // Body: a rounded diamond.
    auto body = [cr] {
        // Ten points roughly mirrored about y = 0 give the rounded diamond. The snout is at x 0
        // and the widest point is at x 16, ±11.5.
        SmoothLoopPath(cr, {{0, 0.5},
                            {6, -7},
                            {16, -11.5},
                            {27, -9},
                            {36, -3.5},
                            {38, 0},
                            {36, 3.5},
                            {27, 9.5},
                            {16, 11.5},
                            {6, 7.5}});
    };
    body();
    // The shade runs from y -12 to 12, so the darker silver sits along the top edge and the mix
    // sits along the belly.
    ShadeBody(cr, -12, 12, silverDark, silver, silver.Mix(silverDark, 0.3));
    {
        art::Saved clip(cr);
        // cairo_clip is fed a freshly built outline here rather than whatever path ShadeBody
        // leaves behind.
        body();
        cairo_clip(cr);
        // Golden crown over the eyes, and three dark bars.
        cairo_arc(cr, 6, -9, 9, 0, 2 * M_PI);
        art::SetColor(cr, crown.WithAlpha(0.75));
        cairo_fill(cr);
        for (double x : {10.5, 21.0, 31.0}) {
            // Each bar is 3.6 wide and runs from y -14 to 14, which is taller than the body's
            // ±11.5, so the clip alone sets the bar ends.
            cairo_rectangle(cr, x - 1.8, -14, 3.6, 28);
            art::SetColor(cr, bar.WithAlpha(0.9));
            cairo_fill(cr);
        }
    }
    // The bars run on into the sails.
    {
        art::Saved clip(cr);
        // Both sail paths go into one path before the clip, so the clip covers both sails at once
        // and the bars show in each.
        dorsal();
        anal();
        cairo_clip(cr);
        // Only the two rear bars continue into the sails, a little narrower (3 wide) and fainter
        // (0.7). The rectangle spans y -24 to 24 to reach both sail tips.
        for (double x : {21.0, 31.0}) {
            cairo_rectangle(cr, x - 1.5, -24, 3, 48);
            art::SetColor(cr, bar.WithAlpha(0.7));
            cairo_fill(cr);
        }
    }
    // cairo_clip has cleared the path, so the outline is built again and inked last, on top of the
    // crown and bars.
    body();
    Ink(cr, 1.4);
    // Long pelvic feelers.
    cairo_move_to(cr, 12, 8);
    // The feeler's lower end sways sideways by the same ripple as the sails.
    cairo_curve_to(cr, 14, 14, 16 + ripple, 18, 19 + ripple, 22);
    Ink(cr, 1.3);
    EyeStyle eye;
    eye.angry = 0.45;
    // The eye is closed only when the frame index is 6.
    eye.blink = frame == 6;
    eye.white = Hex(0xFFE6A8);
    DrawEye(cr, 6.5, -2.5, 3.6, eye);
    // A short stroke just behind the snout makes the mouth.
    cairo_move_to(cr, 0.8, 2.2);
    cairo_line_to(cr, 4.5, 2.6);
    Ink(cr, 1.0);
}

// ---------------------------------------------------------------------------
// Kind 4: the fighter fish with a veil of fins trailing low behind it.

void DrawFighter(cairo_t* cr, int frame) {
    // wave2 lags wave by 1.3 rad. The upper edges of the veils move first and the lower edges
    // follow, so a ripple runs down the fins.
    const double phase = SwimPhase(frame);
    const double wave = std::sin(phase), wave2 = std::sin(phase - 1.3);
    const Color body = Hex(0xD0283E), bodyLight = Hex(0xFF6A70), bodyDark = Hex(0x7E1030);
    const Color veil = Hex(0xE23A5A), veilEdge = Hex(0x6A52E0);
    // Each call makes a new linear gradient pattern at 0.95 alpha, from the veil red to the violet
    // edge. The caller sets it as the source and then destroys it.
    auto veilFill = [&](double x0, double y0, double x1, double y1) {
        cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
        cairo_pattern_add_color_stop_rgba(p, 0, veil.r, veil.g, veil.b, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, veilEdge.r, veilEdge.g, veilEdge.b, 0.95);
        return p;
    };
    // The veil tail: a broad fan that droops to the lower right.
    auto tail = [cr, wave, wave2] {
        cairo_move_to(cr, 34, 10);
        cairo_curve_to(cr, 40, 6 + wave, 46, 4 + wave, 51, 6 + wave);
        cairo_curve_to(cr, 52, 16 + wave2, 51, 30 + wave2, 47, 41 + wave2);
        cairo_curve_to(cr, 43, 34, 38, 25, 34, 19);
        cairo_close_path(cr);
    };
    // The anal fin: a long veil from the belly down to the tail's foot.
    auto anal = [cr, wave, wave2] {
        cairo_move_to(cr, 9, 21);
        cairo_curve_to(cr, 14, 32 + wave2, 24, 40 + wave2, 33, 43 + wave2);
        cairo_curve_to(cr, 38, 44 + wave, 42, 44 + wave, 46, 42 + wave);
        cairo_curve_to(cr, 42, 33, 38, 24, 33, 17);
        cairo_close_path(cr);
    };
    // Both lambdas are wrapped in std::function so that two different closure types fit in one
    // list. The tail is drawn first and the anal fin second, so the anal veil covers the tail
    // where they overlap.
    for (const std::function<void()>& fin : {std::function<void()>(tail), std::function<void()>(anal)}) {
        fin();
        // Both fins get the same gradient box, (30,15)–(48,44), so their colours match where the
        // veils meet.
        cairo_pattern_t* p = veilFill(30, 15, 48, 44);
        cairo_set_source(cr, p);
        // The path is preserved so that cairo_clip just below can use the same veil outline.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        {
            art::Saved clip(cr);
            cairo_clip(cr);
            // Nine ray lines fan out from the tail root (33, 16). At t = 0 a ray ends at (20, 48),
            // at t = 0.5 at (36, 37) and at t = 1 at (52, 4); t² bends the ends along the drooping
            // edge.
            for (int i = 0; i < 9; ++i) {
                const double t = i / 8.0;
                cairo_move_to(cr, 33, 16);
                cairo_line_to(cr, 20 + 32 * t, 48 - 44 * t * t);
            }
            art::SetColor(cr, bodyDark.WithAlpha(0.35));
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
        // The clip cleared the path, so the veil is built again to ink its outline over the rays.
        fin();
        Ink(cr, 1.2);
    }
    // A low dorsal crest.
    auto dorsal = [cr, wave] {
        cairo_move_to(cr, 18, 8);
        cairo_curve_to(cr, 24, 3 + wave * 0.5, 32, 2 + wave * 0.5, 38, 5 + wave);
        cairo_line_to(cr, 33, 10);
        cairo_close_path(cr);
    };
    // The crest is drawn after the veils and before the body, so the body covers its base.
    DrawFin(cr, dorsal, veil, {27, 9}, {{22, 5}, {28, 3}, {34, 4}});
    // Body.
    auto bodyPath = [cr] {
        SmoothLoopPath(cr, {{0.8, 14},
                            {3.5, 9},
                            {12, 7.4},
                            {24, 7.6},
                            {33, 9.5},
                            {37, 13},
                            {34, 18.5},
                            {23, 23.5},
                            {11, 24.5},
                            {3.5, 20.5}});
    };
    bodyPath();
    // The shade runs from y 7 to 24, matching the body's top and bottom.
    ShadeBody(cr, 7, 24, bodyDark, body, bodyLight);
    {
        art::Saved clip(cr);
        bodyPath();
        cairo_clip(cr);
        // Scales: a shimmer of little arcs.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 5; ++col) {
                // There are 3 rows of 5 scales. Odd rows shift by 2.1, half the 4.2 column step,
                // so the scales stagger; row 1, column 0 sits at (16.1, 15). The arc from 0.6π to
                // 1.4π is the half that bulges towards the snout.
                const double x = 14 + col * 4.2 + (row % 2) * 2.1, y = 11 + row * 4;
                cairo_arc(cr, x, y, 2.1, M_PI * 0.6, M_PI * 1.4);
                art::SetColor(cr, Hex(0xFFB0C0, 0.55));
                cairo_set_line_width(cr, 0.7);
                cairo_stroke(cr);
            }
    }
    // Pelvic fin streamer.
    cairo_move_to(cr, 11, 22);
    // The streamer's end swings with wave, in step with the upper veil edges.
    cairo_curve_to(cr, 12, 28, 14 + wave, 32, 16 + wave, 35);
    art::SetColor(cr, veilEdge);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    EyeStyle eye;
    eye.angry = 0.8;
    // This fish blinks only when the frame index is 3.
    eye.blink = frame == 3;
    eye.white = Hex(0xFFF2C0);
    DrawEye(cr, 7, 12.5, 3.5, eye);
    // A sulky mouth.
    cairo_move_to(cr, 1, 16.5);
    cairo_curve_to(cr, 2.5, 15.8, 4, 16.2, 5, 17.2);
    Ink(cr, 1.1);
}

// ---------------------------------------------------------------------------
// Kind 6: the octopus, a round head above a skirt of curling arms.

void DrawArm(cairo_t* cr, Point root, Point tip, double bulge, double curl, double width, const Color& color) {
    // The control point is the midpoint of root and tip, pushed sideways in x by bulge, so a
    // positive bulge bows the arm to the right.
    const double mx = (root.x + tip.x) / 2 + bulge, my = (root.y + tip.y) / 2;
    // A tapering arm: two curves that meet in a curled tip.
    const double dx = tip.x - root.x, dy = tip.y - root.y;
    // Clamping the length to at least 1 keeps the normal finite when root and tip coincide.
    const double len = std::max(1.0, std::hypot(dx, dy));
    // (nx, ny) is the unit normal of root→tip. For root (10, 24) and tip (2.5, 41): dx -7.5, dy
    // 17, len ≈ 18.58, normal ≈ (-0.915, -0.404).
    const double nx = -dy / len, ny = dx / len;
    // The outline starts width out on one side of the root and narrows to 1.6 either side of the
    // tip. Both sides meet at tip + (curl, -1.5), so the arm is 2·width wide at the root and ends
    // in a hooked point.
    cairo_move_to(cr, root.x + nx * width, root.y + ny * width);
    cairo_curve_to(cr, mx + nx * width * 0.8, my + ny * width * 0.8, tip.x + nx * 1.6, tip.y + ny * 1.6, tip.x + curl,
                   tip.y - 1.5);
    cairo_curve_to(cr, tip.x - nx * 1.6, tip.y - ny * 1.6, mx - nx * width * 0.8, my - ny * width * 0.8,
                   root.x - nx * width, root.y - ny * width);
    cairo_close_path(cr);
    FillInked(cr, color, 1.2);
}

void DrawOctopus(cairo_t* cr, int frame) {
    const double phase = SwimPhase(frame);
    const Color skin = Hex(0xD24C7E), light = Hex(0xF79ABA), dark = Hex(0x862552), sucker = Hex(0xFFE0D0);
    // Arms: back ones darker, front ones lighter, all waving in turn.
    struct ArmSpec {
        double rootX, tipX, tipY;
        bool front;
    };
    // The first three arms are back arms, drawn first and darker so the four front arms overlap
    // them. Every root sits at y 24, under the skirt.
    const ArmSpec arms[] = {{14, 6, 38, false}, {30, 40, 40, false}, {22, 24, 43, false}, {10, 2.5, 41, true},
                            {18, 14, 44, true}, {28, 32, 44, true},  {36, 47.5, 42, true}};
    int index = 0;
    for (const ArmSpec& a : arms) {
        // Each arm is 1.1 rad further on in the wave than the one before, so the sway travels
        // across the skirt.
        const double wave = std::sin(phase + index * 1.1);
        // The tip sways ±1.8 in x and rises by up to 1.5 at both ends of the swing, because of
        // abs. Arms whose unswayed tip lies left of x 25 curl left and the others curl right, by
        // 2.5 scaled between 0.6 and 1.4.
        DrawArm(cr, {a.rootX, 24}, {a.tipX + wave * 1.8, a.tipY - std::abs(wave) * 1.5}, wave * 3,
                (a.tipX < 25 ? -2.5 : 2.5) * (1 + 0.4 * wave), a.front ? 4.2 : 3.6, a.front ? skin : dark);
        if (a.front) {
            for (int k = 1; k <= 3; ++k) {
                // The suckers sit at t = 0.47, 0.64 and 0.81 along root→tip. sin(tπ) adds a share
                // of the arm's sideways bulge, so they follow the bowed arm, and they are set 1.2
                // left of that line.
                const double t = 0.3 + k * 0.17;
                const double x = a.rootX + (a.tipX + wave * 1.8 - a.rootX) * t + wave * 3 * std::sin(t * M_PI);
                const double y = 24 + (a.tipY - 24) * t;
                cairo_arc(cr, x - 1.2, y, 0.9, 0, 2 * M_PI);
                art::SetColor(cr, sucker);
                cairo_fill(cr);
            }
        }
        ++index;
    }
    // The webbed skirt that joins the arms under the head.
    const double breathe = std::sin(phase);
    // The skirt is drawn after all the arms, so it covers their roots at y 24. breathe lowers its
    // left corner and lifts its right one together.
    auto skirt = [cr, breathe] {
        cairo_move_to(cr, 8, 20);
        cairo_curve_to(cr, 5, 28, 6, 32 + breathe, 10, 33 + breathe);
        cairo_curve_to(cr, 18, 30, 30, 30, 40, 33 - breathe);
        cairo_curve_to(cr, 45, 31 - breathe, 44, 26, 41, 19);
        cairo_close_path(cr);
    };
    skirt();
    ShadeBody(cr, 18, 34, skin, skin, dark);
    // Head: a round mantle, swelling and easing with the swim.
    const double swell = 0.6 * std::sin(phase);
    // The head's radii grow and shrink by up to 0.6 and 0.3 with the swim.
    auto head = [cr, swell] { EllipsePath(cr, 26.5, 12.5, 14 + swell, 12 + swell * 0.5); };
    // The head is drawn after the skirt, so it covers the skirt's top edge near y 19–20.
    head();
    ShadeBody(cr, 0, 25, light, skin, dark);
    {
        art::Saved clip(cr);
        head();
        cairo_clip(cr);
        // The generator gets the same constant seed on every call. The nine spots fall in x 20–38,
        // y 2–14, and the head clip trims them.
        art::Random random(0x0C70);
        for (int i = 0; i < 9; ++i) {
            cairo_arc(cr, random.Range(20, 38), random.Range(2, 14), random.Range(0.8, 1.8), 0, 2 * M_PI);
            art::SetColor(cr, light.WithAlpha(0.8));
            cairo_fill(cr);
        }
        // A faint white ellipse near the top of the mantle is the shine.
        EllipsePath(cr, 22, 5, 6, 2.6);
        art::SetColor(cr, Hex(0xFFFFFF, 0.45));
        cairo_fill(cr);
    }
    // Two big eyes with a scowl, and a pouting funnel.
    EyeStyle eye;
    eye.angry = 0.55;
    eye.blink = frame == 7;
    eye.pupil = 0.5;
    // Both eyes share one style; the eye set further back, at x 25, is drawn a little smaller.
    DrawEye(cr, 15.5, 17.5, 4.2, eye);
    DrawEye(cr, 25, 18.5, 4.0, eye);
    // The funnel is a small inked ellipse at the lower left, in front of the eyes.
    EllipsePath(cr, 9.5, 23.5, 2.4, 1.8);
    FillInked(cr, dark, 1.1);
}

}  // namespace

// Each entry ties a picture name to its drawing function, with the same count argument 3 for all
// three.
void AddOddFish(Pictures& out) {
    out.push_back(Frames("fish3", 3, DrawAngelfish));
    out.push_back(Frames("fish4", 3, DrawFighter));
    out.push_back(Frames("fish6", 3, DrawOctopus));
}

}  // namespace worldart
