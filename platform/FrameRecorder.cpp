#include "platform/FrameRecorder.h"

namespace platform {

void FrameRecorder::RecordClear(SDL_Color color) {
    Forget();
    Draw draw;
    draw.clear = true;
    draw.color = color;
    draws_.push_back(draw);
}

void FrameRecorder::RecordFan(SDL_Texture* texture, SDL_BlendMode blend, SDL_ScaleMode scale,
                              const SDL_Vertex* vertices, int count) {
    Draw draw;
    draw.texture = texture;
    draw.blend = blend;
    draw.scale = scale;
    draw.firstVertex = static_cast<uint32_t>(vertices_.size());
    draw.vertexCount = count;
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    draws_.push_back(draw);
}

const int* FrameRecorder::FanIndices(int vertexCount) {
    // Triangles (0, i, i + 1): the same list serves every fan up to its length.
    const int triangles = vertexCount - 2;
    for (int i = static_cast<int>(fanIndices_.size()) / 3 + 1; i <= triangles; ++i) {
        fanIndices_.insert(fanIndices_.end(), {0, i, i + 1});
    }
    return fanIndices_.data();
}

void FrameRecorder::Replay(SDL_Renderer* renderer) {
    for (const Draw& draw : draws_) {
        if (draw.clear) {
            SDL_SetRenderDrawColor(renderer, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
            SDL_RenderClear(renderer);
            continue;
        }
        if (draw.texture != nullptr) {
            SDL_SetTextureBlendMode(draw.texture, draw.blend);
            SDL_SetTextureScaleMode(draw.texture, draw.scale);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, draw.blend);
        }
        SDL_RenderGeometry(renderer, draw.texture, vertices_.data() + draw.firstVertex, draw.vertexCount,
                           FanIndices(draw.vertexCount), (draw.vertexCount - 2) * 3);
    }
    Forget();
}

void FrameRecorder::Forget() {
    draws_.clear();
    vertices_.clear();
}

} // namespace platform
