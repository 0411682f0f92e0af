#pragma once
#include "tools/autoplay/SolidMap.h"

// What the bot holds down in one tick: a horizontal and a vertical direction.
struct TSteer {
    int Horz = 0;  // -1 left, 0, +1 right
    int Vert = 0;  // -1 up, 0 (sink), +1 down: screen direction
    bool operator==(const TSteer&) const = default;
};

// The diver as the bot pictures it: top-left, pose, and how one tick of
// steering moves it. Tiles are modelled as walls (the game pushes the diver
// out of them a pixel a tick, so a diver that keeps off them moves the same).
struct TDiverState {
    double X = 0;
    double Y = 0;
    int Pose = 1;
};

// The box round the diver's contact outline in `pose`, relative to its top-left.
TBox PoseBox(int pose);
// The pose the game gives the diver for this steering.
int PoseAfter(int pose, TSteer steer);
// Whether the diver's top-left may be at (x, y): the game's position limits.
bool InsideLimits(double x, double y);
// One tick of steering; an axis that would put the outline into a tile keeps
// still. `straightOnly` tests the straight outline whatever the pose.
TDiverState StepDiver(const TDiverState& diver, TSteer steer, const SolidMap& solid, bool straightOnly = false);
// The outline box at the diver's place.
TBox DiverBox(const TDiverState& diver);
