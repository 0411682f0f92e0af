#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/ZorvaFont.h"
#include "platform/DetachedProcess.h"

class TZorvaImageList;

// The note a link leaves when nothing could open it: a panel over whatever
// screen is up, saying "No web browser could be started" for a few seconds.
// Opening a link never waits: its outcome is asked once a tick.
class TLinkNote {
public:
    static constexpr const char* kText = "No web browser could be started";
    static constexpr int kShownTicks = 480;  // four seconds
    static constexpr int kFadeTicks = 60;
    // The panel's place: centred, low on the screen, clear of the menus' buttons and panels.
    static constexpr int kCentreX = 400;
    static constexpr int kTop = 428;

    // The panel picture "note" comes from `pictures`; the text is drawn on its own font.
    TLinkNote(TZorvaScreen& screen, TZorvaImageList& pictures);

    // A link that is being opened (nothing when there was nothing to open).
    void Watch(std::optional<platform::SpawnWatch> opening);
    // Asks the links' outcomes; a failure shows the note (again).
    void Tick();
    void Draw();
    bool Showing() const { return ticksLeft_ > 0; }

private:
    TZorvaImageList& pictures_;
    TZorvaFont font_;
    std::vector<platform::SpawnWatch> openings_;
    int ticksLeft_ = 0;
};
