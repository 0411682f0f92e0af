#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/ZorvaFont.h"
#include "game/lang/Words.h"
#include "platform/DetachedProcess.h"

class TZorvaImageList;

// The note a link leaves when nothing could open it: a panel over whatever
// screen is up, saying "No web browser could be started" for a few seconds.
// Opening a link never waits: its outcome is asked once a tick.
class TLinkNote {
public:
    static constexpr const char* kText = N_("No web browser could be started");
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
    // The note's font at the largest size, up to the usual one, at which `text` fits `room`.
    void FitFont(const std::string& text, int room);

    static constexpr int kSize = 17, kSmallestSize = 11;

    TZorvaImageList& pictures_;
    TZorvaFont font_;
    std::string fittedText_;  // the text the font's size was chosen for
    std::vector<platform::SpawnWatch> openings_;
    int ticksLeft_ = 0;
};
