#include "content/art/world/WorldArt.h"

#include "content/art/world/WorldPieces.h"

std::vector<TZilPictureEntry> BuildWorldPictures() {
    worldart::Pictures pictures;
    worldart::AddDiver(pictures);
    return pictures;
}
