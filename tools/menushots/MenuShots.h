#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/menushots/ShotCanvas.h"

// One screen to compose: the PNG's base name and how to draw it.
struct MenuShot {
    std::string name;
    std::function<void(ShotCanvas&)> draw;
};

const std::vector<MenuShot>& MenuShots();
