#pragma once
// The diver's poses as the world draws them: for each pose the contact
// outline the game tests against, and the points where breath and gas
// bubbles leave, all relative to the top-left of the diver's picture.
// The pictures are drawn so that their bodies fill these outlines.
#include <array>

#include "game/world/ContactGeometry.h"

struct TDiverPose {
    TContactQuad Outline;
    TContactPoint Mouth;  // breath bubbles rise from here
    TContactPoint Gas;  // gas leaves here
};

// Poses 1, 2, 4, 6 face right; 0, 3, 5, 7 are their mirrors.
inline constexpr std::array<TDiverPose, 8> kDiverPoses = {{
    {{TContactPoint{12, 40}, TContactPoint{16, 83}, TContactPoint{84, 85}, TContactPoint{82, 45}}, {54, 23}, {87, 62}},
    {{TContactPoint{87, 41}, TContactPoint{15, 41}, TContactPoint{15, 83}, TContactPoint{85, 85}}, {45, 23}, {12, 62}},
    {{TContactPoint{70, 10}, TContactPoint{26, 58}, TContactPoint{48, 85}, TContactPoint{92, 29}}, {30, 21}, {28, 73}},
    {{TContactPoint{31, 10}, TContactPoint{7, 28}, TContactPoint{55, 85}, TContactPoint{73, 60}}, {67, 21}, {68, 73}},
    {{TContactPoint{37, 23}, TContactPoint{19, 39}, TContactPoint{62, 85}, TContactPoint{88, 66}}, {71, 25}, {22, 32}},
    {{TContactPoint{64, 24}, TContactPoint{11, 61}, TContactPoint{36, 85}, TContactPoint{79, 44}}, {26, 25}, {77, 32}},
    {{TContactPoint{74, 29}, TContactPoint{33, 73}, TContactPoint{55, 112}, TContactPoint{92, 48}}, {41, 20}, {37, 84}},
    {{TContactPoint{26, 29}, TContactPoint{6, 48}, TContactPoint{51, 115}, TContactPoint{66, 74}}, {57, 20}, {64, 84}},
}};

inline constexpr bool DiverPoseFacesRight(int pose) { return pose == 1 || pose == 2 || pose == 4 || pose == 6; }

// The picture a pose is drawn with (the left-facing poses show it mirrored).
inline constexpr const char* DiverPosePicture(int pose) {
    switch (pose) {
    case 0:
    case 1: return "vodolaz_str";
    case 2:
    case 3: return "vodolaz_up";
    case 4:
    case 5: return "vodolaz_down";
    default: return "vodolaz_dance";
    }
}
