#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform {

// One kept draw: a clear of the whole back buffer, or a triangle fan.
struct RecordedDraw {
    SDL_Texture* texture = nullptr;  // null with clear: a clear; else null fills with the vertices' colours
    uint64_t textureVersion = 0;  // changes whenever the texture's texels are stored anew
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    bool clear = false;
    SDL_Color color{};
    uint32_t firstVertex = 0;
    int vertexCount = 0;
};

// The draw calls of the frames since the last clear of the whole back buffer,
// kept until a frame is shown. A clear makes everything before it invisible,
// so it drops what is kept; a frame that is never shown is never rasterised,
// and the frame that is shown comes out exactly as if every frame had been drawn.
class FrameRecorder {
public:
    void RecordClear(SDL_Color color);
    // One triangle fan; a null texture fills with the vertices' colours.
    void RecordFan(SDL_Texture* texture, uint64_t textureVersion, SDL_BlendMode blend, SDL_ScaleMode scale,
                   const SDL_Vertex* vertices, int count);
    bool Empty() const { return draws_.empty(); }
    // Whether the kept draws describe the whole back buffer: they start with a clear.
    bool WholeFrame() const { return !draws_.empty() && draws_.front().clear; }
    const std::vector<RecordedDraw>& Draws() const { return draws_; }
    const SDL_Vertex* Vertices(const RecordedDraw& draw) const { return vertices_.data() + draw.firstVertex; }
    // Rasterises everything kept into the renderer's target, then forgets it.
    void Replay(SDL_Renderer* renderer);
    // Rasterises, then forgets, only the pixels inside `areas` (which must not
    // overlap): each area is clipped to and gets the draws whose `bounds` reach it.
    void ReplayWithin(SDL_Renderer* renderer, const std::vector<SDL_Rect>& areas, const std::vector<SDL_Rect>& bounds);
    void Forget();

private:
    void Rasterise(SDL_Renderer* renderer, const RecordedDraw& draw);
    const int* FanIndices(int vertexCount);

    std::vector<RecordedDraw> draws_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> fanIndices_;
};

}  // namespace platform
