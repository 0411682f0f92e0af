#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/SpritePicture.h"
#include "engine/ZorvaErrors.h"
#include "engine/ZorvaTypes.h"

class TZorvaSprite;

// What a sprite's draw reports when its picture has no image list on a screen.
inline constexpr const char* kNoImageListText = "No ZorvaImageList assigned to sprite!";

// The base of everything that moves or animates on screen. A sprite inserts
// itself into its engine when constructed; the engine owns it from then on and
// frees it in DeadFree (after Kill) or when the engine is destroyed. Create
// sprites with `new` (or MakeSprite) and never delete them yourself.
class TSprite {
public:
    explicit TSprite(TZorvaSprite* engine);
    virtual ~TSprite();
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    // The twenty virtual operations, in slot order (Create is the constructor).
    virtual TRect GetPatternRect();
    virtual void SetName(const std::string& value);
    virtual void SetRed(int value);
    virtual void SetGreen(int value);
    virtual void SetBlue(int value);
    virtual void SetAlpha(int value);
    virtual void SetPatternIndex(int index);
    virtual void SetX(float value);
    virtual void SetY(float value);
    virtual void SetZ(int value);
    virtual void SetImage(TSpritePicture* image);
    virtual void SetWidth(int value);
    virtual void SetHeight(int value);
    virtual void Assign(const TSprite& source);
    virtual void Collision(TSprite* other);
    virtual void Kill();
    virtual void DoCollision(TSprite* other, int hitX, int hitY);
    virtual void DoMove(float delta);
    virtual void DoDraw();

    void SetAdditive(bool value);

    TZorvaSprite* Engine;
    std::string Name;
    float X = 0;
    float Y = 0;
    int PatternLeft = 0;
    int PatternTop = 0;
    int PatternIndex = 0;
    bool Visible = true;
    int BlendMode = 0;
    int Z = 0;
    bool MirrorX = false;
    bool MirrorY = false;
    float RotationCenterX = 0;
    float RotationCenterY = 0;
    TARGB Color[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    int Red = 255;
    int Green = 255;
    int Blue = 255;
    int Alpha = 255;
    bool CanCollide = false;
    bool PixelCheck = false;
    bool PixelCheckOnly = false;
    float Angle = 0;
    TSpritePicture* Image = nullptr;
    float ScaleX = 1;
    float ScaleY = 1;
    int Width = 10;
    int Height = 10;
    TRect BoundsRect;
    bool Additive = false;
    bool Killed = false;

private:
    void UpdateColors();
};

// The sprite engine: every live sprite in one list sorted by ascending Z, and
// the killed ones waiting to be freed.
class TZorvaSprite {
public:
    TZorvaSprite() = default;
    ~TZorvaSprite();
    TZorvaSprite(const TZorvaSprite&) = delete;
    TZorvaSprite& operator=(const TZorvaSprite&) = delete;

    void Move(float delta);
    void Draw();
    void CollisionPass();
    void DeadFree();
    // The sprite at that position of the list, or null when out of range.
    TSprite* Items(int index) const;
    int Count() const { return static_cast<int>(SpriteList.size()); }
    int DeadCount() const { return static_cast<int>(DeadList.size()); }

    int DrawAreaX1 = 0;
    int DrawAreaY1 = 0;
    int DrawAreaX2 = 0;
    int DrawAreaY2 = 0;
    // Sprites that could not be drawn.
    TZorvaErrorEvent OnError;

private:
    friend class TSprite;
    void InsertByZ(TSprite* sprite);
    void Remove(TSprite* sprite);
    void QueueDead(TSprite* sprite) { DeadList.push_back(sprite); }

    std::vector<TSprite*> SpriteList;
    std::vector<TSprite*> DeadList;
};

// Creates a sprite of type T in the engine; the engine owns it.
template <class T, class... Args>
T* MakeSprite(TZorvaSprite* engine, Args&&... args) {
    return new T(engine, std::forward<Args>(args)...);
}
