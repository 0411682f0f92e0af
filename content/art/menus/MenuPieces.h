#pragma once
// The parts of the menus' image list, each drawn by its own file, and the
// little helpers they share.
#include <functional>
#include <string>
#include <vector>

#include "content/art/ArtKit.h"
#include "engine/ImageListFile.h"

namespace menuart {

using Pictures = std::vector<TZilPictureEntry>;

// Draws `count` patterns of tileWidth x tileHeight, side by side, or stacked
// when `stacked`, and returns the picture item. `draw` gets the context with
// the origin at the pattern's top-left corner and the pattern's index.
TZilPictureEntry Patterns(const std::string& name, int tileWidth, int tileHeight, int count, bool stacked,
                          const std::function<void(cairo_t*, int)>& draw);
// A one-pattern picture.
TZilPictureEntry Single(const std::string& name, int width, int height, const std::function<void(cairo_t*)>& draw);

// Item 0: the glyph sheet of the bitmap font's default character set.
void AddGlyphSheet(Pictures& out);
// "mainback", "scr_select", "loading".
void AddBackgrounds(Pictures& out);
// "logo_pvb", "logo", "logo_pvbm", "b_logo".
void AddLogos(Pictures& out);
// The menu screens drawn at (143, 130).
void AddDialogScreens(Pictures& out);
void AddHelpScreens(Pictures& out);
// Every picture button, the toggles, the edits and the sound bar.
void AddButtons(Pictures& out);
// "b1" .. "b9".
void AddLevelGroupButtons(Pictures& out);
// The pointer, bubbles, lights, the choose line, the help keys and the notes' panel ("note").
void AddDecorations(Pictures& out);

// Shared motifs.
// The game's title lettering ("Tidewick") with its gold fill, centred on (x, baseline).
void DrawTitleLettering(cairo_t* cr, double centerX, double baseline, double size);
// A gold coin and a crystal, the two kinds of treasure.
void DrawCoin(cairo_t* cr, double x, double y, double radius);
void DrawCrystal(cairo_t* cr, double x, double y, double size);
// A friendly fish facing right (or left), body length `length`.
void DrawFish(cairo_t* cr, double x, double y, double length, const art::Color& body, bool facingRight);
// The diver in a brass helmet, swimming right, about `size` pixels long.
void DrawDiver(cairo_t* cr, double x, double y, double size);
// A heart (the extra hit point).
void DrawHeart(cairo_t* cr, double x, double y, double size, const art::Color& color);
// Sea grass blades rising from (x, bottom).
void DrawSeaGrass(cairo_t* cr, double x, double bottom, double height, art::Random& random, int blades);
// A branching coral rising from (x, bottom).
void DrawCoral(cairo_t* cr, double x, double bottom, double height, const art::Color& color, art::Random& random);
// A sandy sea floor along the bottom of `area`, its top at `top`.
void DrawSeaFloor(cairo_t* cr, const art::Rect& area, double top, art::Random& random);
// A key cap with a label, pressed by `press` (0 up .. 1 down), lit by `glow`.
void DrawKeyCap(cairo_t* cr, const art::Rect& r, std::string_view label, double press, double glow, double fontSize);

}  // namespace menuart
