#pragma once
#include "game/world/ContactGeometry.h"
#include "tools/autoplay/SolidMap.h"

// What the bot holds down in one tick: a horizontal and a vertical direction.
struct TSteer {
    int Horz = 0;  // -1 left, 0, +1 right
    int Vert = 0;  // -1 up, 0 (sink), +1 down: screen direction
    bool operator==(const TSteer&) const = default;
};

// The diver as the bot pictures it, and how one tick of steering moves it:
// by the game's rules for a swimming diver, the tiles pushing it out of
// themselves first (by the outline of the tick before), then its own swim.
struct TDiverState {
    float X = 0;
    float Y = 0;
    int Pose = 1;
    TContactQuad Quad{};  // the outline the tiles see this tick
    int Steered = 0;  // vertical steering of the last tick, screen direction (as TSteer::Vert)
    int IdleTicks = 0;  // ticks without any key held (the diver starts to dance at 400)
};

// A diver at rest at (x, y) in `pose`, its outline where it is.
TDiverState DiverAt(double x, double y, int pose, int steered = 0);
// The box round the diver's contact outline in `pose`, relative to its top-left.
TBox PoseBox(int pose);
// The pose the game gives the diver for this steering.
int PoseAfter(int pose, TSteer steer);
// Whether the diver's top-left may be at (x, y): the game's position limits.
bool InsideLimits(double x, double y);
// One tick of steering.
TDiverState StepDiver(const TDiverState& diver, TSteer steer, const SolidMap& solid);
// False when two outlines surely do not touch by the game's contact test: no
// corner of either comes within a few pixels of the other's box. (The test
// counts a point just beside an edge as inside, so the boxes are grown.) A
// cheap look before the full test.
bool OutlinesMayTouch(const TContactQuad& a, const TContactQuad& b);
// The outline box at the diver's place.
TBox DiverBox(const TDiverState& diver);
