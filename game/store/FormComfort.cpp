// The comfort options: Comfort.cfg read at start-up, written with Config.cfg
// and when the comfort page is left.
#include "game/lang/Words.h"
#include "game/shell/ErrorBoxes.h"
#include "game/Unit_pr.h"
#include "platform/DurableFile.h"
#include "platform/GameFiles.h"
#include "platform/GameLocation.h"

void TForm1::LoadComfort() {
    std::string bytes;
    if (platform::ReadWholeFile(platform::SettingsFile(kComfortFileName).string(), bytes))
        Comfort = ParseComfort(bytes, Config.HiScores);
    ApplyComfort();
}

void TForm1::SaveComfort() {
    std::string error;
    if (platform::MakeSettingsFolder(error) &&
        platform::SaveFileDurably(platform::SettingsFile(kComfortFileName), FormatComfort(Comfort, Config.HiScores),
                                  error))
        return;
    ShowErrorBox(InUtf8(GameFailureBox(Tr("The settings could not be saved.") + "\n" + error)));
}

void TForm1::ApplyComfort() {
    for (int i = 0; i < Sound3D.ModList.Count(); ++i) Sound3D.ModList.Items(i).SetGainPercent(Comfort.MusicVolume);
    ApplySoundVolume(Config.SoundLevel);
    // A game under way keeps the speed it began with.
    World.FewerFlashes = Comfort.FewerFlashes;
}
