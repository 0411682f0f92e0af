/*
 * Builds review sheets of world sprites drawn at twice their size on a water background and saves
 * each one as a PNG. For the diver and fish sheets, DrawFrameCell draws one frame with its contact
 * quad over it and returns MeasureOutlineCoverage for that frame's pixels, which the caller prints
 * as a label. Each writer first works out the canvas size from the tile sizes and frame counts,
 * then draws with the same cell formulas, so the two passes must stay in step.
 * WritePictureCloseups and WriteTileSheet draw frames without outlines to show detail and tile
 * joins.
 */
#include "tools/worldshots/OutlineSheets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/art/world/DiverPoses.h"
#include "content/levels/FishMotion.h"

namespace {

constexpr double kZoom = 2;
constexpr int kMargin = 12;
constexpr int kLabelHeight = 34;

void PathOf(cairo_t* cr, const TContactQuad& q) {
    cairo_move_to(cr, q[0].X, q[0].Y);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr, q[i].X, q[i].Y);
    cairo_close_path(cr);
}

void DrawOutline(cairo_t* cr, const TContactQuad& q) {
    PathOf(cr, q);
    cairo_set_source_rgba(cr, 1, 0.15, 0.45, 0.18);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 0.2, 0.5, 0.95);
    // Dividing by the zoom cancels the scale, so the stroke is 1.2 canvas pixels wide.
    cairo_set_line_width(cr, 1.2 / kZoom);
    cairo_stroke(cr);
    // Corner numbers show the order round the outline.
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, q[i].X, q[i].Y, 1.6, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
}

void DrawMarker(cairo_t* cr, TContactPoint p, double r, double g, double b) {
    cairo_arc(cr, p.X, p.Y, 2.4, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

void Label(cairo_t* cr, const std::string& text, double x, double baseline, bool warn = false) {
    art::TextStyle style;
    style.color = warn ? art::Hex(0xFF7070) : art::palette::Cream;
    art::DrawText(cr, {art::Face::Body, 11}, text, x, baseline, art::Align::Left, style);
}

// For example, Covered 0.823 and Outside 0.05 give "in 82%  out 5%".
std::string CoverageText(const TOutlineCoverage& c) {
    char text[64];
    std::snprintf(text, sizeof text, "in %.0f%%  out %.0f%%", c.Covered * 100, c.Outside * 100);
    return text;
}

// One enlarged frame with its outline; returns the measured coverage.
TOutlineCoverage DrawFrameCell(cairo_t* cr, const TPictureSet& pictures, const std::string& name, int frame,
                               bool mirrored, const TContactQuad& outline, double x, double y) {
    const int w = pictures.TileWidth(name), h = pictures.TileHeight(name);
    // Saved restores the transform when the function returns, so the caller's coordinates are
    // unchanged. Because of that, the outline is drawn here in the tile's own units under the same
    // scale as the frame.
    art::Saved saved(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, kZoom, kZoom);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
    cairo_fill(cr);
    pictures.Draw(cr, name, frame, 0, 0, {.Mirrored = mirrored});
    DrawOutline(cr, outline);
    return MeasureOutlineCoverage(pictures.Frame(name, frame), outline, mirrored);
}

bool Save(cairo_surface_t* surface, const std::filesystem::path& file) {
    if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "worldshots: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteDiverOutlineSheet(const TPictureSet& pictures, const std::filesystem::path& file) {
    // Cells are sized for a 100 by 120 tile at zoom 2: 212 wide and 274 tall including the label
    // strip. That gives a canvas of 980 by 2204, with the text column starting at x 860.
    const int cellW = static_cast<int>(100 * kZoom) + kMargin;
    const int cellH = static_cast<int>(120 * kZoom) + kLabelHeight;
    const int width = kMargin + 4 * cellW + 120;
    const int height = kMargin + 8 * cellH;
    art::Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    art::FillWater(cr, {0, 0, static_cast<double>(width), static_cast<double>(height)}, 0.3, 0.5);
    for (int pose = 0; pose < 8; ++pose) {
        const TDiverPose& p = kDiverPoses[static_cast<size_t>(pose)];
        const std::string name = DiverPosePicture(pose);
        const bool mirrored = !DiverPoseFacesRight(pose);
        const double y = kMargin + pose * cellH;
        Label(cr, "pose " + std::to_string(pose), kMargin + 4 * cellW, y + 20);
        Label(cr, name + (mirrored ? " mirrored" : ""), kMargin + 4 * cellW, y + 36);
        for (int frame = 0; frame < 4; ++frame) {
            const double x = kMargin + frame * cellW;
            const TOutlineCoverage c = DrawFrameCell(cr, pictures, name, frame, mirrored, p.Outline, x, y);
            {
                // The markers need their own translate and scale, because DrawFrameCell's
                // transform ended when it returned.
                art::Saved saved(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, kZoom, kZoom);
                DrawMarker(cr, p.Mouth, 0.3, 0.9, 1);
                DrawMarker(cr, p.Gas, 0.6, 1, 0.3);
            }
            // The coverage label goes just below the enlarged tile, using the real tile height
            // rather than the cell's nominal 120.
            Label(cr, CoverageText(c), x, y + pictures.TileHeight(name) * kZoom + 14);
        }
    }
    return Save(canvas.Surface(), file);
}

// Each fish kind gets FrameCount + 1 cells, the extra one being frame 0 mirrored, wrapped five to
// a row. For example, 6 frames make 7 cells in 2 rows, and the width uses min(7, 5) = 5 cells.
bool WriteFishOutlineSheet(const TPictureSet& pictures, const std::filesystem::path& file) {
    constexpr int kPerRow = 5;
    int width = 0, height = kMargin;
    for (int kind = 1; kind <= 7; ++kind) {
        const std::string name = "fish" + std::to_string(kind);
        const int cellW = static_cast<int>(pictures.TileWidth(name) * kZoom) + kMargin;
        const int cellH = static_cast<int>(pictures.TileHeight(name) * kZoom) + kLabelHeight;
        const int frames = pictures.FrameCount(name) + 1;
        const int rows = (frames + kPerRow - 1) / kPerRow;
        width = std::max(width, kMargin + std::min(frames, kPerRow) * cellW);
        height += rows * cellH + kMargin;
    }
    art::Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    art::FillWater(cr, {0, 0, static_cast<double>(width), static_cast<double>(height)}, 0.3, 0.5);
    double y = kMargin;
    for (int kind = 1; kind <= 7; ++kind) {
        const std::string name = "fish" + std::to_string(kind);
        const int cellW = static_cast<int>(pictures.TileWidth(name) * kZoom) + kMargin;
        const int cellH = static_cast<int>(pictures.TileHeight(name) * kZoom) + kLabelHeight;
        const int frames = pictures.FrameCount(name) + 1;
        for (int i = 0; i < frames; ++i) {
            // Only the last cell is mirrored, and it reuses frame 0.
            const bool mirrored = i == frames - 1;
            const int frame = mirrored ? 0 : i;
            const double x = kMargin + (i % kPerRow) * cellW;
            const double cy = y + (i / kPerRow) * cellH;
            // The mirrored flag passed to FishOutlineAt makes the outline match the frame drawn in
            // this cell.
            const TContactQuad outline = FishOutlineAt(kind, {0, 0, mirrored});
            const TOutlineCoverage c = DrawFrameCell(cr, pictures, name, frame, mirrored, outline, x, cy);
            const std::string title = name + (mirrored ? " 0 mirrored" : " " + std::to_string(frame));
            Label(cr, title, x, cy + pictures.TileHeight(name) * kZoom + 13);
            Label(cr, CoverageText(c), x, cy + pictures.TileHeight(name) * kZoom + 27);
        }
        // This is the same step the sizing pass added to the height, so each kind starts below the
        // previous one.
        y += ((frames + kPerRow - 1) / kPerRow) * cellH + kMargin;
    }
    return Save(canvas.Surface(), file);
}

// The width is the widest row of frames, and each name adds one row of height. The canvas width is
// kept at least 1, so an empty list or pictures with no frames still produce an image.
bool WritePictureCloseups(const TPictureSet& pictures, const std::vector<std::string>& names, double zoom,
                          const std::filesystem::path& file) {
    int width = 0, height = kMargin;
    for (const std::string& name : names) {
        width = std::max(
            width, kMargin + static_cast<int>(pictures.FrameCount(name) * (pictures.TileWidth(name) * zoom + kMargin)));
        height += static_cast<int>(pictures.TileHeight(name) * zoom) + kMargin;
    }
    art::Canvas canvas(std::max(width, 1), height);
    cairo_t* cr = canvas.Cr();
    art::FillWater(cr, {0, 0, static_cast<double>(width), static_cast<double>(height)}, 0.25, 0.6);
    double y = kMargin;
    for (const std::string& name : names) {
        for (int frame = 0; frame < pictures.FrameCount(name); ++frame) {
            art::Saved saved(cr);
            cairo_translate(cr, kMargin + frame * (pictures.TileWidth(name) * zoom + kMargin), y);
            cairo_scale(cr, zoom, zoom);
            pictures.Draw(cr, name, frame, 0, 0);
        }
        y += pictures.TileHeight(name) * zoom + kMargin;
    }
    return Save(canvas.Surface(), file);
}

// Frames of "ground" and then "kirpichi" share one running index, so they fill a single grid five
// blocks wide. For example, 15 frames in all make 3 rows. Both names are laid out with ground's
// tile size, and each block repeats its frame 3 by 3 at zoom 2.
bool WriteTileSheet(const TPictureSet& pictures, const std::filesystem::path& file) {
    constexpr double zoom = 2;
    constexpr int repeat = 3;
    const int w = pictures.TileWidth("ground"), h = pictures.TileHeight("ground");
    const int blockW = static_cast<int>(w * repeat * zoom) + kMargin,
              blockH = static_cast<int>(h * repeat * zoom) + kMargin;
    const int per = 5;
    const int count = pictures.FrameCount("ground") + pictures.FrameCount("kirpichi");
    art::Canvas canvas(kMargin + per * blockW, kMargin + ((count + per - 1) / per) * blockH);
    cairo_t* cr = canvas.Cr();
    art::FillWater(cr, {0, 0, static_cast<double>(canvas.Width()), static_cast<double>(canvas.Height())}, 0.3, 0.5);
    int index = 0;
    for (const char* name : {"ground", "kirpichi"}) {
        for (int frame = 0; frame < pictures.FrameCount(name); ++frame, ++index) {
            art::Saved saved(cr);
            cairo_translate(cr, kMargin + (index % per) * blockW, kMargin + (index / per) * blockH);
            cairo_scale(cr, zoom, zoom);
            for (int row = 0; row < repeat; ++row)
                for (int col = 0; col < repeat; ++col) pictures.Draw(cr, name, frame, col * w, row * h);
        }
    }
    return Save(canvas.Surface(), file);
}
