// Settings, player profiles and the score table of the main window.
#include <cmath>
#include <string>

#include "game/Unit_pr.h"
#include "game/lang/Words.h"
#include "game/shell/ErrorBoxes.h"
#include "platform/GameLocation.h"

namespace {

// Removes leading and trailing blanks and control characters.
std::string Trimmed(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

// The score of a table entry as a number; text that is not a number counts as 0.
long long ScoreValue(const std::string& text) {
    try {
        size_t used = 0;
        const long long value = std::stoll(text, &used);
        return used == text.size() ? value : 0;
    } catch (...) {
        return 0;
    }
}

}  // namespace

void TForm1::LoadConfig() {
    // Lines the file lacks, or cannot say, keep the values held before.
    if (!ReadConfigFile(platform::SettingsFile(kConfigFileName), Config)) return;
    // The option is only applied when set, so a saved false value does not leave full screen;
    // AppliedFullScreen records that the switch was made.
    if (Config.FullScreenOption) {
        AppliedFullScreen = true;
        SwitchToFullScreen();
    }
}

void TForm1::SaveConfig() {
    std::string error;
    // Making the folder has to succeed before the write is tried (the || stops at the first
    // failure), and `error` carries the message from whichever step failed; on failure the box is
    // shown and SaveComfort is skipped.
    if (!platform::MakeSettingsFolder(error) ||
        !WriteConfigFile(platform::SettingsFile(kConfigFileName), Config, error)) {
        ShowErrorBox(InUtf8(GameFailureBox(Tr("The settings could not be saved.") + "\n" + error)));
        return;
    }
    // The score table's slow places go with the table.
    SaveComfort();
}

void TForm1::AcceptFirstPlayer(const std::string& editText) {
    // Resets the table to a single player without clearing slots 1 and up; MaxLevel is left as it
    // was.
    Config.Players[0].Name = Trimmed(editText);
    Config.PlayerCount = 1;
    Config.PlayerIndex = 0;
    Config.PlayerName = Config.Players[0].Name;
}

void TForm1::AddPlayer(const std::string& editText) {
    // A full table ignores the request; otherwise the new profile becomes the current one and its
    // LevelReached becomes MaxLevel.
    if (Config.PlayerCount >= kMaxPlayers) return;
    Config.Players[Config.PlayerCount].Name = Trimmed(editText);
    ++Config.PlayerCount;
    Config.PlayerIndex = Config.PlayerCount - 1;
    Config.PlayerName = Config.Players[Config.PlayerIndex].Name;
    MaxLevel = Config.Players[Config.PlayerIndex].LevelReached;
}

void TForm1::SelectPlayer(int index) {
    if (index < 0 || index >= kMaxPlayers) return;
    Config.PlayerIndex = index;
    Config.PlayerName = Config.Players[index].Name;
    MaxLevel = Config.Players[index].LevelReached;
}

void TForm1::DeletePlayer(int& chooseIndex) {
    const int n = Config.PlayerCount;
    const int c = chooseIndex;
    // A middle removal shifts the later profiles up. Example: n=3, c=1, PlayerIndex=2 gives
    // PlayerIndex 1 and count 2, and chooseIndex then names the player that followed. Removing the
    // last entry moves both indices back one, except when it was the only player: then slot 0 is
    // emptied and the current name becomes the empty profile's.
    if (n < 1 || c < 0 || c >= n) return;
    if (c == n - 1) {
        Config.Players[c] = TGamePlayer{};
        if (n > 1) {
            if (Config.PlayerIndex == c) --Config.PlayerIndex;
            --chooseIndex;
        }
    } else {
        if (c < Config.PlayerIndex) --Config.PlayerIndex;
        for (int i = c + 1; i < n; ++i) Config.Players[i - 1] = Config.Players[i];
        Config.Players[n - 1] = TGamePlayer{};
    }
    Config.PlayerCount = n - 1;
    Config.PlayerName = Config.Players[Config.PlayerIndex].Name;
    MaxLevel = Config.Players[Config.PlayerIndex].LevelReached;
}

void TForm1::UnlockLevelGroupAfter(int level) {
    // Every third level unlocks the next group: level 6 gives 6/3+1 = 3. The max keeps a higher
    // group reached earlier, and the profile is saved at once.
    if (level <= 0 || level % 3 != 0) return;
    MaxLevel = std::max(MaxLevel, level / 3 + 1);
    Config.Players[Config.PlayerIndex].LevelReached = MaxLevel;
    SaveConfig();
}

bool TForm1::EnterHiScore(int score) {
    int place = -1;
    // The table runs highest first; the first entry whose score is at or below the new one is its
    // place, so a tie goes above the older score. Example: default table, 550 lands at place 5
    // (the 500 entry). A score below every entry gives -1 and false.
    for (int i = 0; i < kHiScoreCount; ++i) {
        if (ScoreValue(Config.HiScores[i].ScoreText) <= score) {
            place = i;
            break;
        }
    }
    NewHiScorePlace = place;
    if (place < 0) return false;
    // Copies from the bottom up so each entry moves before it is overwritten, and the tenth entry
    // drops off. Rank strings stay put, and the speeds move with their rows.
    for (int i = kHiScoreCount - 2; i >= place; --i) {
        Config.HiScores[i + 1].Name = Config.HiScores[i].Name;
        Config.HiScores[i + 1].ScoreText = Config.HiScores[i].ScoreText;
        Comfort.TableSpeeds[static_cast<size_t>(i + 1)] = Comfort.TableSpeeds[static_cast<size_t>(i)];
    }
    Config.HiScores[place].Name = Config.PlayerName;
    Config.HiScores[place].ScoreText = std::to_string(score);
    Comfort.TableSpeeds[static_cast<size_t>(place)] = World.SpeedPercent;
    return true;
}

// Maps sound levels 0..6 onto volumes 75..100.
int TForm1::SoundVolumeForLevel(int soundLevel) {
    // Round half to even, as the platform's Round does: level 3 gives 87.5 -> 88.
    return static_cast<int>(std::nearbyint(soundLevel / 6.0 * 25 + 75));
}

void TForm1::SwitchToFullScreen() {
    // Only toggles when not already in full screen, so calling this twice does not switch back.
    if (!ZorvaScreen1.FullScreen) ZorvaScreen1.ToggleFullScreen();
}
