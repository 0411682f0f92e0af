#pragma once
#include "engine/ZorvaTypes.h"
#include "game/input/PadControls.h"

// The pointer pushed by a pad: slow at first for aiming, faster the longer
// it is pushed, up to about 600 back-buffer pixels a second.
class TPadPointer {
public:
    static constexpr double kStartSpeed = 120;  // pixels a second
    static constexpr double kTopSpeed = 600;
    static constexpr int kTicksToTopSpeed = 60;  // half a second of pushing
    static constexpr double kTicksPerSecond = 120;

    // One tick of pushing; returns where the pointer goes (inside the back
    // buffer). A push that starts takes the pointer from `pointerNow`, so the
    // mouse and the pad can take turns.
    TPoint Step(TPushDirection push, TPoint pointerNow);

private:
    double x_ = 0;
    double y_ = 0;
    int pushedTicks_ = 0;
};
