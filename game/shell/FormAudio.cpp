// The main window's sound effects and music.
#include <cmath>

#include "game/Unit_pr.h"

namespace {

struct SoundSetting {
    const char* name;
    const char* fileName;
    int volume;
};

// Volumes as designed; the sound level replaces them at start-up.
constexpr SoundSetting Sounds[] = {
    {"check1", "Sounds\\s1.wav", 80},    {"check2", "Sounds\\s2.wav", 90}, {"coin", "Sounds\\s3.wav", 100},
    {"levcompl", "Sounds\\s4.wav", 100}, {"begin", "Sounds\\s5.wav", 100}, {"bite", "Sounds\\s6.wav", 100},
    {"back", "Sounds\\s7.wav", 100},
};

constexpr SoundSetting Modules[] = {
    {"menumusic", "Sounds\\1.xm", 70},
    {"gamemusic", "Sounds\\2.xm", 100},
    {"losemusic", "Sounds\\3.xm", 100},
};

}  // namespace

void TForm1::SetUpSound3D() {
    TAudioPathListItem& path = Sound3D.AudioPathList.Add();
    path.Name = "path";
    path.AudioPathType = aptStereo;
    path.Pool = false;
    path.Channels = 32;
    for (const SoundSetting& s : Sounds) {
        TSoundListItem& sound = Sound3D.SoundList.Add();
        sound.Name = s.name;
        sound.SetFileName(s.fileName);
        sound.Volume = s.volume;
    }
    for (const SoundSetting& m : Modules) {
        TModListItem& music = Sound3D.ModList.Add();
        music.Name = m.name;
        music.SetFileName(m.fileName);
        music.Volume = m.volume;
        music.SetLoop(true);
    }
}

void TForm1::ApplySoundVolume(int soundLevel) {
    // The effects' volume from the comfort page lowers every effect alike: a
    // step of the platform's volume is a decibel, and 0 % is silence.
    int volume = SoundVolumeForLevel(soundLevel);
    if (Comfort.EffectsVolume < 100)
        volume = Comfort.EffectsVolume <= 0
                     ? 0
                     : volume + static_cast<int>(std::lround(20 * std::log10(Comfort.EffectsVolume / 100.0)));
    for (int i = 0; i < Sound3D.SoundList.Count(); ++i) Sound3D.SoundList.Items(i).Volume = volume;
}

void TForm1::PlaySoundEffect(const std::string& name) {
    TSoundListItem* sound = Sound3D.SoundList.Find(name);
    // A failure is reported through EngineFailed, which silences the sound.
    if (sound != nullptr && SilencedSounds.count(name) == 0) sound->Play();
}

TModListItem* TForm1::Music(const std::string& name) { return Sound3D.ModList.Find(name); }
