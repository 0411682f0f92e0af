#pragma once
#include <array>
#include <cstdint>

class TZorvaScreen;

// Holds a full-screen colour fade: start and target colour, speed and an
// active flag. Nothing advances or draws the fade, so it has no visible effect.
class TZorvaFader {
public:
    explicit TZorvaFader(TZorvaScreen* screen = nullptr);

    void SetStartColor(uint8_t c1, uint8_t c2, uint8_t c3, uint8_t c4);
    void SetTargetColor(uint8_t c1, uint8_t c2, uint8_t c3, uint8_t c4);
    void Start() { Active = true; }
    void Reset() { Active = false; }

    float GetFadeSpeed() const { return FadeSpeed; }
    // Clamped to 0..100.
    void SetFadeSpeed(float value);
    bool IsActive() const { return Active; }
    const std::array<uint8_t, 4>& GetStartColor() const { return StartColor; }
    const std::array<uint8_t, 4>& GetTargetColor() const { return TargetColor; }
    const std::array<uint8_t, 4>& GetCurrentColor() const { return CurrentColor; }

    TZorvaScreen* ZorvaScreen = nullptr;
    bool MirrorFade = false;
    bool LoopFade = false;

private:
    float FadeSpeed = 1;
    bool Active = false;
    std::array<uint8_t, 4> StartColor{};
    std::array<uint8_t, 4> TargetColor{};
    std::array<uint8_t, 4> CurrentColor{};
};
