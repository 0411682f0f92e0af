// Menus by keyboard and pad: arrows and Tab move the highlight, Enter and
// Space press the highlighted button; Esc stays each screen's own.
#include "game/menus/MenuFocus.h"

#include <algorithm>

#include "engine/ZorvaGUIWidgets.h"
#include "game/Unit_pr.h"
#include "platform/VirtualKeys.h"

TMenuFocusRules MenuFocusRules(int state, int maxLevel) {
    switch (state) {
    case gsMainMenu:
    case gsEnterName:
    case gsAddPlayer:
    case gsOptions:
    case gsQuitConfirm:
    case gsExitGameMenu:  // its first button goes on playing
    case gsGameOver:
    case gsGameFinished: return {true, 0, true, true};
    case gsHelp: return {true, 1, false, true};
    case gsHiScores: return {true, 2, true, true};
    case gsClearHiScores:
    case gsDeletePlayer: return {true, 1, true, true};  // "no": nothing is lost by a hasty press
    case gsChangePlayer: return {true, 5, true, false};
    case gsLevelSelect: return {true, std::clamp(maxLevel, 1, 9), true, true};
    case gsControls:
    case gsComfort: return {true, 0, true, true};
    default: return {};
    }
}

void TForm1::NavigateMenu() {
    const TMenuFocusRules rules = MenuFocusRules(GameState, MaxLevel);
    if (!rules.Navigates || Page == nullptr) return;
    HighlightNewPage(rules.MainSlot);
    if (TakeKey(platform::VK_TAB)) ZorvaGUI1.CycleHighlight(KeysDown[platform::VK_SHIFT]);
    struct Step {
        int key;
        TGUIDirection direction;
        bool allowed;
    };
    const Step steps[] = {{platform::VK_LEFT, TGUIDirection::Left, rules.LeftRightMove},
                          {platform::VK_RIGHT, TGUIDirection::Right, rules.LeftRightMove},
                          {platform::VK_UP, TGUIDirection::Up, rules.UpDownMove},
                          {platform::VK_DOWN, TGUIDirection::Down, rules.UpDownMove}};
    for (const Step& step : steps)
        if (step.allowed && TakeKey(step.key)) ZorvaGUI1.MoveHighlight(step.direction);
    PressHighlighted();
    // A pad's Start: the page's main button, wherever the highlight is.
    if (TakeKey(platform::VK_PAUSE) && rules.MainSlot >= 0 && rules.MainSlot < static_cast<int>(Buttons.size())) {
        TZorvaButton* main = Buttons[static_cast<size_t>(rules.MainSlot)];
        if (main != nullptr && main->Enabled) main->Click();
    }
}

void TForm1::HighlightNewPage(int mainSlot) {
    if (mainSlot < 0 || mainSlot >= static_cast<int>(Buttons.size())) return;
    TZorvaButton* main = Buttons[static_cast<size_t>(mainSlot)];
    if (main == nullptr || main->ID == HighlightedPageMark) return;
    // Widget IDs are never reused: a main button not seen before is a new page.
    HighlightedPageMark = main->ID;
    ZorvaGUI1.Highlight(main);
}

void TForm1::PressHighlighted() {
    // Space types a blank while a text field takes the keys.
    const bool typing = NameEdit != nullptr && NameEdit->Focused();
    const bool enter = KeysReleased[platform::VK_RETURN];
    const bool space = !typing && KeysReleased[platform::VK_SPACE];
    if (!enter && !space) return;
    const TZorvaGUIComponent* w = ZorvaGUI1.Highlighted();
    // A screen whose highlighted button cannot be pressed keeps Enter for itself.
    if (w == nullptr || !w->Enabled || !w->Visible) return;
    if (enter) TakeKey(platform::VK_RETURN);
    if (space) TakeKey(platform::VK_SPACE);
    ZorvaGUI1.ClickHighlighted();
}
