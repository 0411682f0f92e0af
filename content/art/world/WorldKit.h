#pragma once
// Helpers the world's pictures share on top of the art kit: the frame sheet
// of an animated picture, and the inked cartoon shapes of the creatures
// (a fill with a dark outline, thick limbs, shaded blobs).
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/art/ArtKit.h"
#include "content/art/world/WorldPictureTable.h"
#include "engine/ImageListFile.h"

namespace worldart {

using Pictures = std::vector<TZilPictureEntry>;

// The outline colour of creatures and objects: a deep sea-ink.
inline constexpr art::Color kInk = art::Hex(0x0B2230);

// Draws every frame of the table's picture `name`, `columns` frames to a row
// (frames are numbered left to right, then top to bottom). `draw` gets the
// context with the origin at the frame's top-left corner, clipped to it.
TZilPictureEntry Frames(const std::string& name, int columns, const std::function<void(cairo_t*, int)>& draw);
// The table's size of `name` (aborts the build on a name missing from the table).
const TWorldPictureUse& WorldPicture(const std::string& name);

struct Point {
    double x = 0, y = 0;
};

// Fills the current path, then strokes it with the ink; clears the path.
void FillInked(cairo_t* cr, const art::Color& fill, double inkWidth = 1.5);
// Fills the current path with a radial shade from `light` (at lx, ly) to
// `dark` over `radius`, then inks it; clears the path.
void FillShadedInked(cairo_t* cr, double lx, double ly, double radius, const art::Color& light, const art::Color& dark,
                     double inkWidth = 1.5);
// Strokes the current path with the ink at `inkWidth`, preserving nothing.
void Ink(cairo_t* cr, double inkWidth, double alpha = 1);

// A limb: a round-capped thick line through `points` with an ink rim.
void Limb(cairo_t* cr, std::initializer_list<Point> points, double width, const art::Color& color,
          double inkWidth = 1.4);
// An ellipse path centred on (x, y).
void EllipsePath(cairo_t* cr, double x, double y, double rx, double ry);
// A closed smooth path through `points` (a Catmull-Rom loop turned into curves).
void SmoothLoopPath(cairo_t* cr, const std::vector<Point>& points);
// A four-pointed glint of light centred on (x, y), `size` from tip to tip.
void DrawGlint(cairo_t* cr, double x, double y, double size, double alpha);

}  // namespace worldart
