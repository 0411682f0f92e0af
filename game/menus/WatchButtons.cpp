// The high-score screen's watch buttons: one at the start of each row whose
// run can be watched, of the player's own table or of the world's.
#include "engine/ZorvaGUIWidgets.h"
#include "game/runs/RunFolder.h"
#include "game/runs/RunKeeper.h"
#include "game/Unit_pr.h"
#include "platform/Cp1251.h"

namespace {

// kRowStep is the same 16 as textboxes::kScoreRowStep, and 213 is one pixel above kNameColumn's
// top of 214, so button i sits at 213 + 16 * i (row 3 at 261).
constexpr int kWatchButtonX = 184, kFirstRowY = 213, kRowStep = 16;

}  // namespace

void TForm1::AddWatchButtons() {
    for (size_t i = 0; i < WatchButtons.size(); ++i) {
        WatchButtons[i] =
            AddPictureButton(-1, "b_watch", kWatchButtonX, kFirstRowY + kRowStep * static_cast<int>(i), [this, i] {
                PlaySoundEffect("check1");
                if (WorldTable.Shown) WatchWorldEntry(i);
                else WatchLocalEntry(i);
            });
        // Each button starts hidden; ShowWatchButtons decides row by row whether it shows.
        WatchButtons[i]->Visible = false;
    }
    FindLocalRuns();
}

void TForm1::FindLocalRuns() {
    for (size_t i = 0; i < LocalRunsKept.size(); ++i) {
        const THiScoreEntry& entry = Config.HiScores[i];
        char* end = nullptr;
        // Config.HiScores must hold at least LocalRunsKept.size() entries. A row counts only if
        // its whole score text is a decimal number: an empty text, or one with characters after
        // the digits (end not at '\0'), never triggers a search for a run.
        const long score = std::strtol(entry.ScoreText.c_str(), &end, 10);
        LocalRunsKept[i] = !entry.ScoreText.empty() && *end == '\0' &&
                           FindRunOf(TRunKeeper::Folder(), platform::Cp1251ToUtf8(entry.Name), score).has_value();
    }
}

void TForm1::ShowWatchButtons() {
    const bool busy = WatchingRun();
    for (size_t i = 0; i < WatchButtons.size(); ++i) {
        TZorvaButton* button = WatchButtons[i];
        if (button == nullptr) continue;
        const bool worldRun =
            WorldTable.Table && i < WorldTable.Table->Entries.size() && !WorldTable.Table->Entries[i].Run.empty();
        const bool shown = WorldTable.Shown ? worldRun : LocalRunsKept[i];
        // A button about to hide must not keep the highlight, so the highlight passes to
        // Buttons[2] when that button exists.
        if (!shown && ZorvaGUI1.Highlighted() == button && Buttons[2] != nullptr) ZorvaGUI1.Highlight(Buttons[2]);
        button->Visible = shown;
        // While a run is being watched, the buttons can still show but cannot be pressed.
        button->Enabled = !busy;
    }
}
