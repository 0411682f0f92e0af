/*
 * Builds a fader that fades from transparent black to opaque black at speed 1 and starts inactive.
 */
#include "engine/ZorvaFader.h"

#include <algorithm>

TZorvaFader::TZorvaFader(TZorvaScreen* screen) : ZorvaScreen(screen) {
    SetFadeSpeed(1);
    SetStartColor(0, 0, 0, 0);
    SetTargetColor(0, 0, 0, 255);
    MirrorFade = false;
    LoopFade = false;
    Reset();
}

void TZorvaFader::SetStartColor(uint8_t c1, uint8_t c2, uint8_t c3, uint8_t c4) {
    StartColor = {c1, c2, c3, c4};
    CurrentColor = StartColor;
}

void TZorvaFader::SetTargetColor(uint8_t c1, uint8_t c2, uint8_t c3, uint8_t c4) { TargetColor = {c1, c2, c3, c4}; }

// For example, 250 is stored as 100 and -3 as 0.
void TZorvaFader::SetFadeSpeed(float value) { FadeSpeed = std::clamp(value, 0.0f, 100.0f); }
