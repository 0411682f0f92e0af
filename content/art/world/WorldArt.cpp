/*
 * Collects the world pictures from every section's Add function, then reorders them to match the
 * picture table. The stable sort alone sets the file order, so the sections can be added in any
 * order.
 */
#include "content/art/world/WorldArt.h"

#include <algorithm>

#include "content/art/world/WorldPieces.h"

namespace {

// Pictures go into the file in the order of the picture table.
int TableIndex(const TZilPictureEntry& entry) {
    const TWorldPictureUse* use = FindWorldPicture(entry.Name);
    // A name not in the table gets one past the last index, so it sorts after every listed
    // picture.
    return use == nullptr ? static_cast<int>(std::size(kWorldPictures)) : static_cast<int>(use - kWorldPictures);
}

}  // namespace

std::vector<TZilPictureEntry> BuildWorldPictures() {
    worldart::Pictures pictures;
    worldart::AddDiver(pictures);
    worldart::AddFish(pictures);
    worldart::AddTiles(pictures);
    worldart::AddPlants(pictures);
    worldart::AddTreasure(pictures);
    worldart::AddBubblesAndHeart(pictures);
    worldart::AddBackdrop(pictures);
    worldart::AddOverlays(pictures);
    worldart::AddEndGame(pictures);  // drawn with the pictures above
    worldart::AddHints(pictures);
    std::stable_sort(pictures.begin(), pictures.end(), [](const TZilPictureEntry& a, const TZilPictureEntry& b) {
        return TableIndex(a) < TableIndex(b);
    });
    return pictures;
}
