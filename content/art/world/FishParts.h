#pragma once
// Pieces every fish is made of: the swim cycle, eyes, fins and shaded bodies.
// Fish pictures face left; the game mirrors them when they swim right.
#include <cmath>
#include <functional>
#include <vector>

#include "content/art/world/WorldKit.h"

namespace worldart::fish {

// Nine frames make one swim cycle.
inline constexpr int kSwimFrames = 9;
inline double SwimPhase(int frame) { return frame * 2 * M_PI / kSwimFrames; }

struct EyeStyle {
    double angry = 0;  // 0: friendly, 1: a hard frown over the eye
    bool blink = false;  // closed for this frame
    double pupil = 0.55;  // pupil size, share of the eye
    art::Color white = art::Hex(0xFFFFFF);
};
// An eye centred on (x, y), looking left (the way the fish swims).
void DrawEye(cairo_t* cr, double x, double y, double radius, const EyeStyle& style);

// A body shape filled with a lit-from-above shade from `top` to `belly`.
void ShadeBody(cairo_t* cr, double top, double bottom, const art::Color& back, const art::Color& side,
               const art::Color& belly, double inkWidth = 1.4);

// A fin: the shape `path` builds, filled, with rays fanning from `base`
// to `rayEnds` and the ink round it.
void DrawFin(cairo_t* cr, const std::function<void()>& path, const art::Color& color, Point base,
             const std::vector<Point>& rayEnds, double inkWidth = 1.2);

// Rotates subsequent drawing by `degrees` about (x, y).
void RotateAbout(cairo_t* cr, double x, double y, double degrees);

}  // namespace worldart::fish

namespace worldart {

// "fish1", "fish2", "fish5": the three small reef fish.
void AddSmallFish(Pictures& out);
// "fish3" (the tilted angelfish), "fish4" (the veil-tailed fighter), "fish6" (the octopus).
void AddOddFish(Pictures& out);
// "fish7": the shark.
void AddShark(Pictures& out);

}  // namespace worldart
