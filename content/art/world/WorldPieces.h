#pragma once
// The parts of the world's image list, each drawn by its own file.
#include "content/art/world/WorldKit.h"

namespace worldart {

// "vodolaz_str", "vodolaz_up", "vodolaz_down", "vodolaz_dance", "vodolaz_dead".
void AddDiver(Pictures& out);
// "fish1" .. "fish7".
void AddFish(Pictures& out);
// "ground", "kirpichi", "prizi".
void AddTiles(Pictures& out);
// "koral1", "koral2", "grass1" .. "grass3".
void AddPlants(Pictures& out);
// "kristal1" .. "kristal6", "money1", "money2", "ring", "bonusstar".
void AddTreasure(Pictures& out);
// A treasure as a small icon centred on (x, y): kinds 0 to 5 the crystals,
// 6 the coin, 7 the heap of gold.
void DrawTreasureIcon(cairo_t* cr, int kind, double x, double y, double scale);
// "ballon", "treeballon", "heart".
void AddBubblesAndHeart(Pictures& out);
// "background", "panel".
void AddBackdrop(Pictures& out);
// The overlays of the play states and their buttons.
void AddOverlays(Pictures& out);
// "scr_endgame".
void AddEndGame(Pictures& out);
// "hint_sink": the first level's intro says the diver sinks unless steered up.
void AddHints(Pictures& out);

}  // namespace worldart
