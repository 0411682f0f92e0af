#pragma once
#include <string>
#include <vector>

namespace iconart {

// The sizes of the desktop icon, in pixels (square).
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The game's desktop icon at `size` pixels as a PNG file: the diver of the
// title picture with a treasure coin on a tile of the title's water, drawn
// for each size (the smallest leave out the bubbles).
std::string DrawGameIcon(int size);

}  // namespace iconart
