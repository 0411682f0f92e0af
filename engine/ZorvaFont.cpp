/*
 * Draws and measures text in a desktop font. Code-page text is first converted to UTF-8. To draw a
 * string, the font renders it into a coverage bitmap and turns that into a white texture tinted by
 * the vertex colour. The texture is drawn as one alpha-blended quad, and the device state is
 * restored afterwards. Rendered textures live in a least-recently-used cache of at most 256
 * entries, made of a map and an age list. Measured sizes come from a second font and have their
 * own cache. Losing the device drops both fonts and all caches, and DeviceRestored reopens the
 * fonts from the stored face.
 */
#include "engine/ZorvaFont.h"

#include <algorithm>

#include "platform/Cp1251.h"
#include "platform/FontService.h"

namespace {

// Only the four fsXxx bits are read. For example, style 5 gives bold and underline, and any higher
// bits are ignored.
platform::FontStyle DesktopStyle(uint8_t style) {
    platform::FontStyle s;
    s.bold = (style & fsBold) != 0;
    s.italic = (style & fsItalic) != 0;
    s.underline = (style & fsUnderline) != 0;
    s.strikeOut = (style & fsStrikeOut) != 0;
    return s;
}

}  // namespace

TZorvaFont::TZorvaFont(TZorvaScreen* screen) : TZorvaDeviceComponent(TKind::Font) {
    // ScreenInserted keeps only the first screen it is given, so a second insertion does not
    // redirect the font.
    if (screen != nullptr) screen->InsertComponent(*this);
}

TZorvaFont::~TZorvaFont() {
    // Textures go before unregistering, while the screen pointer is still known.
    DeviceLost();
    if (ZorvaScreen != nullptr) ZorvaScreen->RemoveComponent(*this);
}

void TZorvaFont::ScreenInserted(TZorvaScreen& screen) {
    if (ZorvaScreen == nullptr) ZorvaScreen = &screen;
}

void TZorvaFont::ScreenRemoved(TZorvaScreen& screen) {
    // A screen this font does not draw on is ignored, so its removal leaves the fonts and caches
    // alone.
    if (ZorvaScreen != &screen) return;
    DeviceLost();
    ZorvaScreen = nullptr;
}

void TZorvaFont::SetColor(TARGB color) {
    PackedColor = color;
    // The colour is laid out as ARGB. For example, 0x80FF2000 gives Alpha 128, Red 255, Green 32
    // and Blue 0.
    Red = static_cast<uint8_t>(color >> 16);
    Green = static_cast<uint8_t>(color >> 8);
    Blue = static_cast<uint8_t>(color);
    Alpha = static_cast<uint8_t>(color >> 24);
}

bool TZorvaFont::SetFont(const std::string& faceName, int size, uint8_t style) {
    // Every call resets the colour to opaque white, even when the face is unchanged, so a colour
    // must be set after SetFont.
    SetColor(0xFFFFFFFF);
    // Screens set their face every frame: the same face keeps its renderings.
    if (faceName == FaceName && size == Size && style == Style && drawFont_ != nullptr) return true;
    FaceName = faceName;
    Size = size;
    Style = style;
    // A new face drops every rendering of the old one before reopening. The result is true whether
    // or not the reopened font is usable.
    DeviceLost();
    DeviceRestored();
    return true;
}

void TZorvaFont::DeviceRestored() {
    // Without a face or with size 0 no font is opened, so TextOut then draws nothing and measuring
    // gives 0.
    if (FaceName.empty() || Size == 0) return;
    drawFont_ = platform::DesktopFont::Open(FaceName, Size, DesktopStyle(Style));
    measureFont_ = platform::DesktopFont::Open(FaceName, Size, DesktopStyle(Style));
}

void TZorvaFont::DeviceLost() {
    drawFont_.reset();
    measureFont_.reset();
    cache_.clear();
    ages_.clear();
    measured_.clear();
}

const TZorvaFont::TCachedText* TZorvaFont::Rendered(const std::string& text) {
    // `text` is UTF-8.
    auto found = cache_.find(text);
    if (found != cache_.end()) {
        // On a hit, the entry moves to the front of the age list. Splicing keeps the entry's
        // stored list iterator valid, so the map need not change.
        ages_.splice(ages_.begin(), ages_, found->second.age);
        return &found->second;
    }
    platform::GraphicsDevice* device = ZorvaScreen != nullptr ? ZorvaScreen->Device() : nullptr;
    // Without a device or font nothing is rendered or cached, and the null result makes
    // TextOutUtf8 draw nothing.
    if (device == nullptr || drawFont_ == nullptr) return nullptr;
    // White text whose alpha is the coverage; the vertex colour tints it.
    const platform::CoverageBitmap bitmap = drawFont_->RenderUtf8(text);
    std::vector<uint32_t> texels(bitmap.pixels.size());
    std::transform(bitmap.pixels.begin(), bitmap.pixels.end(), texels.begin(),
                   [](uint8_t coverage) { return coverage == 0 ? 0u : (uint32_t{coverage} << 24) | 0x00FFFFFFu; });
    TCachedText entry;
    entry.texture = device->CreateTexture(texels.data(), bitmap.width, bitmap.height);
    // A texture that fails is not cached, so the next draw of the same text tries again.
    if (entry.texture == nullptr) return nullptr;
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    // Eviction happens before insertion, so the cache never holds more than kMaxCachedTexts. The
    // back of the age list names the least recently drawn text, which is erased from the map by
    // that key.
    if (cache_.size() >= kMaxCachedTexts) {
        cache_.erase(ages_.back());
        ages_.pop_back();
    }
    // The age list keeps its own copy of the key, and the entry's iterator points at it so a later
    // hit can splice it to the front.
    ages_.push_front(text);
    entry.age = ages_.begin();
    return &cache_.emplace(text, std::move(entry)).first->second;
}

void TZorvaFont::DrawQuad(const TCachedText& text, int x, int y) {
    platform::GraphicsDevice* device = ZorvaScreen->Device();
    const TARGB color = MakeARGB(Red, Green, Blue, Alpha);
    // u and v are the share of the texture the bitmap fills. For example, a 100-pixel-wide text in
    // a 128-wide texture gives u = 0.78125.
    const float u = static_cast<float>(text.width) / static_cast<float>(text.texture->Width());
    const float v = static_cast<float>(text.height) / static_cast<float>(text.texture->Height());
    // Pixel edges: the device puts pixel centres on whole coordinates.
    const float left = static_cast<float>(x) - 0.5f, top = static_cast<float>(y) - 0.5f;
    const float right = left + static_cast<float>(text.width), bottom = top + static_cast<float>(text.height);
    platform::ScreenVertex* vertices = device->LockVertexBuffer(4);
    // If the buffer cannot be locked, nothing is drawn and no device state has been touched yet.
    if (vertices == nullptr) return;
    vertices[0] = {left, top, 0, 1, color, 0, 0};
    vertices[1] = {right, top, 0, 1, color, u, 0};
    vertices[2] = {right, bottom, 0, 1, color, u, v};
    vertices[3] = {left, bottom, 0, 1, color, 0, v};
    device->UnlockVertexBuffer();
    device->SetStreamSource();
    // Normal alpha blending for the text, whatever mode the screen is in.
    const uint32_t source = device->GetRenderState(platform::RenderState::SrcBlend);
    const uint32_t destination = device->GetRenderState(platform::RenderState::DestBlend);
    platform::DeviceTexture* previous = device->Texture();
    device->SetRenderState(platform::RenderState::SrcBlend, platform::kBlendSrcAlpha);
    device->SetRenderState(platform::RenderState::DestBlend, platform::kBlendInvSrcAlpha);
    device->SetTexture(text.texture.get());
    // The four vertices, taken as a fan, form two triangles covering the rectangle.
    device->DrawTriangleFan(0, 2);
    // Restoring the texture and both blend states leaves the screen's own drawing unaffected.
    device->SetTexture(previous);
    device->SetRenderState(platform::RenderState::SrcBlend, source);
    device->SetRenderState(platform::RenderState::DestBlend, destination);
}

void TZorvaFont::TextOut(int x, int y, const std::string& text) {
    // Empty text returns before the conversion and before any caching.
    if (text.empty()) return;
    TextOutUtf8(x, y, platform::Cp1251ToUtf8(text));
}

void TZorvaFont::TextOutUtf8(int x, int y, const std::string& utf8) {
    // When any of these holds, nothing is rendered, so no texture is made or cached.
    if (drawFont_ == nullptr || ZorvaScreen == nullptr || ZorvaScreen->Device() == nullptr || utf8.empty() ||
        ZorvaScreen->IsDrawingOff())
        return;
    const TCachedText* rendered = Rendered(utf8);
    if (rendered != nullptr) DrawQuad(*rendered, x, y);
}

std::pair<int, int> TZorvaFont::Measured(const std::string& utf8) const {
    // Without a measuring font the size is 0 by 0 and nothing is stored.
    if (measureFont_ == nullptr) return {0, 0};
    if (auto found = measured_.find(utf8); found != measured_.end()) return found->second;
    const platform::TextExtent extent = measureFont_->MeasureUtf8(utf8);
    // When the cache is full it is emptied as a whole rather than by one entry. For example, the
    // 257th distinct text empties it and starts it over.
    if (measured_.size() >= kMaxCachedTexts) measured_.clear();
    return measured_.emplace(utf8, std::pair{extent.width, extent.height}).first->second;
}

int TZorvaFont::TextWidthUtf8(const std::string& utf8) const { return Measured(utf8).first; }

int TZorvaFont::Ascent() const { return measureFont_ != nullptr ? measureFont_->Ascent() : 0; }

// The text is converted on every call, because the measure cache is keyed by UTF-8.
int TZorvaFont::TextWidth(const std::string& text) const { return Measured(platform::Cp1251ToUtf8(text)).first; }

int TZorvaFont::TextHeight(const std::string& text) const { return Measured(platform::Cp1251ToUtf8(text)).second; }
