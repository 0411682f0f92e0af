#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform {

// The draw calls of the frames since the last clear of the whole back buffer,
// kept until a frame is shown. A clear makes everything before it invisible,
// so it drops what is kept; a frame that is never shown is never rasterised,
// and the frame that is shown comes out exactly as if every frame had been drawn.
class FrameRecorder {
public:
    void RecordClear(SDL_Color color);
    // One triangle fan; a null texture fills with the vertices' colours.
    void RecordFan(SDL_Texture* texture, SDL_BlendMode blend, SDL_ScaleMode scale, const SDL_Vertex* vertices,
                   int count);
    bool Empty() const { return draws_.empty(); }
    // Rasterises everything kept into the renderer's target, then forgets it.
    void Replay(SDL_Renderer* renderer);
    void Forget();

private:
    struct Draw {
        SDL_Texture* texture = nullptr;  // null with clear: a clear
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_ScaleMode scale = SDL_ScaleModeNearest;
        bool clear = false;
        SDL_Color color{};
        uint32_t firstVertex = 0;
        int vertexCount = 0;
    };

    const int* FanIndices(int vertexCount);

    std::vector<Draw> draws_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> fanIndices_;
};

} // namespace platform
