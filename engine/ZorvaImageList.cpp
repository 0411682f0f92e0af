/*
 * Keeps named PNG or BMP pictures for drawing as device textures. ApplyItem fills each item from a
 * parsed image-list stream and stores its picture, decoding a PNG's pixels only on first use.
 * DeviceRestored calls CreateTexture on each item, which links the item to the list's device and
 * renderer and marks the texture as due. The first draw (ReadyToDraw, then EnsureTexture and
 * MakeTexture) builds the texture, and the device can ask for the pixels again through
 * RefillTexture. ReleaseResources unlinks the device again, LockPixels builds a CPU copy for pixel
 * tests, and items named by Filepath re-read their file whenever pixels are needed.
 */
#include "engine/ZorvaImageList.h"

#include "platform/GameFiles.h"
#include "platform/GameLocation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// One entry of the colour-name table; plain colours are stored as 0x00BBGGRR, so clRed is
// 0x0000FF.
struct TColorName {
    std::string_view Name;
    uint32_t Value;
};

// Marks a system-colour index with the top bit, e.g. System(15) gives 0x8000000F.
constexpr uint32_t System(uint32_t index) { return 0x80000000u | index; }

// clang-format off
constexpr std::array<TColorName, 51> kColorNames = {{
    {"clBlack", 0x000000},       {"clMaroon", 0x000080},      {"clGreen", 0x008000},
    {"clOlive", 0x008080},       {"clNavy", 0x800000},        {"clPurple", 0x800080},
    {"clTeal", 0x808000},        {"clGray", 0x808080},        {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},         {"clLime", 0x00FF00},        {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},        {"clFuchsia", 0xFF00FF},     {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},       {"clMoneyGreen", 0xC0DCC0},  {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},       {"clMedGray", 0xA4A0A0},     {"clScrollBar", System(0)},
    {"clBackground", System(1)}, {"clActiveCaption", System(2)}, {"clInactiveCaption", System(3)},
    {"clMenu", System(4)},       {"clWindow", System(5)},     {"clWindowFrame", System(6)},
    {"clMenuText", System(7)},   {"clWindowText", System(8)}, {"clCaptionText", System(9)},
    {"clActiveBorder", System(10)}, {"clInactiveBorder", System(11)}, {"clAppWorkSpace", System(12)},
    {"clHighlight", System(13)}, {"clHighlightText", System(14)}, {"clBtnFace", System(15)},
    {"clBtnShadow", System(16)}, {"clGrayText", System(17)},  {"clBtnText", System(18)},
    {"clInactiveCaptionText", System(19)}, {"clBtnHighlight", System(20)}, {"cl3DDkShadow", System(21)},
    {"cl3DLight", System(22)},   {"clInfoText", System(23)},  {"clInfoBk", System(24)},
    {"clHotLight", System(26)},  {"clGradientActiveCaption", System(27)},
    {"clGradientInactiveCaption", System(28)}, {"clMenuHighlight", System(29)}, {"clMenuBar", System(30)},
    {"clNone", 0x1FFFFFFF},
}};
// clang-format on

std::span<const uint8_t> AsBytes(const std::string& s) {
    // A view of the string's bytes, not a copy: it is valid only while `s` lives unchanged.
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Removes leading and trailing blanks and control characters (codes 0..32).
std::string TrimmedPath(const std::string& text) {
    // E.g. "  pic.png\n" gives "pic.png"; a string of blanks only gives an empty string.
    size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

std::string LowerExtension(const fs::path& path) {
    // The extension keeps its dot and is lowered so ".PNG" and ".png" match; a name without one
    // gives "".
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// A format outside the four listed cases falls through to Unknown.
TPixelFormat SpriteFormat(platform::PictureFormat format) {
    switch (format) {
    case platform::PictureFormat::A8R8G8B8: return TPixelFormat::A8R8G8B8;
    case platform::PictureFormat::X8R8G8B8: return TPixelFormat::X8R8G8B8;
    case platform::PictureFormat::R5G6B5: return TPixelFormat::R5G6B5;
    case platform::PictureFormat::X1R5G5B5: return TPixelFormat::X1R5G5B5;
    }
    return TPixelFormat::Unknown;
}

}  // namespace

// Linear, case-sensitive search of the 51 names: "clfuchsia" finds nothing and gives nullopt.
std::optional<uint32_t> ColorFromName(const std::string& name) {
    for (const TColorName& c : kColorNames) {
        if (c.Name == name) return c.Value;
    }
    return std::nullopt;
}

namespace {

// A kind of None is refused without touching `error`.
bool DecodeBytes(TPicture::TKind kind, std::span<const uint8_t> bytes, platform::DecodedPicture& image,
                 std::string& error) {
    return kind == TPicture::TKind::Png   ? platform::DecodePng(bytes, image, error)
           : kind == TPicture::TKind::Bmp ? platform::DecodeBmp(bytes, image, error)
                                          : false;
}

}  // namespace

// On failure the whole picture is reset, so Empty() is true afterwards. On success it holds both
// the decoded pixels and its own copy of the bytes.
bool TPicture::Decode(TKind kind, std::span<const uint8_t> bytes, std::string& error) {
    platform::DecodedPicture image;
    if (!DecodeBytes(kind, bytes, image, error)) {
        *this = TPicture{};
        return false;
    }
    Kind = kind;
    Width = image.Width;
    Height = image.Height;
    Format = image.Format;
    Image = std::move(image);
    // The bytes are copied because the span may point into a buffer the caller frees; the shared
    // pointer lets copies of the picture share them.
    Bytes = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
    return true;
}

// Only a PNG is read lazily; a BMP (or None) goes straight to Decode.
bool TPicture::Read(TKind kind, std::span<const uint8_t> bytes, std::string& error) {
    if (kind != TKind::Png) return Decode(kind, bytes, error);
    platform::DecodedPicture sizes;
    if (!platform::ReadPngHeader(bytes, sizes, error)) {
        *this = TPicture{};
        return false;
    }
    *this = TPicture{};
    Kind = kind;
    Width = sizes.Width;
    Height = sizes.Height;
    Format = sizes.Format;
    Bytes = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
    return true;
}

// Without bytes the pixels could not be had again, so they are copied and kept; otherwise they are
// moved out.
bool TPicture::TakePixels(platform::DecodedPicture& image) {
    if (Bytes == nullptr || Image.Argb.empty()) return Pixels(image);
    image = std::move(Image);
    // A moved-from object has no stated contents, so Image is emptied explicitly and the next
    // Pixels call decodes.
    Image = platform::DecodedPicture{};
    return true;
}

// Decoded pixels are accepted only when their size matches the one read earlier, e.g. a PNG whose
// header said 64x32 must decode to 64x32.
bool TPicture::Pixels(platform::DecodedPicture& image) const {
    if (!Image.Argb.empty()) {
        image = Image;
        return true;
    }
    std::string error;
    return Bytes != nullptr && DecodeBytes(Kind, *Bytes, image, error) && image.Width == Width &&
           image.Height == Height;
}

// ---------------------------------------------------------------------------
// TImageListItem

TImageListItem::~TImageListItem() = default;

// E.g. a picture 100 wide: 0 gives a tile 100 wide and 1 column; 30 gives 3 columns, and the 10
// pixels left over are never drawn.
bool TImageListItem::SetTileWidth(int value) {
    if (value == 0) value = PictureWidth;
    if (value == 0) return false;
    TileWidth = value;
    // CreateTexture computes the columns again from the picture it finds then.
    PatternColumns = PictureWidth / TileWidth;
    return true;
}

bool TImageListItem::SetTileHeight(int value) {
    if (value == 0) value = PictureHeight;
    if (value == 0) return false;
    TileHeight = value;
    PatternRows = PictureHeight / TileHeight;
    return true;
}

// Tiles reset to the whole picture (one pattern). Texture sizes already set (2 or more) are kept;
// otherwise the smallest power of two not below the size, at least 2: 100 gives 128, 0 gives 2.
void TImageListItem::SetPicture(const TPicture& picture) {
    Picture = picture;
    PictureWidth = Picture.Width;
    PictureHeight = Picture.Height;
    TileWidth = PictureWidth;
    TileHeight = PictureHeight;
    PatternColumns = PictureWidth > 0 ? 1 : 0;
    PatternRows = PictureHeight > 0 ? 1 : 0;
    const auto powerOfTwo = [](int size) {
        int p = 2;
        while (p < size) p *= 2;
        return p;
    };
    if (TextureWidth < 2) TextureWidth = powerOfTwo(PictureWidth);
    if (TextureHeight < 2) TextureHeight = powerOfTwo(PictureHeight);
}

void TImageListItem::TakePictureOf(const TImageListItem& other) {
    // Unlinks the device and renderer too, so the item cannot draw until CreateTexture runs again.
    ReleaseResources(true);
    Pixels = TPixelCopy{};
    PixelsReadable = false;
    PixelFormat = TPixelFormat::Unknown;
    // Zeroed so SetPicture sizes the texture from the new picture; `other`'s sizes then win when
    // set.
    TextureWidth = 0;
    TextureHeight = 0;
    SetPicture(other.GetPicture());
    if (other.TextureWidth >= 2) TextureWidth = other.TextureWidth;
    if (other.TextureHeight >= 2) TextureHeight = other.TextureHeight;
    // Copied after SetPicture, which reset them to the whole picture.
    TileWidth = other.TileWidth;
    TileHeight = other.TileHeight;
    PatternColumns = other.PatternColumns;
    PatternRows = other.PatternRows;
    Filepath = other.Filepath;
    TransparentColor = other.TransparentColor;
    Transparent = other.Transparent;
}

// The trimmed name is written back to Filepath. On any failure Picture keeps what it held, because
// decoding goes into a separate object.
bool TImageListItem::ReadPictureFromFilepath() {
    const std::string name = TrimmedPath(Filepath);
    Filepath = name;
    if (name.empty()) return false;
    const std::string path = platform::NativePath(name);
    // A drive colon, a double backslash or a leading slash means the name is used as it stands.
    const bool asGiven =
        name.find(':') != std::string::npos || name.find("\\\\") != std::string::npos || name.front() == '/';
    fs::path full = path;
    if (!asGiven) {
        // Relative names are taken from the game's folder (the program's, unless the
        // data lives elsewhere), which becomes the current one.
        const fs::path folder = platform::GameFolder();
        std::error_code ec;
        // A failure to change folders is ignored; the full path built below does not depend on it.
        fs::current_path(folder, ec);
        full = folder / path;
    }
    std::string bytes;
    if (!platform::ReadWholeFile(full.string(), bytes)) return false;
    const std::string ext = LowerExtension(full);
    // Any other extension gives None, which Decode refuses.
    const TPicture::TKind kind = ext == ".png"   ? TPicture::TKind::Png
                                 : ext == ".bmp" ? TPicture::TKind::Bmp
                                                 : TPicture::TKind::None;
    TPicture read;
    std::string error;
    if (!read.Decode(kind, AsBytes(bytes), error)) return false;
    Picture = std::move(read);
    return true;
}

namespace {

// The smallest power of two not below the side, at least 2: 2 gives 2, 3 gives 4, 200 gives 256.
int TextureSide(int pictureSide) {
    int side = 2;
    while (side < pictureSide) side *= 2;
    return side;
}

}  // namespace

// Without an owning list, screen or device, this only re-reads a file item and returns true. E.g.
// a 96x64 picture with 32x32 tiles gives a 128x64 texture, 2 rows and 3 columns.
bool TImageListItem::CreateTexture() {
    if (!Filepath.empty()) ReadPictureFromFilepath();
    bool ok = true;
    TZorvaImageList* list = Collection.GetOwner();
    TZorvaScreen* screen = list != nullptr ? list->GetZorvaScreen() : nullptr;
    platform::GraphicsDevice* device = screen != nullptr ? screen->Device() : nullptr;
    if (!Picture.Empty() && device != nullptr) {
        Device = device;
        Renderer = &list->GetRenderer();
        // A tile size below 1 falls back to the whole picture.
        if (TileHeight < 1) TileHeight = Picture.Height;
        if (TileWidth < 1) TileWidth = Picture.Width;
        // An existing texture skips the size test against the device's limit.
        ok = Texture != nullptr || FitsDevice();
        if (ok) {
            TextureWidth = TextureSide(Picture.Width);
            TextureHeight = TextureSide(Picture.Height);
            PictureHeight = std::max(1, Picture.Height);
            PictureWidth = std::max(1, Picture.Width);
            PatternRows = PictureHeight / TileHeight;
            PatternColumns = PictureWidth / TileWidth;
            // A transparent item is given alpha, since its key colour becomes alpha 0.
            PixelFormat = Transparent ? TPixelFormat::A8R8G8B8 : SpriteFormat(Picture.Format);
            PixelsReadable = true;
            TextureDue = true;
        } else {
            ReportTextureFailure();
        }
    }
    // A picture named by Filepath is made into a texture now and read again at the next restore.
    if (!Filepath.empty()) {
        // Picture is emptied even when no texture was due; later reads go back to the file.
        if (ok && TextureDue) ok = EnsureTexture();
        Picture = TPicture{};
    }
    return ok;
}

// Device must already be set, as CreateTexture does just before calling this.
bool TImageListItem::FitsDevice() const {
    const int limit = Device->MaxTextureSize();
    return TextureSide(Picture.Width) <= limit && TextureSide(Picture.Height) <= limit;
}

bool TImageListItem::EnsureTexture() {
    // A texture already made wins; otherwise there is one attempt, and only after CreateTexture
    // marked it due.
    if (Texture) return true;
    if (!TextureDue || Device == nullptr) return false;
    TextureDue = false;  // one attempt: a failure is reported once
    platform::DecodedPicture image;
    // A stored picture hands over its pixels, or a copy of them when it has no bytes to decode
    // again; a file item reads its file again.
    const bool read = Filepath.empty() ? Picture.TakePixels(image) : ReadPixels(image);
    if (!read) {
        ReportTextureFailure();
        return false;
    }
    return MakeTexture(std::move(image));
}

// Null when the texture is not due, has no device, or failed.
platform::DeviceTexture* TImageListItem::GetTexture() {
    EnsureTexture();
    return Texture.get();
}

void TImageListItem::RemoveKeyColour(std::vector<uint32_t>& argb) const {
    if (!Transparent) return;
    // Only pixels exactly equal to the key at alpha 255 match; each becomes 0, fully transparent.
    const TARGB key = ColorToARGB(TransparentColor, 255);
    std::replace(argb.begin(), argb.end(), key, 0u);
}

bool TImageListItem::ReadPixels(platform::DecodedPicture& image) {
    // The picture of a file is read again; a stored picture decodes its bytes.
    if (Filepath.empty()) return !Picture.Empty() && Picture.Pixels(image);
    // The picture is cleared afterwards so a file item never keeps its decoded file in memory.
    const bool ok = ReadPictureFromFilepath() && !Picture.Empty() && Picture.Pixels(image);
    Picture = TPicture{};
    return ok;
}

// The refill path gives the device the same pixels, key removed, that MakeTexture first gave it.
bool TImageListItem::RefillTexture(std::vector<uint32_t>& argb) {
    platform::DecodedPicture image;
    if (!ReadPixels(image)) return false;
    argb = std::move(image.Argb);
    RemoveKeyColour(argb);
    return true;
}

// The callback captures `this`; the texture it is given is a member of the item and is destroyed
// with it.
bool TImageListItem::MakeTexture(platform::DecodedPicture image) {
    RemoveKeyColour(image.Argb);
    // The device keeps no copy of the pixels: after a device loss it asks for them again.
    Texture = Device->CreateTexture(image.Argb.data(), image.Width, image.Height,
                                    [this](std::vector<uint32_t>& pixels) { return RefillTexture(pixels); });
    if (!Texture) {
        ReportTextureFailure();
        return false;
    }
    // Once the texture holds the pixels, the pixel copy and decoded pixels go; LockPixels rebuilds
    // the copy when needed.
    Pixels = TPixelCopy{};
    Picture.DropPixels();
    return true;
}

void TImageListItem::ReportTextureFailure() {
    // The owner decides: the game ends the program after telling the player.
    Collection.Report(TZorvaError{TZorvaErrorKind::Texture, "Error creating texture " + Name, Name});
}

// Uses the codec's 16-bit rows when the item is not transparent and they exist, else 32-bit ARGB.
// E.g. width 100 packed gives a pitch of 200 bytes and 200*height bytes in all.
bool TImageListItem::MakePixelCopy() {
    platform::DecodedPicture image;
    if (!ReadPixels(image)) return false;
    RemoveKeyColour(image.Argb);
    const bool packed = !Transparent && !image.Packed16.empty();
    // PixelFormat comes from CreateTexture; for a transparent item it is A8R8G8B8, which matches
    // the 4-byte rows taken then.
    Pixels.Format = PixelFormat;
    Pixels.Width = image.Width;
    Pixels.Height = image.Height;
    Pixels.Pitch = image.Width * (packed ? 2 : 4);
    const size_t bytes = static_cast<size_t>(Pixels.Pitch) * image.Height;
    Pixels.Bits.resize(bytes);
    std::memcpy(Pixels.Bits.data(), packed ? static_cast<const void*>(image.Packed16.data()) : image.Argb.data(),
                bytes);
    return true;
}

// With false the texture stays for the device to refill, but the item is unlinked and no texture
// is due, so nothing draws until CreateTexture.
void TImageListItem::ReleaseResources(bool releaseTexture) {
    if (releaseTexture) Texture.reset();
    TextureDue = false;
    Renderer = nullptr;
    Device = nullptr;
}

bool TImageListItem::LockPixels(TLockedPixels& pixels) {
    // The copy is built once, at the first lock, and only after CreateTexture made the pixels
    // readable. The pointer handed out stays valid until MakeTexture or TakePictureOf clears the
    // copy.
    if (Pixels.Bits.empty() && !(PixelsReadable && MakePixelCopy())) return false;
    pixels = TLockedPixels{Pixels.Format, Pixels.Width, Pixels.Height, Pixels.Pitch, Pixels.Bits.data()};
    return true;
}

// ---------------------------------------------------------------------------
// Drawing

bool TImageListItem::ReadyToDraw() {
    // Drawing needs the renderer set by CreateTexture, a screen with drawing on, and a texture
    // that exists or can be made now.
    return Renderer != nullptr && Renderer->GetScreen() != nullptr && !Renderer->GetScreen()->IsDrawingOff() &&
           EnsureTexture();
}

void TImageListItem::DrawTextured(const TQuad& q, const float (&uv)[8], float centerX, float centerY) {
    TZorvaScreen& screen = *Renderer->GetScreen();
    // A blend mode of -1 leaves the screen's current mode.
    if (q.BlendMode != -1) screen.SetBlendMode(q.BlendMode);
    Renderer->SetColors(q.Colors[0], q.Colors[1], q.Colors[2], q.Colors[3]);
    Renderer->FlipVertical = q.FlipVertical;
    Renderer->Mirror = q.Mirror;
    Renderer->SetTexCoords(uv[0], uv[1], uv[2], uv[3], uv[4], uv[5], uv[6], uv[7]);
    Renderer->SetTexture(Texture.get());
    // Every corner is shifted by half a pixel up and left before the transform.
    Renderer->SetPositions(q.X[0] - 0.5f, q.Y[0] - 0.5f, q.X[1] - 0.5f, q.Y[1] - 0.5f, q.X[2] - 0.5f, q.Y[2] - 0.5f,
                           q.X[3] - 0.5f, q.Y[3] - 0.5f);
    // A scale of 0 counts as 1, so a zeroed quad still draws at full size.
    Renderer->Transform(centerX, centerY, q.Angle, q.ScaleX == 0 ? 1 : q.ScaleX, q.ScaleY == 0 ? 1 : q.ScaleY);
    Renderer->Draw();
}

// The centre is a fraction of the drawn size: CenterX 0.5 on a 32-wide tile rotates about x + 16.
void TImageListItem::DrawQuad(TQuad q) {
    if (!ReadyToDraw()) return;
    const auto tw = static_cast<double>(TextureWidth), th = static_cast<double>(TextureHeight);
    if (q.PatternIndex == -1) {
        // Texture coordinates cover only the picture inside the larger power-of-two texture, e.g.
        // 96/128 gives u 0.75.
        const auto u = static_cast<float>(PictureWidth / tw), v = static_cast<float>(PictureHeight / th);
        const float uv[8] = {0, 0, u, 0, u, v, 0, v};
        DrawTextured(q, uv, q.X[0] + PictureWidth * q.CenterX, q.Y[0] + PictureHeight * q.CenterY);
        return;
    }
    // A tile larger than the picture leaves no pattern to draw.
    const int patterns = PatternRows * PatternColumns;
    if (patterns < 1 || PatternColumns < 1) return;
    // E.g. 3 columns and 2 rows: index 4 gives left 32 and top 32 with 32x32 tiles, u from 0.25 to
    // 0.5 on a 128-wide texture; index 10 is clamped to 5 and index -2 to 0.
    const int p = std::clamp(q.PatternIndex, 0, patterns - 1);
    const double left = (p % PatternColumns) * TileWidth, top = (p / PatternColumns) * TileHeight;
    const double right = left + TileWidth, bottom = top + TileHeight;
    const float uv[8] = {static_cast<float>(left / tw), static_cast<float>(top / th),   static_cast<float>(right / tw),
                         static_cast<float>(top / th),  static_cast<float>(right / tw), static_cast<float>(bottom / th),
                         static_cast<float>(left / tw), static_cast<float>(bottom / th)};
    DrawTextured(q, uv, q.X[0] + TileWidth * q.CenterX, q.Y[0] + TileHeight * q.CenterY);
}

// No rotation, unit scale, opaque white corners, pattern `patternIndex` and blend mode 0.
void TImageListItem::Draw(int x, int y, int patternIndex) {
    DrawEx(x, y, 0, 0, 0, 1, 1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, false, false, patternIndex, 0);
}

void TImageListItem::DrawEx(int x, int y, float angle, float centerX, float centerY, float scaleX, float scaleY,
                            TARGB color0, TARGB color1, TARGB color2, TARGB color3, bool flipVertical, bool mirror,
                            int patternIndex, int blendMode) {
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    // The quad is one tile in size at (x, y); scaling happens in the renderer's transform.
    const auto w = static_cast<float>(TileWidth), h = static_cast<float>(TileHeight);
    DrawQuad(TQuad{{fx, fx + w, fx + w, fx},
                   {fy, fy, fy + h, fy + h},
                   {color0, color1, color2, color3},
                   angle,
                   centerX,
                   centerY,
                   scaleX,
                   scaleY,
                   flipVertical,
                   mirror,
                   patternIndex,
                   blendMode});
}

// The same colour on all four corners.
void TImageListItem::DrawColor(int x, int y, float angle, float centerX, float centerY, float scaleX, float scaleY,
                               TARGB color, bool flipVertical, bool mirror, int patternIndex, int blendMode) {
    DrawEx(x, y, angle, centerX, centerY, scaleX, scaleY, color, color, color, color, flipVertical, mirror,
           patternIndex, blendMode);
}

void TImageListItem::DrawRGBA(int x, int y, float angle, float centerX, float centerY, float scaleX, float scaleY,
                              uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool additive, int patternIndex,
                              int blendMode) {
    if (Renderer != nullptr && Renderer->GetScreen() != nullptr) {
        // Only the destination factor changes; the screen's remembered mode stays.
        if (platform::GraphicsDevice* d = Renderer->GetScreen()->Device()) {
            // Additive drawing adds the source to the screen; otherwise the source alpha blends
            // over it.
            d->SetRenderState(platform::RenderState::DestBlend,
                              additive ? platform::kBlendOne : platform::kBlendInvSrcAlpha);
        }
    }
    const TARGB c = MakeARGB(r, g, b, a);
    DrawEx(x, y, angle, centerX, centerY, scaleX, scaleY, c, c, c, c, false, false, patternIndex, blendMode);
}

// The rectangle is offset by (x, y), e.g. rect (0,0,64,16) at (10,20) covers 10..74 by 20..36, and
// the chosen tile is stretched to it.
void TImageListItem::DrawStretched(const TRect& rect, int x, int y, float angle, float centerX, float centerY,
                                   float scaleX, float scaleY, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                                   bool flipVertical, bool mirror, int patternIndex, int blendMode) {
    const TARGB c = MakeARGB(r, g, b, a);
    const auto l = static_cast<float>(x + rect.Left), t = static_cast<float>(y + rect.Top);
    const auto rr = static_cast<float>(x + rect.Right), bb = static_cast<float>(y + rect.Bottom);
    DrawQuad(TQuad{{l, rr, rr, l},
                   {t, t, bb, bb},
                   {c, c, c, c},
                   angle,
                   centerX,
                   centerY,
                   scaleX,
                   scaleY,
                   flipVertical,
                   mirror,
                   patternIndex,
                   blendMode});
}

// `source` is in picture pixels and is divided by the texture size, e.g. Left 32 on a 128-wide
// texture gives u 0.25. The quad takes the source's size, and the pattern argument is ignored.
void TImageListItem::DrawPart(const TRect& source, int x, int y, float angle, float centerX, float centerY,
                              float scaleX, float scaleY, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool flipVertical,
                              bool mirror, int, int blendMode) {
    if (!ReadyToDraw()) return;
    const TARGB c = MakeARGB(r, g, b, a);
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    const auto w = static_cast<float>(source.Width()), h = static_cast<float>(source.Height());
    const auto tw = static_cast<double>(TextureWidth), th = static_cast<double>(TextureHeight);
    const float uv[8] = {static_cast<float>(source.Left / tw),  static_cast<float>(source.Top / th),
                         static_cast<float>(source.Right / tw), static_cast<float>(source.Top / th),
                         static_cast<float>(source.Right / tw), static_cast<float>(source.Bottom / th),
                         static_cast<float>(source.Left / tw),  static_cast<float>(source.Bottom / th)};
    const TQuad q{{fx, fx + w, fx + w, fx},
                  {fy, fy, fy + h, fy + h},
                  {c, c, c, c},
                  angle,
                  centerX,
                  centerY,
                  scaleX,
                  scaleY,
                  flipVertical,
                  mirror,
                  0,
                  blendMode};
    // The centre is measured from the part's own size, not the tile's.
    DrawTextured(q, uv, fx + w * centerX, fy + h * centerY);
}

// ---------------------------------------------------------------------------
// TImageListCollection

TImageListItem* TImageListCollection::Add() {
    // Items live behind unique pointers, so their addresses stay the same as the vector grows;
    // each keeps a reference to this collection.
    Items.push_back(std::make_unique<TImageListItem>(*this));
    return Items.back().get();
}

// Linear search; with duplicate names the earliest item wins.
TImageListItem* TImageListCollection::Find(const std::string& name) const {
    for (const auto& item : Items) {
        if (item->Name == name) return item.get();
    }
    return nullptr;
}

bool TImageListCollection::LoadFromFile(const std::string& fileName) {
    std::string bytes;
    // An unreadable file is reported and the items are left as they were.
    if (!platform::ReadWholeFile(fileName, bytes)) {
        Report(TZorvaError{TZorvaErrorKind::ImageFile, kImageListFileError, fileName});
        return false;
    }
    return LoadFromStream(bytes);
}

bool TImageListCollection::LoadFromStream(const std::string& stream) {
    // Items are cleared before parsing, so a failed load keeps only the items read before the
    // fault.
    Items.clear();
    const std::string bytes = StreamFilter ? StreamFilter(stream) : stream;
    const TZilReadResult read = ReadImageListFile(AsBytes(bytes));
    bool ok = read.Ok;
    // Each item is added before its properties are applied; a failing one stays in the list,
    // partly set, and the loop stops.
    for (const TZilItem& source : read.Items) {
        if (!ApplyItem(source, *Add())) {
            ok = false;
            break;
        }
    }
    // A parse fault and an item fault give the same single report; the codec's message is not
    // passed on.
    if (!ok) Report(TZorvaError{TZorvaErrorKind::ImageStream, kImageListStreamError, ""});
    return ok;
}

void TImageListCollection::Report(const TZorvaError& error) const {
    // A collection with no owner reports to nobody.
    if (Owner != nullptr) ReportTo(Owner->OnError, error);
}

// Properties are applied in file order. A fresh item has PictureWidth 0, so a tile size of 0 fails
// the load, and a size of 32 gives 0 columns until CreateTexture recomputes them.
bool TImageListCollection::ApplyItem(const TZilItem& source, TImageListItem& item) {
    for (const TZilPropertyValue& v : source.Properties) {
        switch (v.Property) {
        case TZilProperty::Name: item.Name = v.Text; break;
        case TZilProperty::Filepath: item.Filepath = v.Text; break;
        case TZilProperty::Transparent: item.Transparent = v.Boolean; break;
        case TZilProperty::TileWidth:
            if (!item.SetTileWidth(v.Integer)) return false;
            break;
        case TZilProperty::TileHeight:
            if (!item.SetTileHeight(v.Integer)) return false;
            break;
        case TZilProperty::TransparentColor: {
            const std::optional<uint32_t> color =
                v.ColorIsName ? ColorFromName(v.Text) : std::optional<uint32_t>(static_cast<uint32_t>(v.Integer));
            if (!color) return false;
            item.TransparentColor = *color;
            break;
        }
        case TZilProperty::PictureData: {
            // The stored picture is read into the item's picture object: sizes stay until the texture is made.
            const std::string& cls = v.Picture.ClassName;
            TPicture picture;
            std::string error;
            // Any other class name stores an empty picture (kind None), replacing what the item
            // held.
            if (cls == "TPNGObject" || cls == "TBitmap") {
                const auto kind = cls == "TBitmap" ? TPicture::TKind::Bmp : TPicture::TKind::Png;
                if (!picture.Read(kind, AsBytes(v.Picture.Image), error)) return false;
            }
            item.LoadStoredPicture(std::move(picture));
            break;
        }
        }
    }
    return true;
}

// Only pictures and settings are copied; textures and device links are not, and SetPicture sizes
// each new texture from its picture. Copied pictures share their bytes through the shared pointer.
void TImageListCollection::Assign(const TImageListCollection& source) {
    if (&source == this) return;
    Items.clear();
    for (const auto& from : source.Items) {
        TImageListItem* item = Add();
        item->Name = from->Name;
        item->SetPicture(from->GetPicture());
        item->TileWidth = from->TileWidth;
        item->TileHeight = from->TileHeight;
        item->PatternColumns = from->PatternColumns;
        item->PatternRows = from->PatternRows;
        item->Filepath = from->Filepath;
        item->TransparentColor = from->TransparentColor;
        item->Transparent = from->Transparent;
    }
}

int TImageListCollection::ReplacePictures(const TImageListCollection& source) {
    int replaced = 0;
    for (const auto& from : source.Items) {
        TImageListItem* item = Find(from->Name);
        // Matching is by name through Find (first match). An item met again in its own collection
        // is skipped, so a collection replacing from itself changes only later items that share a
        // name.
        if (item == nullptr || item == from.get()) continue;
        item->TakePictureOf(*from);
        ++replaced;
    }
    return replaced;
}

// ---------------------------------------------------------------------------
// TZorvaImageList

TZorvaImageList::TZorvaImageList(TZorvaScreen* screen) : TZorvaDeviceComponent(TKind::ImageList) {
    // Registration only; the screen pointer is kept by ScreenInserted.
    if (screen != nullptr) screen->InsertComponent(*this);
}

// The items, holding textures and pointers to the renderer, go in the body, before any member is
// destroyed.
TZorvaImageList::~TZorvaImageList() { ImageList.Clear(); }

void TZorvaImageList::ScreenInserted(TZorvaScreen& screen) {
    // Only the first screen is kept; later insertions are ignored.
    if (ZorvaScreen == nullptr) ZorvaScreen = &screen;
}

void TZorvaImageList::ScreenRemoved(TZorvaScreen& screen) {
    // Only this list's own screen unlinks it: items lose their device and renderer but keep their
    // textures, and the renderer lets the screen go.
    if (ZorvaScreen != &screen) return;
    DeviceLost(false);
    ZorvaScreen = nullptr;
    Renderer.SetScreen(nullptr);
}

void TZorvaImageList::DeviceRestored() {
    if (ZorvaScreen == nullptr) return;
    Renderer.SetScreen(ZorvaScreen);
    // The renderer is bound and reset even when the screen has no device, so the items stay
    // unready.
    Renderer.Reset();
    if (ZorvaScreen->Device() == nullptr) return;
    // Results are ignored here; each item reports its own texture failures to OnError.
    for (int i = 0; i < ImageList.Count(); ++i) ImageList[i]->CreateTexture();
}

void TZorvaImageList::DeviceLost(bool releaseTextures) {
    // With false the textures are kept for the device to refill; each item is only unlinked.
    for (int i = 0; i < ImageList.Count(); ++i) ImageList[i]->ReleaseResources(releaseTextures);
}
