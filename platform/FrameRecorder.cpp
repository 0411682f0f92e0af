/*
 * Keeps draw calls as data and rasterises them later through SDL's geometry call. RecordClear
 * starts the list afresh, and RecordFan appends a fan's vertices to one shared pool while the draw
 * keeps only its offset and count. Replay or ReplayWithin then issues every kept draw against a
 * renderer and empties both lists. The fan index list survives replays and only grows, so one
 * index array serves every fan of any length.
 */
#include "platform/FrameRecorder.h"

namespace platform {

void FrameRecorder::RecordClear(SDL_Color color) {
    // A full clear hides everything drawn before it, so those draws are dropped and the clear
    // becomes the first draw, which is what WholeFrame tests.
    Forget();
    RecordedDraw draw;
    draw.clear = true;
    draw.color = color;
    draws_.push_back(draw);
}

void FrameRecorder::RecordFan(SDL_Texture* texture, uint64_t textureVersion, SDL_BlendMode blend, SDL_ScaleMode scale,
                              const SDL_Vertex* vertices, int count) {
    RecordedDraw draw;
    draw.texture = texture;
    draw.textureVersion = textureVersion;
    draw.blend = blend;
    draw.scale = scale;
    // An offset rather than a pointer, because vertices_ may reallocate as later fans are added;
    // Vertices() resolves it at replay time.
    draw.firstVertex = static_cast<uint32_t>(vertices_.size());
    draw.vertexCount = count;
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    draws_.push_back(draw);
}

const int* FrameRecorder::FanIndices(int vertexCount) {
    // Triangles (0, i, i + 1): the same list serves every fan up to its length.
    const int triangles = vertexCount - 2;
    // Resumes after the triangles already listed, three indices each: a list of 6 ints holds
    // triangles 1 and 2, so i starts at 3. For a 5-vertex fan, triangles = 3 and the list reads
    // 0,1,2, 0,2,3, 0,3,4. Fewer than 3 vertices adds nothing.
    for (int i = static_cast<int>(fanIndices_.size()) / 3 + 1; i <= triangles; ++i) {
        fanIndices_.insert(fanIndices_.end(), {0, i, i + 1});
    }
    return fanIndices_.data();
}

void FrameRecorder::Rasterise(SDL_Renderer* renderer, const RecordedDraw& draw) {
    if (draw.texture != nullptr) {
        SDL_SetTextureBlendMode(draw.texture, draw.blend);
        SDL_SetTextureScaleMode(draw.texture, draw.scale);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, draw.blend);
    }
    // The index count (vertexCount - 2) * 3 takes only the leading triangles of the shared list,
    // which FanIndices has just grown to at least that length.
    SDL_RenderGeometry(renderer, draw.texture, Vertices(draw), draw.vertexCount, FanIndices(draw.vertexCount),
                       (draw.vertexCount - 2) * 3);
}

void FrameRecorder::Replay(SDL_Renderer* renderer) {
    for (const RecordedDraw& draw : draws_) {
        if (draw.clear) {
            SDL_SetRenderDrawColor(renderer, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
            SDL_RenderClear(renderer);
        } else {
            Rasterise(renderer, draw);
        }
    }
    Forget();
}

void FrameRecorder::ReplayWithin(SDL_Renderer* renderer, const std::vector<SDL_Rect>& areas,
                                 const std::vector<SDL_Rect>& bounds) {
    for (const SDL_Rect& area : areas) {
        SDL_RenderSetClipRect(renderer, &area);
        for (size_t i = 0; i < draws_.size(); ++i) {
            const RecordedDraw& draw = draws_[i];
            // Clears run in every area; a fan runs only if its bounds rectangle meets the area,
            // and a fan with no bounds entry is skipped everywhere.
            if (!draw.clear && (i >= bounds.size() || !SDL_HasIntersection(&area, &bounds[i]))) continue;
            if (draw.clear) {
                // A clear ignores the clip rectangle: an unblended fill of the area writes the same pixels.
                SDL_SetRenderDrawColor(renderer, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_RenderFillRect(renderer, &area);
            } else {
                Rasterise(renderer, draw);
            }
        }
    }
    // The clip is reset so that drawing after the replay is not confined to the last area.
    SDL_RenderSetClipRect(renderer, nullptr);
    Forget();
}

void FrameRecorder::Forget() {
    draws_.clear();
    vertices_.clear();
}

}  // namespace platform
