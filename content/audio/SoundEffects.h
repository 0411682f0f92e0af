#pragma once
#include <string>
#include <vector>

#include "content/audio/Synth.h"

// The game's sound effects, synthesized at 44100 Hz mono.
namespace content::audio {

constexpr int EffectRate = 44100;
// Every effect peaks here, so they sit together at one loudness.
constexpr double EffectPeakDb = -3.0;

struct SoundEffect {
    std::string name;  // as the game looks it up
    std::string fileName;  // under Sounds/
    Samples samples;
};

Samples ButtonClick();  // "check1": a soft wooden tick
Samples ToggleClick();  // "check2": two soft ticks, the second higher
Samples CoinPickup();  // "coin": a bright two-note chime
Samples LevelFanfare();  // "levcompl": a short rising fanfare
Samples GetReady();  // "begin": rising bubbles and a chime
Samples Bite();  // "bite": a snap over a low thud
Samples BackSwoosh();  // "back": a falling swoosh

// All seven in file order (s1.wav .. s7.wav), finished: edges faded, peak set.
std::vector<SoundEffect> GameSoundEffects();

}  // namespace content::audio
