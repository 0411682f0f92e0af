/*
 * Draws text as one textured quad per character, with glyph rectangles taken either from the tile
 * grid of an image-list item or from a texture generated from a desktop font. ApplyImageIndex or
 * GenerateFromFont fills GlyphSizes and GlyphCoords by glyph number, and CharMap turns a character
 * byte into that number. DrawText binds the texture BoundTexture picks, the generated one while
 * OwnTexture is set and otherwise the image-list item's, and sends each glyph to the renderer.
 * DeviceRestored rebuilds this state when the device returns, generating a default font when no
 * image list is set.
 */
#include "engine/ZorvaBitmapFont.h"

#include <algorithm>
#include <cmath>

#include "engine/ZorvaImageList.h"
#include "platform/FontService.h"

namespace {

// Font sizes are in points, 72 per inch, so a size becomes pixels as size * 96 / 72.
constexpr int kDotsPerInch = 96;

platform::FontStyle BitmapFontStyleOf(uint8_t style) {
    platform::FontStyle s;
    s.bold = (style & bfsBold) != 0;
    s.italic = (style & bfsItalic) != 0;
    s.underline = (style & bfsUnderline) != 0;
    s.strikeOut = (style & bfsStrikeOut) != 0;
    // Smoothing is on unless bfsNoSmoothing is set.
    s.antiAliased = (style & bfsNoSmoothing) == 0;
    return s;
}

}  // namespace

// Where each laid-out glyph went in the font's own texture.
struct TZorvaBitmapFont::TLayout {
    // Pixel rectangle of one glyph in the texture, keyed by its character byte.
    struct Placed {
        unsigned char code;
        int x, y, w, h;
    };
    std::vector<Placed> glyphs;
    // Cleared when any glyph's bottom passes the texture side.
    bool fits = true;
};

std::string TZorvaBitmapFont::DefaultCharacters() {
    std::string set;
    // The set is ASCII 32 to 64, a fixed byte run, 91 to 96, a second byte run, then 123 to 126;
    // SetCharacters makes each character's position its glyph number.
    for (int c = 32; c <= 64; ++c) set += static_cast<char>(c);
    set +=
        "\xDF\xD4\xC9\xD6\xDB\xD7\xD1\xC2\xD3\xCA\xC0\xCC\xC8\xCF\xC5\xCD\xD0\xD2\xDC\xCE\xC3\xD8\xCB\xC1\xDE\xC4\xD9"
        "\xC7\xC6\xA8\xDA\xD5\xDD";
    for (int c = 91; c <= 96; ++c) set += static_cast<char>(c);
    set +=
        "\xE9\xF4\xFF\xF7\xFB\xF6\xF3\xE2\xF1\xEC\xE0\xEA\xE5\xEF\xE8\xF2\xF0\xED\xE3\xEE\xFC\xE1\xEB\xF8\xF9\xE4\xFE"
        "\xE6\xE7\xB8\xFA\xF5\xFD";
    for (int c = 123; c <= 126; ++c) set += static_cast<char>(c);
    return set;
}

int TZorvaBitmapFont::TextureSideFor(size_t characterCount, int size, bool cellMode) {
    if (cellMode) {
        // Cell mode allows 2*(size+1)^2 pixels per character and rounds the square root up to a
        // power of two: 95 characters at size 12 give 32110, root 179, side 256.
        const double n = static_cast<double>(characterCount) * 2.0 * (size + 1.0) * (size + 1.0);
        const int r = RoundEven(std::sqrt(n));
        int side = 1;
        while (side < r) side *= 2;
        return side;
    }
    // Otherwise the side follows size alone: 256 up to 20, 512 up to 40, 1024 above.
    if (size > 40) return 1024;
    if (size > 20) return 512;
    return 256;
}

TZorvaBitmapFont::TZorvaBitmapFont(TZorvaScreen* screen) : TZorvaDeviceComponent(TKind::BitmapFont) {
    // Every byte starts unmapped, so DrawText skips all characters until a character set is
    // applied.
    CharMap.fill(-1);
    if (screen != nullptr) screen->InsertComponent(*this);
}

TZorvaBitmapFont::~TZorvaBitmapFont() {
    ReleaseOwnTexture();
    if (ZorvaScreen != nullptr) ZorvaScreen->RemoveComponent(*this);
}

void TZorvaBitmapFont::ScreenInserted(TZorvaScreen& screen) {
    // Only the first screen is adopted; later insertions leave ZorvaScreen unchanged.
    if (ZorvaScreen == nullptr) ZorvaScreen = &screen;
}

void TZorvaBitmapFont::ScreenRemoved(TZorvaScreen& screen) {
    if (ZorvaScreen != &screen) return;
    ZorvaScreen = nullptr;
    Renderer.SetScreen(nullptr);
}

void TZorvaBitmapFont::ReleaseOwnTexture() { Texture.reset(); }

void TZorvaBitmapFont::SetRed(int value) {
    Red = value;
    // Any one channel setter repaints all four corner colours with the combined ARGB, replacing
    // per-corner colours.
    std::fill(std::begin(TextColors), std::end(TextColors), MakeARGB(Red, Green, Blue, Alpha));
}
void TZorvaBitmapFont::SetGreen(int value) {
    Green = value;
    std::fill(std::begin(TextColors), std::end(TextColors), MakeARGB(Red, Green, Blue, Alpha));
}
void TZorvaBitmapFont::SetBlue(int value) {
    Blue = value;
    std::fill(std::begin(TextColors), std::end(TextColors), MakeARGB(Red, Green, Blue, Alpha));
}
void TZorvaBitmapFont::SetAlpha(int value) {
    Alpha = value;
    std::fill(std::begin(TextColors), std::end(TextColors), MakeARGB(Red, Green, Blue, Alpha));
}

void TZorvaBitmapFont::SetCharacters(const std::string& characters) {
    Characters = characters.empty() ? DefaultCharacters() : characters;
    CharMap.fill(-1);
    // Walking backwards lets a character's first position win when it occurs more than once.
    for (size_t i = Characters.size(); i-- > 0;)
        CharMap[static_cast<unsigned char>(Characters[i])] = static_cast<int>(i);
    // Space always maps to a glyph, falling back to glyph 0, so DrawText can advance over it.
    if (CharMap[' '] == -1) CharMap[' '] = 0;
}

bool TZorvaBitmapFont::HasCharacter(unsigned char c) const {
    // Searches the character string, not CharMap, so it ignores the identity map GenerateFromFont
    // installs.
    return Characters.find(static_cast<char>(c)) != std::string::npos;
}

void TZorvaBitmapFont::SetZorvaImageList(TZorvaImageList* list) {
    // Setting the same list does nothing; setting null keeps the glyph tables already built.
    if (list == ZorvaImageList) return;
    ZorvaImageList = list;
    if (ZorvaImageList != nullptr) ApplyImageIndex();
}

void TZorvaBitmapFont::SetZorvaImageIndex(int index) {
    if (index < 0) return;
    ZorvaImageIndex = index;
    ApplyImageIndex();
}

void TZorvaBitmapFont::ApplyImageIndex() {
    // An index past the list's end leaves the current glyph tables untouched.
    if (ZorvaImageList == nullptr || ZorvaImageIndex >= ZorvaImageList->ImageList.Count()) return;
    const TImageListItem& item = *ZorvaImageList->ImageList[ZorvaImageIndex];
    OwnTexture = false;
    FontName = item.Name;
    GlyphScale = 1;
    ReleaseOwnTexture();
    GlyphCellWidth = item.TileWidth;
    GlyphCellHeight = item.TileHeight;
    // Next power of two starting at 2, e.g. 100 gives 128 and 1 gives 2.
    auto powerOfTwo = [](int size) {
        int side = 2;
        while (side < size) side *= 2;
        return side;
    };
    // The decoded picture's size is used when known, the item's stored size otherwise.
    const int pictureWidth = item.GetPicture().Width > 0 ? item.GetPicture().Width : item.PictureWidth;
    const int pictureHeight = item.GetPicture().Height > 0 ? item.GetPicture().Height : item.PictureHeight;
    TextureWidth = item.TextureWidth >= 2 ? item.TextureWidth : powerOfTwo(std::max(pictureWidth, item.PictureWidth));
    TextureHeight =
        item.TextureHeight >= 2 ? item.TextureHeight : powerOfTwo(std::max(pictureHeight, item.PictureHeight));
    const int width = std::max(item.PictureWidth, pictureWidth);
    const int height = std::max(item.PictureHeight, pictureHeight);
    // A zero tile size gives 0 columns or cells, avoiding division by zero.
    const int columns = GlyphCellWidth > 0 ? width / GlyphCellWidth : 0;
    const int cells = GlyphCellHeight > 0 ? columns * (height / GlyphCellHeight) : 0;
    for (int k = 0; k < 256; ++k) {
        GlyphSizes[k] = TGlyphSize{GlyphCellWidth, GlyphCellHeight};
        // Glyph k uses grid cell k read row by row, and codes past the last cell use cell `cells`:
        // a 256x128 picture with 16x16 tiles has 16 columns and 128 cells, so code 65 is at left
        // 16, top 64.
        const int j = k > cells ? cells : k;
        const int left = columns > 0 ? (j % columns) * GlyphCellWidth : 0;
        const int top = columns > 0 ? (j / columns) * GlyphCellHeight : 0;
        GlyphCoords[k] = TGlyphCoords{static_cast<float>(left) / TextureWidth, static_cast<float>(top) / TextureHeight,
                                      static_cast<float>(left + GlyphCellWidth) / TextureWidth,
                                      static_cast<float>(top + GlyphCellHeight) / TextureHeight};
    }
}

int TZorvaBitmapFont::MaxTextureSide() const {
    platform::GraphicsDevice* device = ZorvaScreen != nullptr ? ZorvaScreen->Device() : nullptr;
    // Without a screen or device the limit is taken as 4096.
    return device != nullptr ? device->MaxTextureSize() : 4096;
}

void TZorvaBitmapFont::GenerateFromFont(const std::string& fontName, const std::string& characters, int size,
                                        uint8_t style) {
    // Only a texture this font generated itself is dropped here.
    if (OwnTexture) ReleaseOwnTexture();
    FontName = fontName;
    GlyphScale = 1;
    const bool cellMode = (style & bfsCellMode) != 0;
    const bool italic = (style & bfsItalic) != 0;
    // Only characters.size() modulo 256 characters are laid out: a 300-character string lays out
    // its first 44, a 256-character one none.
    const std::string laidOut = characters.substr(0, characters.size() % 256);
    int side = TextureSideFor(laidOut.size(), size, cellMode);
    const int maxSide = MaxTextureSide();
    if (maxSide < side) {
        // GlyphScale becomes the limit over the wanted side, e.g. 1024 / 2048 = 0.5; it scales the
        // pixel size below and the drawing scale in DrawText.
        GlyphScale = static_cast<float>(maxSide) / static_cast<float>(side);
        side = maxSide;
    }

    // Size 12 at GlyphScale 1 gives 12 * 96 / 72 = 16 pixels; at 0.5, 12 * 48 / 72 = 8.
    const int pixelSize = RoundEven(size * std::trunc(kDotsPerInch * GlyphScale) / 72.0);
    std::string error;
    auto font = platform::DesktopFont::OpenPixels(fontName, pixelSize, BitmapFontStyleOf(style), &error);
    // When the font cannot be opened, FontName and GlyphScale are already changed but the glyph
    // tables are not.
    if (font == nullptr) return;

    // The reference glyph sets the cell size, and in cell mode every glyph's size.
    const auto reference = font->Measure(cellMode ? "W" : "a");
    GlyphCellWidth = reference.width;
    GlyphCellHeight = reference.height;

    // Lay the glyphs out in rows with 2-pixel gaps. When they do not fit the
    // side, the side doubles (up to the device's limit) so that none is lost.
    auto layout = [&](int t) {
        TLayout result;
        int x = 0, y = 0;
        for (char ch : laidOut) {
            const auto code = static_cast<unsigned char>(ch);
            int w = reference.width, h = reference.height;
            if (!cellMode) {
                const auto extent = font->Measure(std::string(1, ch));
                w = extent.width + (italic ? 1 : 0);
                h = extent.height + (italic ? 2 : 0);
            }
            // A glyph that with its gap would pass the right edge starts a new row, which moves
            // down by this glyph's height.
            if (x + w + 2 > t) {
                y += h + 2;
                x = 0;
            }
            if (y + h > t) result.fits = false;
            result.glyphs.push_back({code, x, y, w, h});
            x += w + 2;
        }
        return result;
    };
    TLayout placed = layout(side);
    // Doubling stops at the device limit; glyphs still past the edge are clipped when written
    // below.
    while (!placed.fits && side * 2 <= maxSide) {
        side *= 2;
        placed = layout(side);
    }
    TextureWidth = TextureHeight = side;

    // White glyphs whose alpha is the top four bits of the coverage.
    std::vector<uint32_t> texels(static_cast<size_t>(side) * side, 0);
    // Italic proportional glyphs end their texture rectangle one pixel short on the right, all
    // others one pixel past; the bottom always extends one pixel.
    const int e = italic && !cellMode ? -1 : 1;
    for (const TLayout::Placed& g : placed.glyphs) {
        const platform::CoverageBitmap bitmap = font->Render(std::string(1, static_cast<char>(g.code)));
        for (int row = 0; row < g.h && row < bitmap.height; ++row) {
            const int ty = g.y + row;
            if (ty < 0 || ty >= side) continue;
            for (int col = 0; col < g.w && col < bitmap.width; ++col) {
                const int tx = g.x + col;
                if (tx < 0 || tx >= side) continue;
                // Coverage 0xC8 keeps 12 and becomes alpha 12 * 17 = 204; coverage under 16 stays
                // fully transparent.
                const uint32_t alpha4 = bitmap.At(col, row) >> 4;
                texels[static_cast<size_t>(ty) * side + tx] = alpha4 > 0 ? ((alpha4 * 17) << 24) | 0x00FFFFFFu : 0;
            }
        }
        GlyphSizes[g.code] = TGlyphSize{g.w, g.h};
        GlyphCoords[g.code] =
            TGlyphCoords{static_cast<float>(g.x) / side, static_cast<float>(g.y) / side,
                         static_cast<float>(g.x + g.w + e) / side, static_cast<float>(g.y + g.h + 1) / side};
    }
    platform::GraphicsDevice* device = ZorvaScreen != nullptr ? ZorvaScreen->Device() : nullptr;
    // Without a device the tables are built but Texture stays empty, so BoundTexture returns null
    // and DrawText draws nothing.
    if (device != nullptr) Texture = device->CreateTexture(texels.data(), side, side);
    OwnTexture = true;
    SetCharacters(characters);
    // SetCharacters records the set, then CharMap becomes the identity so each byte indexes its
    // own GlyphSizes and GlyphCoords entry; bytes not laid out keep their old entries.
    for (int k = 0; k < 256; ++k) CharMap[k] = k;
}

platform::DeviceTexture* TZorvaBitmapFont::BoundTexture() const {
    if (OwnTexture) return Texture.get();
    if (ZorvaImageList == nullptr || ZorvaImageIndex >= ZorvaImageList->ImageList.Count()) return nullptr;
    return ZorvaImageList->ImageList[ZorvaImageIndex]->GetTexture();
}

void TZorvaBitmapFont::DrawText(int startX, int startY, float angle, float scaleX, float scaleY,
                                const TARGB (&colors)[4], const std::string& text, int blendMode) {
    if (ZorvaScreen == nullptr) return;
    platform::DeviceTexture* texture = BoundTexture();
    if (texture == nullptr) return;
    Renderer.SetTexture(texture);
    float x = static_cast<float>(startX);
    float y = static_cast<float>(startY);
    if (PositionMode == pmCenter) {
        // Centre mode moves left by half the text's width in cells and up by a quarter cell: 10
        // characters in 8-pixel cells move 40 pixels left.
        x = static_cast<float>(startX - RoundEven(text.size() * 0.5 * GlyphCellWidth));
        y = static_cast<float>(startY - RoundEven(GlyphCellHeight * 0.25));
    }
    // -1 keeps the screen's current blend mode.
    if (blendMode != -1) ZorvaScreen->SetBlendMode(blendMode);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const int g = CharMap[c];
        // Byte 13 moves to the next line at startX, then is still drawn if it maps to a glyph.
        if (c == 13) {
            y += static_cast<float>(GlyphCellHeight + LineSpace);
            x = static_cast<float>(startX);
        }
        if (g < 0) continue;
        const auto w = static_cast<float>(GlyphSizes[g].Width);
        const auto h = static_cast<float>(GlyphSizes[g].Height);
        // Space only advances the pen and is never drawn.
        if (c == ' ') {
            x += w + Spacing;
            continue;
        }
        const TGlyphCoords& uv = GlyphCoords[g];
        Renderer.SetPositions(x, y, x + w, y, x + w, y + h, x, y + h);
        Renderer.SetColors(colors[0], colors[1], colors[2], colors[3]);
        Renderer.SetTexCoords(uv.Left, uv.Top, uv.Right, uv.Top, uv.Right, uv.Bottom, uv.Left, uv.Bottom);
        // Each quad turns about its own centre by CharRotation, then the whole string rotates and
        // scales about the start point plus CenterX and CenterY, with GlyphScale folded into the
        // scale.
        Renderer.Rotate(x + w * 0.5f, y + h * 0.5f, CharRotation);
        Renderer.Transform(startX + CenterX, startY + CenterY, angle, scaleX * GlyphScale, scaleY * GlyphScale);
        Renderer.Draw();
        x += w + Spacing;
    }
}

void TZorvaBitmapFont::TextOut(int x, int y, const std::string& text, int blendMode) {
    DrawText(x, y, Rotation, ScaleX, ScaleY, TextColors, text, blendMode);
}

void TZorvaBitmapFont::TextOutEx(int x, int y, float angle, float scaleX, float scaleY, TARGB color,
                                 const std::string& text, int blendMode) {
    const TARGB colors[4] = {color, color, color, color};
    DrawText(x, y, angle, scaleX, scaleY, colors, text, blendMode);
}

int TZorvaBitmapFont::TextWidth(const std::string& text) const {
    int sum = 0;
    for (char ch : text) {
        const int g = CharMap[static_cast<unsigned char>(ch)];
        if (g >= 0) sum += RoundEven(GlyphSizes[g].Width * static_cast<double>(ScaleX));
    }
    // Widths are scaled by ScaleX but leave out Spacing; an empty or unmapped string measures 1.
    return sum == 0 ? 1 : sum;
}

int TZorvaBitmapFont::TextHeight(const std::string&) const {
    // The cell height times ScaleY, whatever the text, and at least 1.
    const int h = RoundEven(GlyphCellHeight * static_cast<double>(ScaleY));
    return h == 0 ? 1 : h;
}

void TZorvaBitmapFont::DeviceRestored() {
    if (ZorvaScreen == nullptr) return;
    Renderer.SetScreen(ZorvaScreen);
    Renderer.Reset();
    if (ZorvaScreen->Device() == nullptr) return;
    // Clearing OwnTexture lets ApplyImageIndex and BoundTexture use the image list; SetCharacters
    // then restores the character map, and with no list a bold 12-point Arial font is generated
    // instead.
    OwnTexture = false;
    ApplyImageIndex();
    SetCharacters(Characters);
    if (ZorvaImageList == nullptr) GenerateFromFont("Arial", DefaultCharacters(), 12, bfsBold);
}
