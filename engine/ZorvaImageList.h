#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/ImageListFile.h"
#include "engine/SpritePicture.h"
#include "engine/ZorvaErrors.h"
#include "engine/ZorvaRenderer.h"
#include "engine/ZorvaScreen.h"
#include "platform/PictureCodec.h"

class TZorvaImageList;
class TImageListCollection;

// The picture object of an item: one PNG or BMP image, or nothing. It keeps
// the file's bytes; decoded pixels only until the item's texture holds them.
struct TPicture {
    enum class TKind { None, Png, Bmp };
    TKind Kind = TKind::None;
    int Width = 0;
    int Height = 0;
    platform::PictureFormat Format = platform::PictureFormat::A8R8G8B8;
    platform::DecodedPicture Image;  // empty until decoded, and once dropped
    std::shared_ptr<const std::vector<uint8_t>> Bytes;

    bool Empty() const { return Kind == TKind::None || Width == 0 || Height == 0; }
    // Decodes a PNG or BMP file's bytes; false (and no picture) when they cannot be decoded.
    bool Decode(TKind kind, std::span<const uint8_t> bytes, std::string& error);
    // Takes a file's bytes, reading a PNG's header alone: its pixels are decoded
    // when they are first needed. False (and no picture) when the file is refused.
    bool Read(TKind kind, std::span<const uint8_t> bytes, std::string& error);
    // The decoded pixels: those held (a copy), else decoded from the bytes.
    bool Pixels(platform::DecodedPicture& image) const;
    // The decoded pixels, moved out when the bytes can give them again.
    bool TakePixels(platform::DecodedPicture& image);
    // Lets the decoded pixels go when the bytes can give them again; sizes stay.
    void DropPixels() {
        if (Bytes != nullptr) Image = platform::DecodedPicture{};
    }
};

// The message for an image-list file that cannot be opened or read.
inline constexpr const char* kImageListFileError = "Cannot be loaded - file error or file crypted!";
// The message for an image-list file whose stream or pictures cannot be read.
inline constexpr const char* kImageListStreamError =
    "The stream could not be loaded, either it is corrupt or encrypted!";

// Colour names of the image-list file (clFuchsia, clBtnFace, ...) as 0x00BBGGRR
// or a system colour (0x80000000 | index).
std::optional<uint32_t> ColorFromName(const std::string& name);

// A named picture cut into equal tiles (patterns), drawn as one texture.
class TImageListItem final : public TSpritePicture {
public:
    explicit TImageListItem(TImageListCollection& collection) : Collection(collection) {}
    ~TImageListItem() override;
    TImageListItem(const TImageListItem&) = delete;
    TImageListItem& operator=(const TImageListItem&) = delete;

    // Setters with rules. A tile size of 0 means the whole picture; false when
    // that leaves a tile of 0 pixels (the size is then not changed).
    bool SetTileWidth(int value);
    bool SetTileHeight(int value);
    void SetPicture(const TPicture& picture);
    const TPicture& GetPicture() const { return Picture; }
    // The stored picture as a file holds it: sizes stay until the texture is made.
    void LoadStoredPicture(TPicture picture) { Picture = std::move(picture); }
    // Takes the picture and tile settings of `other`; the texture and the pixel
    // copy of the old picture go (the list's DeviceRestored readies the new one).
    void TakePictureOf(const TImageListItem& other);

    // Readies the item for drawing on its list's screen; the texture itself is
    // made at the first draw. False when it cannot be made (reported to the
    // list's OnError, as is a texture that fails at its first draw).
    bool CreateTexture();
    void ReleaseResources(bool releaseTexture);
    // The texture, made now if it is due; null when there is none.
    platform::DeviceTexture* GetTexture();

    void Draw(int x, int y, int patternIndex);
    void DrawEx(int x, int y, float angle, float centerX, float centerY, float scaleX, float scaleY, TARGB color0,
                TARGB color1, TARGB color2, TARGB color3, bool flipVertical, bool mirror, int patternIndex,
                int blendMode) override;
    void DrawColor(int x, int y, float angle, float centerX, float centerY, float scaleX, float scaleY, TARGB color,
                   bool flipVertical, bool mirror, int patternIndex, int blendMode);
    void DrawRGBA(int x, int y, float angle, float centerX, float centerY, float scaleX, float scaleY, uint8_t r,
                  uint8_t g, uint8_t b, uint8_t a, bool additive, int patternIndex, int blendMode);
    void DrawStretched(const TRect& rect, int x, int y, float angle, float centerX, float centerY, float scaleX,
                       float scaleY, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool flipVertical, bool mirror,
                       int patternIndex, int blendMode);
    void DrawPart(const TRect& sourceRect, int x, int y, float angle, float centerX, float centerY, float scaleX,
                  float scaleY, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool flipVertical, bool mirror,
                  int patternIndex, int blendMode);

    // The sprite engine's view of the picture.
    int GetTileWidth() const override { return TileWidth; }
    int GetTileHeight() const override { return TileHeight; }
    int GetPictureWidth() const override { return PictureWidth; }
    int GetPictureHeight() const override { return PictureHeight; }
    bool HasRenderer() const override { return Renderer != nullptr; }
    TPixelFormat GetPixelFormat() const override { return PixelFormat; }
    bool LockPixels(TLockedPixels& pixels) override;
    void UnlockPixels() override {}

    int PatternRows = 0;
    int PatternColumns = 0;
    std::string Name;
    int PictureHeight = 0;
    int PictureWidth = 0;
    int TileHeight = 1;
    int TileWidth = 1;
    int TextureHeight = 0;
    int TextureWidth = 0;
    std::string Filepath;
    uint32_t TransparentColor = 0;  // 0x00BBGGRR or a system colour
    bool Transparent = false;

private:
    // The four corners and colours of one draw, and how it is textured.
    struct TQuad {
        float X[4], Y[4];
        TARGB Colors[4];
        float Angle, CenterX, CenterY, ScaleX, ScaleY;
        bool FlipVertical, Mirror;
        int PatternIndex, BlendMode;
    };
    // The CPU copy of the picture that the pixel test reads, made at the first test.
    struct TPixelCopy {
        TPixelFormat Format = TPixelFormat::Unknown;
        int Width = 0, Height = 0, Pitch = 0;
        std::vector<uint8_t> Bits;
    };

    bool ReadPictureFromFilepath();
    bool ReadPixels(platform::DecodedPicture& image);
    bool FitsDevice() const;
    bool EnsureTexture();
    bool MakeTexture(platform::DecodedPicture image);
    void ReportTextureFailure();
    void RemoveKeyColour(std::vector<uint32_t>& argb) const;
    bool RefillTexture(std::vector<uint32_t>& argb);
    bool MakePixelCopy();
    bool ReadyToDraw();
    void DrawQuad(TQuad quad);
    void DrawTextured(const TQuad& quad, const float (&uv)[8], float centerX, float centerY);

    TImageListCollection& Collection;
    TZorvaRenderer* Renderer = nullptr;
    platform::GraphicsDevice* Device = nullptr;
    std::unique_ptr<platform::DeviceTexture> Texture;
    TPicture Picture;
    TPixelCopy Pixels;
    bool TextureDue = false;  // ready for drawing: the first draw makes the texture
    bool PixelsReadable = false;  // readied once: the pixel test may read the picture
    TPixelFormat PixelFormat = TPixelFormat::Unknown;
};

// The ordered items of an image list.
class TImageListCollection {
public:
    // Decodes a file's bytes before they are parsed (nothing in the game sets it).
    using TStreamFilter = std::function<std::string(const std::string&)>;

    explicit TImageListCollection(TZorvaImageList* owner = nullptr) : Owner(owner) {}
    TImageListCollection(const TImageListCollection&) = delete;
    TImageListCollection& operator=(const TImageListCollection&) = delete;

    // Replaces the items with those of the file; false when it cannot be read
    // (the items stay as they were) or holds no valid image list. Failures go
    // to the owning list's OnError.
    bool LoadFromFile(const std::string& fileName);
    // Replaces the items with those of the stream; false at a fault, when the
    // items read before it stay (reported to the owning list's OnError).
    bool LoadFromStream(const std::string& bytes);
    // The items of `source`, pictures and settings copied.
    void Assign(const TImageListCollection& source);
    // Each item named like one of `source` takes that item's picture (see
    // TakePictureOf); the items themselves stay, so sprites and widgets keep
    // them. Items `source` lacks keep their pictures. Returns how many changed.
    int ReplacePictures(const TImageListCollection& source);

    TImageListItem* Add();
    void Clear() { Items.clear(); }
    int Count() const { return static_cast<int>(Items.size()); }
    TImageListItem* operator[](int index) const { return Items.at(static_cast<size_t>(index)).get(); }
    // The first item named exactly `name` (case matters), or null.
    TImageListItem* Find(const std::string& name) const;
    TZorvaImageList* GetOwner() const { return Owner; }

    TStreamFilter StreamFilter;

private:
    friend class TImageListItem;
    bool ApplyItem(const TZilItem& source, TImageListItem& item);
    // Hands a failure to the owning list's OnError (a list of no owner has nobody to tell).
    void Report(const TZorvaError& error) const;

    TZorvaImageList* Owner;
    std::vector<std::unique_ptr<TImageListItem>> Items;
};

// An image list: named pictures, their textures, and the renderer they share.
class TZorvaImageList final : public TZorvaDeviceComponent {
public:
    // Joins `screen`'s components and takes it as its screen.
    explicit TZorvaImageList(TZorvaScreen* screen = nullptr);
    ~TZorvaImageList() override;

    void DeviceRestored() override;
    void DeviceLost() override { DeviceLost(false); }
    void DeviceLost(bool releaseTextures);

    TImageListItem* Find(const std::string& name) const { return ImageList.Find(name); }
    TZorvaScreen* GetZorvaScreen() const { return ZorvaScreen; }
    void SetZorvaScreen(TZorvaScreen* screen) { ZorvaScreen = screen; }
    TZorvaRenderer& GetRenderer() { return Renderer; }

    TImageListCollection ImageList{this};
    // Unreadable files and pictures that cannot become textures.
    TZorvaErrorEvent OnError;

protected:
    void ScreenInserted(TZorvaScreen& screen) override;
    void ScreenRemoved(TZorvaScreen& screen) override;

private:
    TZorvaScreen* ZorvaScreen = nullptr;
    TZorvaRenderer Renderer;
};
