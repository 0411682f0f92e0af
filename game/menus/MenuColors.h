#pragma once
#include "engine/ZorvaTypes.h"

// The yellow of the menus' titles and of the chosen player's sign.
inline constexpr TARGB kTitleColor = MakeARGB(255, 252, 128, 255);
