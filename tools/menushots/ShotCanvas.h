#pragma once
// An 800 x 600 back buffer composed with cairo from the game's own pictures:
// image-list items drawn by pattern like the image list draws them, and text
// in the faces and sizes the game's text font uses.
#include <map>
#include <string>

#include "content/art/ArtKit.h"

// The pictures of one image list (or of a folder of PNG files), by name.
class ShotPictures {
public:
    // Reads a .zil file; false with a message when it cannot be read.
    bool LoadImageList(const std::string& path, std::string& error);
    // Adds one PNG file as a one-pattern picture named `name`.
    bool LoadPng(const std::string& path, const std::string& name, std::string& error);

    struct Picture {
        art::SurfacePtr surface;
        int tileWidth = 0, tileHeight = 0;
        int width = 0, height = 0;
        int Patterns() const { return (width / tileWidth) * (height / tileHeight); }
    };
    const Picture* Find(const std::string& name) const;

private:
    std::map<std::string, Picture> pictures_;
};

class ShotCanvas {
public:
    explicit ShotCanvas(const ShotPictures& pictures);

    cairo_t* Cr() const { return canvas_.Cr(); }
    // Draws `pattern` of the named picture with its top-left corner at (x, y);
    // a pattern past the last draws the last, as the image list does.
    // Reports a missing picture once and draws nothing.
    void Draw(const std::string& name, int pattern, int x, int y, double alpha = 1);
    // The whole picture centred on (x, y) (the help keys), one pattern.
    void DrawCentred(const std::string& name, int pattern, int x, int y);
    int TileWidth(const std::string& name) const;
    int TileHeight(const std::string& name) const;
    int PictureWidth(const std::string& name) const;
    int PictureHeight(const std::string& name) const;

    // Text as the game's text font draws it: top-left at (x, y), a face name of
    // the game ("BinnerD", "Verdana") at a point size (96 dots per inch).
    void Text(const std::string& utf8, const std::string& face, int points, int x, int y, art::Color color);
    // The same, centred at x (left edge at x - width div 2).
    void TextCentred(const std::string& utf8, const std::string& face, int points, int centreX, int y,
                     art::Color color);
    int TextWidth(const std::string& utf8, const std::string& face, int points);

    bool Save(const std::string& path) const;
    bool MissingPictures() const { return missing_; }

private:
    const ShotPictures& pictures_;
    art::Canvas canvas_;
    bool missing_ = false;
};
