/*
 * Keeps decoded PNG surfaces by name, each cut into a grid of equal tiles. A pattern number counts
 * tiles left to right, then down, so column = index % columns and row = index / columns. Frame
 * returns pointers into the stored surface rather than copies. Draw paints one tile, transformed
 * about its centre and clipped to the tile.
 */
#include "content/art/world/PictureSet.h"

#include <cmath>

TPictureSet::TPictureSet(const std::vector<TZilPictureEntry>& entries) {
    for (const TZilPictureEntry& entry : entries) {
        art::SurfacePtr surface = art::SurfaceFromPng(entry.Png);
        if (!surface) continue;
        Picture picture;
        const int width = cairo_image_surface_get_width(surface.get());
        const int height = cairo_image_surface_get_height(surface.get());
        // A tile size of 0 or less makes the whole image one tile.
        picture.tileWidth = entry.TileWidth > 0 ? entry.TileWidth : width;
        picture.tileHeight = entry.TileHeight > 0 ? entry.TileHeight : height;
        // Integer division drops partial tiles: a 100-pixel-wide image with 40-pixel tiles has 2
        // columns. A tile wider than the image gives 0 columns.
        picture.columns = width / picture.tileWidth;
        picture.rows = height / picture.tileHeight;
        picture.surface = std::move(surface);
        pictures_[entry.Name] = std::move(picture);
    }
}

const TPictureSet::Picture* TPictureSet::Find(const std::string& name) const {
    const auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

int TPictureSet::TileWidth(const std::string& name) const {
    const Picture* p = Find(name);
    return p ? p->tileWidth : 0;
}

int TPictureSet::TileHeight(const std::string& name) const {
    const Picture* p = Find(name);
    return p ? p->tileHeight : 0;
}

int TPictureSet::FrameCount(const std::string& name) const {
    const Picture* p = Find(name);
    return p ? p->columns * p->rows : 0;
}

TFramePixels TPictureSet::Frame(const std::string& name, int index) const {
    const Picture* p = Find(name);
    if (p == nullptr || index < 0 || index >= p->columns * p->rows) return {};
    cairo_surface_t* s = p->surface.get();
    // Flushes pending drawing so the raw pixel data is current before it is read.
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    const int left = (index % p->columns) * p->tileWidth;
    const int top = (index / p->columns) * p->tileHeight;
    TFramePixels frame;
    // Points at the tile's top-left inside the whole image. The image's stride is kept, so each
    // row step crosses the full surface width.
    frame.Bits = cairo_image_surface_get_data(s) + static_cast<long>(top) * stride + static_cast<long>(left) * 4;
    frame.Stride = stride;
    frame.Width = p->tileWidth;
    frame.Height = p->tileHeight;
    return frame;
}

void TPictureSet::Draw(cairo_t* cr, const std::string& name, int index, double x, double y) const {
    Draw(cr, name, index, x, y, DrawOptions{});
}

void TPictureSet::Draw(cairo_t* cr, const std::string& name, int index, double x, double y,
                       const DrawOptions& options) const {
    const Picture* p = Find(name);
    // A picture with no whole tile across draws nothing.
    if (p == nullptr || p->columns <= 0) return;
    const int count = p->columns * p->rows;
    // Out-of-range indices are clamped to the first or last frame instead of being refused.
    if (index < 0) index = 0;
    if (index >= count) index = count - 1;
    const double w = p->tileWidth, h = p->tileHeight;
    art::Saved saved(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, options.Angle * M_PI / 180);
    // A negative horizontal scale mirrors the tile about its centre.
    cairo_scale(cr, options.Mirrored ? -options.Scale : options.Scale, options.Scale);
    cairo_translate(cr, -w / 2, -h / 2);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    // Offsets the sheet so the chosen tile lands on the clipped rectangle at the origin.
    cairo_set_source_surface(cr, p->surface.get(), -(index % p->columns) * w, -(index / p->columns) * h);
    // Unturned, unscaled frames are copied pixel for pixel, as the game draws them.
    if (options.Angle == 0 && options.Scale == 1) cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(cr, options.Alpha);
}
