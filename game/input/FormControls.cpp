// The player's controls: Controls.cfg read at start-up and written by the controls page.
#include "game/input/ControlsFile.h"
#include "game/lang/Words.h"
#include "game/shell/ErrorBoxes.h"
#include "game/Unit_pr.h"
#include "platform/DurableFile.h"
#include "platform/GameFiles.h"
#include "platform/GameLocation.h"

void TForm1::LoadControls() {
    std::string bytes;
    if (!platform::ReadWholeFile(platform::SettingsFile(kControlsFileName).string(), bytes)) {
        UseControls(DefaultControls());
        return;
    }
    const TControlsRead read = ParseControls(bytes);
    UseControls(read.Controls);
    if (read.DamagedLines.empty()) return;
    // One box for the whole file, at start-up only: the game goes on with the usual keys there.
    std::string lines;
    for (const std::string& line : read.DamagedLines) lines += "\n" + line;
    TErrorBox box = InUtf8(
        GameFailureBox(Tr("Some lines of Controls.cfg could not be read; their actions keep the usual keys:") + lines));
    box.Icon = platform::MessageBoxIcon::Warning;  // the game goes on
    ShowErrorBox(box);
}

void TForm1::SaveControls() {
    std::string error;
    if (platform::MakeSettingsFolder(error) &&
        platform::SaveFileDurably(platform::SettingsFile(kControlsFileName), FormatControls(Controls), error))
        return;
    ShowErrorBox(InUtf8(GameFailureBox(Tr("The settings could not be saved.") + "\n" + error)));
}

void TForm1::UseControls(const TControls& controls) {
    Controls = controls;
    KeyRouter.Use(controls);
}

bool TForm1::RoutesKeys() const {
    switch (GameState) {
    case gsPlaying:
    case gsPause:
    case gsLevelIntro:
    case gsLevelComplete: return true;
    default: return false;
    }
}
