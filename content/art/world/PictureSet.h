#pragma once
// Built pictures decoded back for review tools and tests: frames by name and
// pattern number, as pixels or drawn onto a cairo context the way the game
// draws a sprite (mirrored, faded, turned about its centre).
#include <cairo.h>

#include <map>
#include <string>
#include <vector>

#include "content/art/ArtKit.h"
#include "content/art/world/OutlineCoverage.h"
#include "engine/ImageListFile.h"

class TPictureSet {
public:
    // Decodes every entry; an entry whose PNG does not decode is left out.
    explicit TPictureSet(const std::vector<TZilPictureEntry>& entries);

    bool Has(const std::string& name) const { return pictures_.count(name) != 0; }
    // Tile size and frame count; 0 for an unknown name.
    int TileWidth(const std::string& name) const;
    int TileHeight(const std::string& name) const;
    int FrameCount(const std::string& name) const;
    // The pixels of one frame (pattern numbers as the game counts them); empty when out of range.
    TFramePixels Frame(const std::string& name, int index) const;

    struct DrawOptions {
        bool Mirrored = false;
        double Alpha = 1;
        double Angle = 0;  // degrees, clockwise, about the frame's centre
        double Scale = 1;  // about the frame's centre
    };
    // Draws a frame with its top-left at (x, y); does nothing for an unknown name.
    void Draw(cairo_t* cr, const std::string& name, int index, double x, double y) const;
    void Draw(cairo_t* cr, const std::string& name, int index, double x, double y, const DrawOptions& options) const;

private:
    struct Picture {
        art::SurfacePtr surface;
        int tileWidth = 0;
        int tileHeight = 0;
        int columns = 0;
        int rows = 0;
    };
    const Picture* Find(const std::string& name) const;

    std::map<std::string, Picture> pictures_;
};
