// The comfort page (from the options): game speed, music and effects volume,
// fewer flashes, and the way to the controls page.
#include <algorithm>
#include <iterator>

#include "engine/ZorvaGUIWidgets.h"
#include "game/lang/Words.h"
#include "game/menus/MenuSprites.h"
#include "game/menus/TextBoxes.h"
#include "game/menus/TextFit.h"
#include "game/Unit_pr.h"
#include "platform/VirtualKeys.h"

namespace {

// Each row's y is shared by its arrow buttons and its bar, with 38 pixels between rows.
constexpr int kSpeedRowY = 219, kMusicRowY = 257, kEffectsRowY = 295, kFlashesRowY = 333;
constexpr int kVolumeStep = 10;
constexpr TARGB kValueColor = MakeARGB(246, 240, 220, 255);
constexpr TTextBox kSpeedValue{508, 225, 140, 6, 14, 10};

}  // namespace

void TForm1::EnterComfort() {
    ClearKeysReleased();
    GameState = gsComfort;
    BuildComfortPage();
    MenuScreen = ShowMenuScreen("scr_comfort", "scrComfort");
    SetMenuLights(false, true);
}

// The bar runs from x 438 to 578, which is exactly between the left arrow at 410 and the right
// arrow at 578.
TZorvaBar* TForm1::AddVolumeBar(int y, int volume) {
    auto* bar = Page->Create<TZorvaBar>();
    TImageListItem* picture = ZorvaImageList1.Find("volbar");
    bar->SetImage(0, picture);
    bar->SetPattern(0, 1);
    bar->SetImage(3, picture);
    bar->SetPattern(3, 0);
    bar->SetX(438);
    bar->SetY(y);
    bar->SetWidth(140);
    bar->SetHeight(30);
    bar->Min = 0;
    bar->Max = 100;
    bar->ShowValue = false;
    bar->Changeable = true;
    bar->Position = volume;
    return bar;
}

void TForm1::BuildComfortPage() {
    NewPage();
    AddPictureButton(0, "b_back2", 463, 414, [this] {
        // Both ways back to the options set KeepOptionsEdit first; the Esc path in TickComfort
        // does the same.
        KeepOptionsEdit = true;
        ClickTo(gsComfort, gsOptions);
    });
    AddPictureButton(1, "b_controls", 234, 414, [this] {
        // The button does nothing when the game has no controls screen.
        if (!HasScreen(gsControls)) return;
        ClickTo(gsComfort, gsControls);
    });
    AddPictureButton(2, "b_menuleft", 410, kSpeedRowY, [this] { StepSpeed(-1); });
    AddPictureButton(3, "b_menuright", 578, kSpeedRowY, [this] { StepSpeed(1); });
    // The arrow lambdas below read MusicBar and EffectsBar only when clicked, so they always act
    // on the current bars.
    MusicBar = AddVolumeBar(kMusicRowY, Comfort.MusicVolume);
    EffectsBar = AddVolumeBar(kEffectsRowY, Comfort.EffectsVolume);
    AddPictureButton(4, "b_menuleft", 410, kMusicRowY, [this] { StepVolume(MusicBar, -1); });
    AddPictureButton(5, "b_menuright", 578, kMusicRowY, [this] { StepVolume(MusicBar, 1); });
    AddPictureButton(6, "b_menuleft", 410, kEffectsRowY, [this] { StepVolume(EffectsBar, -1); });
    AddPictureButton(7, "b_menuright", 578, kEffectsRowY, [this] { StepVolume(EffectsBar, 1); });
    // The toggle is applied at once through ApplyComfort, whereas volume changes are only picked
    // up by TickComfort.
    AddToggleButton(8, Comfort.FewerFlashes, 474, kFlashesRowY, [this] {
        Comfort.FewerFlashes = !Comfort.FewerFlashes;
        PlaySoundEffect("check2");
        ShowToggle(Buttons[8], Comfort.FewerFlashes);
        ApplyComfort();
    });
}

void TForm1::StepSpeed(int step) {
    PlaySoundEffect("check1");
    const int count = static_cast<int>(std::size(kGameSpeeds));
    int index = 0;
    while (index < count - 1 && kGameSpeeds[index] < Comfort.SpeedPercent) ++index;
    // Clamping keeps the ends fixed, so pressing past the slowest or fastest speed leaves it
    // unchanged.
    index = std::clamp(index + step, 0, count - 1);
    Comfort.SpeedPercent = kGameSpeeds[index];
}

void TForm1::StepVolume(TZorvaBar* bar, int step) {
    PlaySoundEffect("check1");
    if (bar == nullptr) return;
    // Steps land on tens, also from a volume clicked between them.
    const int position = bar->Position;
    // Up from 37 gives 40 and down from 37 gives 30; from 40, up gives 50 and down gives 30. The
    // result is held between 0 and 100.
    bar->Position = step > 0 ? std::min(100, (position / kVolumeStep + 1) * kVolumeStep)
                             : std::max(0, ((position + kVolumeStep - 1) / kVolumeStep - 1) * kVolumeStep);
}

void TForm1::TickComfort() {
    // The volumes follow their bars at once, so the player hears the change.
    const int music = MusicBar != nullptr ? MusicBar->Position : Comfort.MusicVolume;
    const int effects = EffectsBar != nullptr ? EffectsBar->Position : Comfort.EffectsVolume;
    if (music != Comfort.MusicVolume || effects != Comfort.EffectsVolume) {
        Comfort.MusicVolume = music;
        Comfort.EffectsVolume = effects;
        ApplyComfort();
    }
    if (KeysReleased[platform::VK_ESCAPE]) {
        KeepOptionsEdit = true;
        EscapeTo(gsOptions);
        return;
    }
    DrawDialogFrame([this] { DrawComfortValues(); });
}

void TForm1::DrawComfortValues() {
    WriteInBox(kSpeedValue, TCuttableText{"", std::to_string(Comfort.SpeedPercent) + " %", ""}, kValueColor);
}

void TForm1::LeaveComfort() {
    // Clearing the bar pointers makes later ticks and StepVolume leave the stored volumes alone.
    // TickComfort has already copied the last positions into Comfort before SaveComfort runs.
    MusicBar = EffectsBar = nullptr;
    SaveComfort();
    LeaveMenuScreen();
}
