#pragma once

// How a screen's GUI page answers the keyboard and pads: which screens move
// a highlight across their buttons, the button it starts on, and the arrow
// keys a screen keeps for itself (the help pages turn with Left and Right,
// the player list moves with Up and Down).
struct TMenuFocusRules {
    bool Navigates = false;
    int MainSlot = 0;  // the slot of the form's Buttons the highlight starts on
    bool LeftRightMove = true;
    bool UpDownMove = true;
};

// `maxLevel`: the level groups open to the player; the level choice starts on the newest.
TMenuFocusRules MenuFocusRules(int state, int maxLevel);
