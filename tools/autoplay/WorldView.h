#pragma once
#include <vector>

#include "tools/autoplay/DiverModel.h"

class TWorld;
class TPlayer;

// What the bot sees of the world on the screen.

// The diver: its place, pose and outline, which way it was last steered and
// how long no key was held.
TDiverState SeeDiver(const TPlayer& diver);
// The ground and brick tiles, in the order the game moves them.
std::vector<TSeenTile> SeeTiles(const TWorld& world);
