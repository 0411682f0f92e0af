#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Style bits as the engine passes them.
struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool antiAliased = true;
};

// 8-bit coverage (0 = empty, 255 = full), rows top to bottom, no padding.
struct CoverageBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

// The installed family that stands in for a face this system lacks
// ("BinnerD" -> Comfortaa, "verdana" -> DejaVu Sans, "Arial" -> Liberation Sans).
std::string SubstituteFamily(const std::string& family);

// Whether one installed face has every character of the text (UTF-8), so that
// text in that script can be drawn at all.
bool InstalledFontsCover(std::string_view utf8);

// A desktop font opened at a size in points (96 dots per inch). Text arrives
// as Windows-1251 bytes (the engine's text) or as UTF-8 (translated words).
// Measuring and rasterising work like the desktop's own text drawing: the
// extent's height is ascent + descent, glyphs sit on a baseline `Ascent()`
// pixels below the top, and advances are whole pixels. A character the face
// lacks (Chinese in a Latin face) is taken from an installed face that has it.
class DesktopFont {
public:
    ~DesktopFont();
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

    // Finds the family with fontconfig (after substitution) and opens it;
    // null with a reason in `error` when no face can be opened.
    static std::unique_ptr<DesktopFont> Open(const std::string& family, int pointSize, FontStyle style,
                                             std::string* error = nullptr);
    // Opens at an exact pixel em size instead of points.
    static std::unique_ptr<DesktopFont> OpenPixels(const std::string& family, int pixelSize, FontStyle style,
                                                   std::string* error = nullptr);

    const std::string& FilePath() const { return path_; }
    int PixelSize() const { return pixelSize_; }
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int LineHeight() const { return ascent_ + descent_; }

    // Width of the advances and the line height; the empty text is 0 wide.
    TextExtent Measure(std::string_view cp1251) const;
    TextExtent MeasureUtf8(std::string_view utf8) const;
    // The text drawn into a bitmap of exactly Measure(text) size (at least 1 x 1).
    CoverageBitmap Render(std::string_view cp1251) const;
    CoverageBitmap RenderUtf8(std::string_view utf8) const;

private:
    struct Impl;
    struct Glyph;
    explicit DesktopFont(std::unique_ptr<Impl> impl);
    // The face that draws the character: this font's own, or a stand-in that has it.
    Glyph GlyphOf(char32_t codePoint) const;
    int Advance(const Glyph& glyph) const;
    void DrawGlyph(const Glyph& glyph, int penX, CoverageBitmap& target) const;
    TextExtent MeasureCodePoints(std::u32string_view text) const;
    CoverageBitmap RenderCodePoints(std::u32string_view text) const;

    std::unique_ptr<Impl> impl_;
    std::string path_;
    int pixelSize_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
    FontStyle style_;
};

}  // namespace platform
