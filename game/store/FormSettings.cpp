// Settings, player profiles and the score table of the main window.
#include <cmath>
#include <string>

#include "game/Unit_pr.h"
#include "platform/GameLocation.h"
#include "platform/MessageBox.h"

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

} // namespace

TConfigValues TForm1::CurrentConfig() const {
    TConfigValues v;
    v.FullScreenOption = FullScreenOption;
    v.MusicOn = MusicOn;
    v.SoundLevel = SoundLevel;
    v.UploadExtra = UploadExtra;
    v.PlayerName = PlayerName;
    v.HiScores = HiScores;
    v.PlayerCount = PlayerCount;
    v.PlayerIndex = PlayerIndex;
    v.Players = Players;
    return v;
}

void TForm1::LoadConfig() {
    TConfigValues v = CurrentConfig();
    if (!ReadConfigFile(platform::SettingsFile(kConfigFileName), v)) return;
    FullScreenOption = v.FullScreenOption;
    MusicOn = v.MusicOn;
    SoundLevel = v.SoundLevel;
    UploadExtra = v.UploadExtra;
    PlayerName = v.PlayerName;
    HiScores = v.HiScores;
    PlayerCount = v.PlayerCount;
    PlayerIndex = v.PlayerIndex;
    Players = v.Players;
    if (FullScreenOption) {
        AppliedFullScreen = true;
        SwitchToFullScreen();
    }
}

void TForm1::SaveConfig() {
    std::string error;
    if (!platform::MakeSettingsFolder(error) ||
        !WriteConfigFile(platform::SettingsFile(kConfigFileName), CurrentConfig(), error)) {
        platform::ShowMessageBox("The settings could not be saved.\n" + error, "Tidewick",
                                 platform::MessageBoxButtons::Ok, platform::MessageBoxIcon::Error);
    }
}

void TForm1::AcceptFirstPlayer(const std::string& editText) {
    Players[0].Name = Trimmed(editText);
    PlayerCount = 1;
    PlayerIndex = 0;
    PlayerName = Players[0].Name;
}

void TForm1::AddPlayer(const std::string& editText) {
    if (PlayerCount >= kMaxPlayers) return;
    Players[PlayerCount].Name = Trimmed(editText);
    ++PlayerCount;
    PlayerIndex = PlayerCount - 1;
    PlayerName = Players[PlayerIndex].Name;
    MaxLevel = Players[PlayerIndex].LevelReached;
}

void TForm1::SelectPlayer(int index) {
    if (index < 0 || index >= kMaxPlayers) return;
    PlayerIndex = index;
    PlayerName = Players[index].Name;
    MaxLevel = Players[index].LevelReached;
}

void TForm1::DeletePlayer(int& chooseIndex) {
    const int n = PlayerCount;
    const int c = chooseIndex;
    if (n < 1 || c < 0 || c >= n) return;
    if (c == n - 1) {
        Players[c] = TGamePlayer{};
        if (n > 1) {
            if (PlayerIndex == c) --PlayerIndex;
            --chooseIndex;
        }
    } else {
        if (c < PlayerIndex) --PlayerIndex;
        for (int i = c + 1; i < n; ++i) Players[i - 1] = Players[i];
        Players[n - 1] = TGamePlayer{};
    }
    PlayerCount = n - 1;
    PlayerName = Players[PlayerIndex].Name;
    MaxLevel = Players[PlayerIndex].LevelReached;
}

void TForm1::UnlockLevelGroupAfter(int level) {
    if (level <= 0 || level % 3 != 0) return;
    MaxLevel = std::max(MaxLevel, level / 3 + 1);
    Players[PlayerIndex].LevelReached = MaxLevel;
    SaveConfig();
}

bool TForm1::EnterHiScore(int score) {
    int place = -1;
    for (int i = 0; i < kHiScoreCount; ++i) {
        if (ScoreValue(HiScores[i].ScoreText) <= score) {
            place = i;
            break;
        }
    }
    NewHiScorePlace = place;
    if (place < 0) return false;
    for (int i = kHiScoreCount - 2; i >= place; --i) {
        HiScores[i + 1].Name = HiScores[i].Name;
        HiScores[i + 1].ScoreText = HiScores[i].ScoreText;
    }
    HiScores[place].Name = PlayerName;
    HiScores[place].ScoreText = std::to_string(score);
    return true;
}

int TForm1::SoundVolumeForLevel(int soundLevel) {
    // Round half to even, as the platform's Round does: level 3 gives 87.5 -> 88.
    return static_cast<int>(std::nearbyint(soundLevel / 6.0 * 25 + 75));
}

void TForm1::SwitchToFullScreen() {
    if (!ZorvaScreen1.FullScreen) ZorvaScreen1.ToggleFullScreen();
}
