#include "game/exit/LinkNote.h"

#include <algorithm>

#include "engine/ZorvaImageList.h"

TLinkNote::TLinkNote(TZorvaScreen& screen, TZorvaImageList& pictures) : pictures_(pictures), font_(&screen) {
    font_.SetFont("BinnerD", 17, 0);
}

void TLinkNote::Watch(std::optional<platform::SpawnWatch> opening) {
    if (opening) openings_.push_back(std::move(*opening));
}

void TLinkNote::Tick() {
    if (ticksLeft_ > 0) --ticksLeft_;
    for (auto it = openings_.begin(); it != openings_.end();) {
        const platform::SpawnOutcome outcome = it->Outcome();
        if (outcome == platform::SpawnOutcome::Running) {
            ++it;
            continue;
        }
        if (outcome == platform::SpawnOutcome::Failed) ticksLeft_ = kShownTicks;
        it = openings_.erase(it);
    }
}

void TLinkNote::Draw() {
    if (ticksLeft_ <= 0) return;
    // Fades out over its last second.
    const int alpha = 255 * std::min(ticksLeft_, kFadeTicks) / kFadeTicks;
    int textTop = kTop;
    if (TImageListItem* panel = pictures_.Find("note")) {
        const int x = kCentreX - panel->PictureWidth / 2;
        panel->DrawRGBA(x, kTop, 0, 0.5f, 0.5f, 1, 1, 255, 255, 255, static_cast<uint8_t>(alpha), false, 0, 0);
        textTop = kTop + (panel->PictureHeight - font_.TextHeight(kText)) / 2;
    }
    font_.SetColor(MakeARGB(255, 252, 128, static_cast<uint8_t>(alpha)));
    font_.TextOut(kCentreX - font_.TextWidth(kText) / 2, textTop, kText);
}
