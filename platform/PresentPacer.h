#pragma once
#include <cstdint>

namespace platform {

// Decides which of the game's frames reach the display. The game ends a frame
// every tick (120 a second); a display that refreshes 60 times a second shows
// only every other one, so the others need neither rasterising nor presenting.
// Frames are shown on a fixed schedule of the display's period, with a little
// slack so that a tick arriving a hair early still makes its slot.
class PresentPacer {
public:
    // refreshHz <= 0 means the display did not say: 60.
    void SetRefreshRate(int refreshHz);
    int RefreshRate() const { return refreshHz_; }
    // Whether the frame ending at nowNs is shown; a shown frame books the next slot.
    bool FrameDue(int64_t nowNs);
    // Forget the schedule: the next frame is shown.
    void Restart() { started_ = false; }

private:
    int refreshHz_ = 60;
    int64_t periodNs_ = 1'000'000'000 / 60;
    int64_t nextDueNs_ = 0;
    bool started_ = false;
};

}  // namespace platform
