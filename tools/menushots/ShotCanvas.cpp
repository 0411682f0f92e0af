/*
 * ShotPictures loads named pictures, from an image-list file or from single PNG files, into one
 * map keyed by name, recording each picture's whole size and tile size. ShotCanvas keeps only a
 * reference to that collection, so the collection must be loaded first and must outlive the
 * canvas. It starts from an 800 x 600 canvas painted black and draws tiles by pattern index and
 * text onto it. Save then writes the canvas as a PNG. Drawing an unknown name sets a flag that
 * MissingPictures reports afterwards.
 */
#include "tools/menushots/ShotCanvas.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/ImageListFile.h"

namespace {

// Gives an empty string when the file cannot be opened, and LoadImageList treats an empty result
// as unreadable; an existing but empty file looks the same.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The game's face names and the faces that stand in for them.
art::Font FontFor(const std::string& face, int points) {
    // Points are turned into pixels at 96 dots per inch, so 12 points gives 16 pixels; only the
    // name "BinnerD" picks the display face, and every other name, "Verdana" included, gets the
    // body face.
    const double pixels = points * 96.0 / 72.0;
    return {face == "BinnerD" ? art::Face::Display : art::Face::Body, pixels};
}

}  // namespace

bool ShotPictures::LoadImageList(const std::string& path, std::string& error) {
    const std::string bytes = ReadFile(path);
    const TZilReadResult file =
        ReadImageListFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    // An empty read is reported as "cannot be read" in place of the parser's own message.
    if (!file.Ok) {
        error = path + ": " + (bytes.empty() ? "cannot be read" : file.Error);
        return false;
    }
    for (const TZilItem& item : file.Items) {
        std::string name, png;
        int tileWidth = 0, tileHeight = 0;
        // When a property kind repeats within one item, the last value read is the one kept.
        for (const TZilPropertyValue& p : item.Properties) {
            if (p.Property == TZilProperty::Name) name = p.Text;
            if (p.Property == TZilProperty::PictureData) png = p.Picture.Image;
            if (p.Property == TZilProperty::TileWidth) tileWidth = p.Integer;
            if (p.Property == TZilProperty::TileHeight) tileHeight = p.Integer;
        }
        Picture picture;
        picture.surface = art::SurfaceFromPng(png);
        // The first picture that fails to decode stops the load, but items already added stay in
        // the map.
        if (!picture.surface) {
            error = path + ": the picture " + name + " does not decode";
            return false;
        }
        picture.width = cairo_image_surface_get_width(picture.surface.get());
        picture.height = cairo_image_surface_get_height(picture.surface.get());
        // A tile size of zero or less falls back to the whole picture, which then counts as a
        // single pattern.
        picture.tileWidth = tileWidth > 0 ? tileWidth : picture.width;
        picture.tileHeight = tileHeight > 0 ? tileHeight : picture.height;
        // emplace never replaces an existing key, so a later item with a name already loaded by
        // either loader is dropped.
        pictures_.emplace(name, std::move(picture));  // the first of a name wins, as in the game
    }
    return true;
}

bool ShotPictures::LoadPng(const std::string& path, const std::string& name, std::string& error) {
    Picture picture;
    picture.surface = art::SurfaceFromPng(ReadFile(path));
    if (!picture.surface) {
        error = path + ": not a PNG picture";
        return false;
    }
    // The tile is the whole picture, so Patterns() is 1 and every pattern index draws the full
    // image.
    picture.width = picture.tileWidth = cairo_image_surface_get_width(picture.surface.get());
    picture.height = picture.tileHeight = cairo_image_surface_get_height(picture.surface.get());
    pictures_.emplace(name, std::move(picture));
    return true;
}

const ShotPictures::Picture* ShotPictures::Find(const std::string& name) const {
    const auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

ShotCanvas::ShotCanvas(const ShotPictures& pictures) : pictures_(pictures), canvas_(800, 600) {
    cairo_set_source_rgb(Cr(), 0, 0, 0);
    cairo_paint(Cr());
}

void ShotCanvas::Draw(const std::string& name, int pattern, int x, int y, double alpha) {
    const ShotPictures::Picture* picture = pictures_.Find(name);
    if (picture == nullptr) {
        std::fprintf(stderr, "menushots: no picture named %s\n", name.c_str());
        missing_ = true;
        return;
    }
    // Example: a 256 x 64 picture with 64 x 64 tiles has 4 columns and 4 patterns; pattern 9
    // clamps to 3, giving left 192 and top 0.
    const int columns = picture->width / picture->tileWidth;
    pattern = std::min(std::max(pattern, 0), picture->Patterns() - 1);
    const int left = (pattern % columns) * picture->tileWidth, top = (pattern / columns) * picture->tileHeight;
    art::Saved saved(Cr());
    // The clip limits painting to one tile at (x, y), and offsetting the source by (left, top)
    // puts the chosen tile there, so neighbouring tiles stay hidden.
    cairo_rectangle(Cr(), x, y, picture->tileWidth, picture->tileHeight);
    cairo_clip(Cr());
    cairo_set_source_surface(Cr(), picture->surface.get(), x - left, y - top);
    cairo_paint_with_alpha(Cr(), alpha);
}

void ShotCanvas::DrawCentred(const std::string& name, int pattern, int x, int y) {
    // Centres on the tile size, not the whole picture; an unknown name gives zero sizes here and
    // Draw then reports it.
    Draw(name, pattern, x - TileWidth(name) / 2, y - TileHeight(name) / 2);
}

int ShotCanvas::TileWidth(const std::string& name) const {
    const ShotPictures::Picture* picture = pictures_.Find(name);
    // Unknown names give 0 here without setting the missing flag; only Draw sets it.
    return picture != nullptr ? picture->tileWidth : 0;
}

int ShotCanvas::TileHeight(const std::string& name) const {
    const ShotPictures::Picture* picture = pictures_.Find(name);
    return picture != nullptr ? picture->tileHeight : 0;
}

void ShotCanvas::Text(const std::string& utf8, const std::string& face, int points, int x, int y, art::Color color) {
    const art::Font font = FontFor(face, points);
    const art::TextSize size = art::MeasureText(Cr(), font, utf8);
    // The given y is the top of the text, so it is moved down by the measured ascent before being
    // handed to DrawText.
    art::DrawText(Cr(), font, utf8, x, y + size.ascent, art::Align::Left, {color, 0});
}

void ShotCanvas::TextCentred(const std::string& utf8, const std::string& face, int points, int centreX, int y,
                             art::Color color) {
    // Halves with integer division: a 101-pixel-wide text centred at 400 starts at 350.
    Text(utf8, face, points, centreX - TextWidth(utf8, face, points) / 2, y, color);
}

int ShotCanvas::TextWidth(const std::string& utf8, const std::string& face, int points) {
    // The measured width is truncated toward zero.
    return static_cast<int>(art::MeasureText(Cr(), FontFor(face, points), utf8).width);
}

int ShotCanvas::PictureWidth(const std::string& name) const {
    const ShotPictures::Picture* picture = pictures_.Find(name);
    return picture != nullptr ? picture->width : 0;
}

int ShotCanvas::PictureHeight(const std::string& name) const {
    const ShotPictures::Picture* picture = pictures_.Find(name);
    return picture != nullptr ? picture->height : 0;
}

bool ShotCanvas::Save(const std::string& path) const {
    // Flushing first makes all drawing reach the surface's pixels; any cairo status other than
    // success gives false.
    cairo_surface_flush(canvas_.Surface());
    return cairo_surface_write_to_png(canvas_.Surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}
