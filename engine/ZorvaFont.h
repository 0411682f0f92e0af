#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/ZorvaScreen.h"

namespace platform {
class DesktopFont;
}  // namespace platform

// Style bits of TZorvaFont: bold, italic, underline, strike-out.
enum TFontStyleBits : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Text in a desktop font drawn straight into the back buffer at its top-left
// corner: not through the screen's transform or colour. Rendered strings are
// kept, so a screen that draws the same texts every frame renders each once.
class TZorvaFont final : public TZorvaDeviceComponent {
public:
    explicit TZorvaFont(TZorvaScreen* screen = nullptr);
    ~TZorvaFont() override;

    void DeviceRestored() override;
    void DeviceLost() override;

    bool SetFont(const std::string& faceName, int size, uint8_t style);
    void SetColor(TARGB color);
    // Text in the engine's 8-bit code page.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    // The same for UTF-8 text: the game's translated words, in any script.
    void TextOutUtf8(int x, int y, const std::string& utf8);
    int TextWidthUtf8(const std::string& utf8) const;
    // Pixels from a line's top (where TextOut puts it) down to its baseline.
    int Ascent() const;

    void SetZorvaScreen(TZorvaScreen* screen) { ZorvaScreen = screen; }
    TZorvaScreen* GetZorvaScreen() const { return ZorvaScreen; }
    const std::string& GetFaceName() const { return FaceName; }
    int GetSize() const { return Size; }
    uint8_t GetStyle() const { return Style; }
    size_t CachedTexts() const { return cache_.size(); }

    // The four colour bytes that TextOut uses; the game sets them directly too.
    uint8_t Red = 0;
    uint8_t Blue = 0;
    uint8_t Green = 0;
    uint8_t Alpha = 0;
    TARGB PackedColor = 0;

protected:
    void ScreenInserted(TZorvaScreen& screen) override;
    void ScreenRemoved(TZorvaScreen& screen) override;

private:
    struct TCachedText {
        std::unique_ptr<platform::DeviceTexture> texture;
        int width = 0;
        int height = 0;
        std::list<std::string>::iterator age;
    };
    const TCachedText* Rendered(const std::string& utf8);
    // The UTF-8 text's size in the current face; measured once.
    std::pair<int, int> Measured(const std::string& utf8) const;
    void DrawQuad(const TCachedText& text, int x, int y);

    static constexpr size_t kMaxCachedTexts = 256;

    std::string FaceName;
    int Size = 0;
    uint8_t Style = 0;
    TZorvaScreen* ZorvaScreen = nullptr;
    std::unique_ptr<platform::DesktopFont> drawFont_;  // made on the device's arrival
    std::unique_ptr<platform::DesktopFont> measureFont_;  // the measuring font
    std::unordered_map<std::string, TCachedText> cache_;  // by the text in UTF-8
    std::list<std::string> ages_;  // most recently used first
    // Sizes of texts (by their UTF-8) measured in the current face: screens measure the same
    // numbers and words every frame, and the face's hinting is slow.
    mutable std::unordered_map<std::string, std::pair<int, int>> measured_;
};
