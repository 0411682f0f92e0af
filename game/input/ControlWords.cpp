#include "game/input/ControlWords.h"

#include "game/input/PadLabels.h"
#include "game/lang/Words.h"
#include "platform/VirtualKeys.h"

namespace {

using platform::PadButton;
using platform::PadKind;

// The key cross's order, and the key and d-pad button each place stands for.
struct TCrossPlace {
    TGameAction Action;
    const char* ArrowKey;
    PadButton Dpad;
};
constexpr TCrossPlace kCross[kCrossKeys] = {
    {TGameAction::Up, "Up", PadButton::DpadUp},
    {TGameAction::Left, "Left", PadButton::DpadLeft},
    {TGameAction::Down, "Down", PadButton::DpadDown},
    {TGameAction::Right, "Right", PadButton::DpadRight},
};

TKeyCross CrossOfSlot(const TControls& controls, int slot, const TKeyNamer& keyName) {
    TKeyCross cross;
    cross.Arrows = true;
    for (int i = 0; i < kCrossKeys; ++i) {
        const TCrossPlace& place = kCross[i];
        const int key = controls[place.Action].Keys[static_cast<size_t>(slot)];
        if (key != 0) cross.Names[static_cast<size_t>(i)] = keyName(key);
        cross.Arrows = cross.Arrows && key == platform::ScancodeFromKeyName(place.ArrowKey);
    }
    return cross;
}

// "the arrow keys", or the cross's keys one after another ("W A S D").
std::string CrossPhrase(const TKeyCross& cross) {
    if (cross.Arrows) return Tr("the arrow keys");
    std::string phrase;
    for (const std::string& name : cross.Names) {
        if (name.empty()) continue;
        if (!phrase.empty()) phrase += ' ';
        phrase += name;
    }
    return phrase;
}

std::string SwimKeys(const std::array<TKeyCross, kKeysPerAction>& crosses) {
    const std::string first = CrossPhrase(crosses[0]), second = CrossPhrase(crosses[1]);
    // TRANSLATORS: the two sets of keys that swim ("the arrow keys", "W A S D"); the next line names the pad's.
    if (!first.empty() && !second.empty()) return FillIn(Tr("%s or %s,"), {first, second});
    if (first.empty() && second.empty()) return {};
    // TRANSLATORS: the one set of keys that swims; the next line names the pad's.
    return FillIn(Tr("%s,"), {first.empty() ? second : first});
}

// The d-pad steers when each of its buttons is on its own direction; the stick always does.
std::string SwimPad(const TControls& controls, PadKind kind) {
    bool dpad = true;
    std::string buttons;
    for (const TCrossPlace& place : kCross) {
        const std::optional<PadButton>& pad = controls[place.Action].Pad;
        dpad = dpad && pad == place.Dpad;
        if (!pad) continue;
        if (!buttons.empty()) buttons += ", ";
        buttons += PadButtonLabel(*pad, kind);
    }
    if (dpad) return Tr("a gamepad's d-pad or stick");
    if (buttons.empty()) return Tr("a gamepad's stick");
    return FillIn(Tr("a gamepad's stick or %s"), {buttons});
}

std::string PadName(const TActionBinding& binding, PadKind kind) {
    return binding.Pad ? PadButtonLabel(*binding.Pad, kind) : std::string();
}

std::string KeyName(const TActionBinding& binding, const TKeyNamer& keyName) {
    const int key = NamingKey(binding);
    return key != 0 ? keyName(key) : std::string();
}

std::string PadButtons(const std::string& gas, const std::string& pause) {
    if (!gas.empty() && !pause.empty()) return FillIn(Tr("Gamepad: %s gas, %s pause"), {gas, pause});
    if (!gas.empty()) return FillIn(Tr("Gamepad: %s gas"), {gas});
    if (!pause.empty()) return FillIn(Tr("Gamepad: %s pause"), {pause});
    return {};
}

std::string GasSentence(const std::string& key, const std::string& pad) {
    // TRANSLATORS: the gas key's name, then the pad button's.
    if (!key.empty() && !pad.empty())
        return FillIn(Tr("%s, or %s on a gamepad, sends out a burst of bubbles, once every few seconds."), {key, pad});
    if (!key.empty()) return FillIn(Tr("%s sends out a burst of bubbles, once every few seconds."), {key});
    if (!pad.empty()) return FillIn(Tr("%s on a gamepad sends out a burst of bubbles, once every few seconds."), {pad});
    return Tr("Gas sends out a burst of bubbles, once every few seconds.");
}

}  // namespace

bool TKeyCross::Empty() const {
    for (const std::string& name : Names)
        if (!name.empty()) return false;
    return true;
}

int NamingKey(const TActionBinding& binding) { return binding.Keys[0] != 0 ? binding.Keys[0] : binding.Keys[1]; }

TControlWords MakeControlWords(const TControls& controls, PadKind kind, const TKeyNamer& keyName) {
    TControlWords words;
    for (int slot = 0; slot < kKeysPerAction; ++slot)
        words.Crosses[static_cast<size_t>(slot)] = CrossOfSlot(controls, slot, keyName);
    words.SwimKeys = SwimKeys(words.Crosses);
    words.SwimPad = SwimPad(controls, kind);
    // The menus' cancel button is fixed: the right face button, or the bottom
    // one on a pad that confirms on the right.
    const PadButton cancel = ConfirmsOnTheRight(kind) ? PadButton::A : PadButton::B;
    words.BackMeaning = FillIn(Tr("leaves a screen (%s on a pad)"), {PadButtonLabel(cancel, kind)});
    words.GasKey = KeyName(controls[TGameAction::Gas], keyName);
    words.PauseKey = KeyName(controls[TGameAction::Pause], keyName);
    const std::string gasPad = PadName(controls[TGameAction::Gas], kind);
    words.PadButtons = PadButtons(gasPad, PadName(controls[TGameAction::Pause], kind));
    words.GasSentence = GasSentence(words.GasKey, gasPad);
    return words;
}

std::string PauseHint(const TControls& controls, PadKind kind, bool pausedByPad, const TKeyNamer& keyName) {
    std::string what;
    if (pausedByPad) what = PadName(controls[TGameAction::Pause], kind);
    if (what.empty()) what = KeyName(controls[TGameAction::Pause], keyName);
    // Esc dives on too, whatever the controls say.
    if (what.empty()) what = keyName(platform::ScancodeFromKeyName("Escape"));
    return FillIn(Tr("Press %s to dive on"), {what});
}
