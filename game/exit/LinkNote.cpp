/*
 * Collects watches of link openings and polls them on each Tick, dropping each watch once it is no
 * longer running. A failed opening restarts the note's countdown, and Draw turns that countdown
 * into a fading panel with text.
 */
#include "game/exit/LinkNote.h"

#include <algorithm>

#include "engine/ZorvaImageList.h"
#include "game/lang/Words.h"

TLinkNote::TLinkNote(TZorvaScreen& screen, TZorvaImageList& pictures) : pictures_(pictures), font_(&screen) {
    font_.SetFont("BinnerD", kSize, 0);
}

void TLinkNote::FitFont(const std::string& text, int room) {
    // Sizes are tried again only when the text changes, so the same text keeps its earlier size.
    // When no size fits, the font stays at 11.
    if (text == fittedText_) return;
    fittedText_ = text;
    // A translation longer than the English text is written smaller, not over the panel's rim.
    for (int size = kSize; size >= kSmallestSize; --size) {
        font_.SetFont("BinnerD", size, 0);
        if (font_.TextWidthUtf8(text) <= room) return;
    }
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
        // Outcomes other than Running and Failed drop the watch without showing anything.
        if (outcome == platform::SpawnOutcome::Failed) ticksLeft_ = kShownTicks;
        it = openings_.erase(it);
    }
}

void TLinkNote::Draw() {
    if (ticksLeft_ <= 0) return;
    // Fades out over its last second.
    const int alpha = 255 * std::min(ticksLeft_, kFadeTicks) / kFadeTicks;
    const std::string text = Tr(kText);
    int textTop = kTop;
    if (TImageListItem* panel = pictures_.Find("note")) {
        FitFont(text, panel->PictureWidth - 32);
        const int x = kCentreX - panel->PictureWidth / 2;
        panel->DrawRGBA(x, kTop, 0, 0.5f, 0.5f, 1, 1, 255, 255, 255, static_cast<uint8_t>(alpha), false, 0, 0);
        // Without the "note" picture, the text is drawn at kTop at the font's current size, with
        // no fitting.
        textTop = kTop + (panel->PictureHeight - font_.TextHeight(" ")) / 2;
    }
    font_.SetColor(MakeARGB(255, 252, 128, static_cast<uint8_t>(alpha)));
    font_.TextOutUtf8(kCentreX - font_.TextWidthUtf8(text) / 2, textTop, text);
}
