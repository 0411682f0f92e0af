// Stage "sounds": the sound effects (Sounds/s1.wav .. s7.wav) and the three
// music modules (Sounds/1.xm menu, 2.xm play, 3.xm lose).
#include <cstdio>
#include <exception>

#include "content/audio/Music.h"
#include "content/audio/SoundEffects.h"
#include "content/audio/WavWriter.h"
#include "content/audio/XmWriter.h"
#include "tools/assetbuild/AssetStage.h"

namespace {

namespace fs = std::filesystem;
using namespace content::audio;

// Generating or encoding a sound may throw; the exception is printed with a "sounds:" prefix and
// the stage fails, but files already written stay.
bool BuildSounds(const fs::path& out, const fs::path&) {
    try {
        const fs::path folder = out / "Sounds";
        bool ok = true;
        for (const SoundEffect& effect : GameSoundEffects())
            ok = WriteIfChanged(folder / effect.fileName, EncodeMonoWav(effect.samples, EffectRate)) && ok;
        ok = WriteIfChanged(folder / "1.xm", EncodeXm(MenuTheme())) && ok;
        ok = WriteIfChanged(folder / "2.xm", EncodeXm(PlayTheme())) && ok;
        ok = WriteIfChanged(folder / "3.xm", EncodeXm(LoseTheme())) && ok;
        return ok;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sounds: %s\n", e.what());
        return false;
    }
}

// The static object adds the stage to AssetStages() during static initialisation, before main
// runs.
const AssetStageRegistrar registrar({"sounds", BuildSounds});

}  // namespace
