/*
 * Declares a device component that draws text as one textured quad per character. Its glyph tables
 * have one entry for each of the 256 byte values, its colour is kept both as four channels and as
 * four corner colours, and public layout fields (scale, rotation, spacing, position mode) sit
 * beside TextOut and TextOutEx. The glyph texture comes either from a picture of an image list,
 * chosen by index, or from GenerateFromFont. Losing the device releases nothing.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ZorvaRenderer.h"
#include "engine/ZorvaScreen.h"

class TZorvaImageList;

enum TBitmapFontPositionMode { pmTopLeft, pmCenter };

// Style bits of GenerateFromFont.
enum TBitmapFontStyle : uint8_t {
    // The bits are distinct powers of two, so a style is their OR: bold italic is 3, and bold
    // without smoothing in cell mode is 1 | 16 | 32 = 49.
    bfsBold = 1,
    bfsItalic = 2,
    bfsUnderline = 4,
    bfsStrikeOut = 8,
    bfsNoSmoothing = 16,
    bfsCellMode = 32,
};

// Text drawn as one textured quad per character. Glyphs come from a picture
// of an image list cut into equal cells, or from a texture the font renders
// itself from a desktop font (GenerateFromFont), with proportional widths.
class TZorvaBitmapFont final : public TZorvaDeviceComponent {
public:
    explicit TZorvaBitmapFont(TZorvaScreen* screen = nullptr);
    ~TZorvaBitmapFont() override;

    void DeviceRestored() override;
    // Empty on purpose: no glyph table or texture is dropped when the device goes away.
    void DeviceLost() override {}

    void TextOut(int x, int y, const std::string& text, int blendMode);
    void TextOutEx(int x, int y, float angle, float scaleX, float scaleY, TARGB color, const std::string& text,
                   int blendMode);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    void GenerateFromFont(const std::string& fontName, const std::string& characters, int size, uint8_t style);

    void SetZorvaImageIndex(int index);
    int GetZorvaImageIndex() const { return ZorvaImageIndex; }
    void SetZorvaImageList(TZorvaImageList* list);
    TZorvaImageList* GetZorvaImageList() const { return ZorvaImageList; }
    void SetCharacters(const std::string& characters);
    const std::string& GetCharacters() const { return Characters; }
    bool HasCharacter(unsigned char c) const;
    void SetZorvaScreen(TZorvaScreen* screen) { ZorvaScreen = screen; }
    TZorvaScreen* GetZorvaScreen() const { return ZorvaScreen; }
    void SetRed(int value);
    void SetGreen(int value);
    void SetBlue(int value);
    void SetAlpha(int value);
    int GetRed() const { return Red; }
    int GetGreen() const { return Green; }
    int GetBlue() const { return Blue; }
    int GetAlpha() const { return Alpha; }
    const std::string& GetFontName() const { return FontName; }

    // The 109 characters of the menus: punctuation, digits and the Cyrillic letters of code page 1251.
    static std::string DefaultCharacters();
    // The side of a generated font's texture before any enlargement.
    static int TextureSideFor(size_t characterCount, int size, bool cellMode);

    int LineSpace = 10;
    float CenterX = 0;
    float CenterY = 0;
    float ScaleX = 1;
    float ScaleY = 1;
    float Rotation = 0;
    float CharRotation = 0;
    int Spacing = 0;
    TBitmapFontPositionMode PositionMode = pmTopLeft;

    // Glyph tables, readable for tests and widgets.
    struct TGlyphCoords {
        float Left = 0, Top = 0, Right = 0, Bottom = 0;
    };
    struct TGlyphSize {
        int Width = 0, Height = 0;
    };
    int GlyphCellWidth = 0;
    int GlyphCellHeight = 0;
    float GlyphScale = 1;
    int TextureWidth = 0;
    int TextureHeight = 0;
    bool OwnTexture = false;
    // Each table is indexed by a character's byte read as unsigned char, so every value 0..255,
    // including the upper half of the code page, has its own slot.
    std::array<TGlyphCoords, 256> GlyphCoords{};
    std::array<TGlyphSize, 256> GlyphSizes{};
    std::array<int, 256> CharMap{};

protected:
    void ScreenInserted(TZorvaScreen& screen) override;
    void ScreenRemoved(TZorvaScreen& screen) override;

private:
    struct TLayout;
    void ApplyImageIndex();
    void DrawText(int x, int y, float angle, float scaleX, float scaleY, const TARGB (&colors)[4],
                  const std::string& text, int blendMode);
    platform::DeviceTexture* BoundTexture() const;
    void ReleaseOwnTexture();
    int MaxTextureSide() const;

    std::string FontName;
    TZorvaScreen* ZorvaScreen = nullptr;
    TZorvaImageList* ZorvaImageList = nullptr;
    int ZorvaImageIndex = 0;
    std::string Characters;
    // These defaults match the corner colours below: 255 in every channel is 0xFFFFFFFF, opaque
    // white.
    int Red = 255, Green = 255, Blue = 255, Alpha = 255;
    TARGB TextColors[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    TZorvaRenderer Renderer;
    // Held by unique_ptr, so the texture is freed with the font.
    std::unique_ptr<platform::DeviceTexture> Texture;
};
