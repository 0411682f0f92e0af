#pragma once

class TForm1;
struct TRunHeader;

// Starts the game a run recorded, as the level groups start one: its player
// (the only profile) with the level groups the run says were open, a new game
// on the run's first level, its introduction about to begin.
void StartRunGame(TForm1& form, const TRunHeader& run);
