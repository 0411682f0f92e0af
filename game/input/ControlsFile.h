#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/input/Controls.h"

// Controls.cfg beside Config.cfg: text, one action a line,
//     left = Left, A; pad dpad_left
// keys named as SDL names them (a key whose name would break the line is
// written "scancode N"), "none" for an empty slot, the pad part optional.
// Lines starting with "#" and blank lines are skipped.
inline constexpr const char* kControlsFileName = "Controls.cfg";

struct TControlsRead {
    TControls Controls = DefaultControls();
    // The lines that could not be read (numbered from 1, with their text):
    // their actions keep the shipped controls.
    std::vector<std::string> DamagedLines;
};

TControlsRead ParseControls(std::string_view text);
std::string FormatControls(const TControls& controls);
