#pragma once
#include <cstdint>
#include <vector>

class GameHarness;
class TSpritePicture;

// How much of a picture the back buffer shows where it should be drawn: its
// opaque pixels, sampled on a grid, compared channel by channel.
struct PictureMatch {
    int sampled = 0;
    int matching = 0;
    // True when nearly every sample matches (a pointer or a bubble may cover a few).
    bool Shown() const { return sampled > 0 && matching * 10 >= sampled * 9; }
};

// Compares `picture` (whole, 32-bit pixels) with the back buffer at (left, top).
PictureMatch MatchPicture(GameHarness& h, TSpritePicture* picture, int left, int top, int step = 7, int tolerance = 6);
// The same for one tile of the picture (pattern numbers as the sprites use them).
PictureMatch MatchTile(GameHarness& h, TSpritePicture* picture, int pattern, int left, int top, int step = 7,
                       int tolerance = 6);

// The back-buffer pixels of a rectangle, row by row.
std::vector<uint32_t> Region(GameHarness& h, int left, int top, int width, int height);
