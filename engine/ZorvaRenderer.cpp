/*
 * Builds one quad of four screen vertices and draws it through the screen's device as a
 * two-triangle fan. Positions and colours go straight into the vertices, while texture coordinates
 * are kept as a base set and remapped into the vertices by the flip and mirror settings whenever
 * either changes. Transform works on the positions already stored, so it must follow SetPositions,
 * and repeated calls add up.
 */
#include "engine/ZorvaRenderer.h"

TZorvaRenderer::TZorvaRenderer() {
    for (TScreenVertex& v : Vertices) v = TScreenVertex{0, 0, 0, 1, 0, 0, 0};
}

void TZorvaRenderer::Reset() {
    // Without a screen device, nothing is reset.
    if (Screen == nullptr || Screen->Device() == nullptr) return;
    SetFlipVertical(false);
    SetMirror(false);
    SetPositions(0, 0, 100, 0, 100, 100, 0, 100);
    SetTexCoords(0, 0, 1, 0, 1, 1, 0, 1);
    SetColors(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
}

void TZorvaRenderer::SetPositions(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
    Vertices[0].X = x0;
    Vertices[0].Y = y0;
    // The right corners (1, 2) and bottom corners (2, 3) reach half a unit further: a right edge
    // at x1 = 100 gives 100.5.
    Vertices[1].X = x1 + 0.5f;
    Vertices[1].Y = y1;
    Vertices[2].X = x2 + 0.5f;
    Vertices[2].Y = y2 + 0.5f;
    Vertices[3].X = x3;
    Vertices[3].Y = y3 + 0.5f;
}

void TZorvaRenderer::SetColors(TARGB c0, TARGB c1, TARGB c2, TARGB c3) {
    Vertices[0].Color = c0;
    Vertices[1].Color = c1;
    Vertices[2].Color = c2;
    Vertices[3].Color = c3;
}

void TZorvaRenderer::SetTexCoords(float u0, float v0, float u1, float v1, float u2, float v2, float u3, float v3) {
    BaseTexCoords = {u0, v0, u1, v1, u2, v2, u3, v3};
    ApplyTexCoords();
}

void TZorvaRenderer::SetFlipVertical(bool value) {
    FlipVertical = value;
    ApplyTexCoords();
}

void TZorvaRenderer::ApplyTexCoords() {
    // Which base coordinate each corner takes: mirror swaps left and right,
    // flip swaps top and bottom, both turn the picture by 180 degrees.
    static constexpr int kSource[2][2][4] = {{{0, 1, 2, 3}, {1, 0, 3, 2}}, {{3, 2, 1, 0}, {2, 3, 0, 1}}};
    // Indexed [flip][mirror]: with mirror alone, corners take base corners 1, 0, 3, 2.
    const int* source = kSource[FlipVertical ? 1 : 0][Mirror ? 1 : 0];
    for (int corner = 0; corner < 4; ++corner) {
        // Base coordinates are stored as u, v pairs, corner k at 2k.
        Vertices[corner].U = BaseTexCoords[source[corner] * 2];
        Vertices[corner].V = BaseTexCoords[source[corner] * 2 + 1];
    }
}

void TZorvaRenderer::SetTexture(platform::DeviceTexture* texture) {
    if (Screen == nullptr) return;
    if (platform::GraphicsDevice* d = Screen->Device()) d->SetTexture(texture);
}

void TZorvaRenderer::Rotate(float centerX, float centerY, float angle) { Transform(centerX, centerY, angle, 1, 1); }

void TZorvaRenderer::Transform(float centerX, float centerY, float angle, float scaleX, float scaleY) {
    // Degrees to radians; each axis is scaled before rotating, and with angle 90 and scale 1 an
    // offset of (10, 0) from the centre moves to (0, 10).
    const auto theta = static_cast<float>(angle * 0.017453292519943295);
    const auto a = static_cast<float>(std::cos(static_cast<double>(theta)) * scaleX);
    const auto b = static_cast<float>(std::sin(static_cast<double>(theta)) * scaleX);
    const auto c = static_cast<float>(-std::sin(static_cast<double>(theta)) * scaleY);
    const auto d = static_cast<float>(std::cos(static_cast<double>(theta)) * scaleY);
    for (TScreenVertex& v : Vertices) {
        const double x = v.X - centerX, y = v.Y - centerY;
        v.X = static_cast<float>(a * x + c * y + centerX);
        v.Y = static_cast<float>(b * x + d * y + centerY);
    }
}

void TZorvaRenderer::Draw() {
    if (Screen == nullptr || Screen->IsDrawingOff()) return;
    Screen->SubmitVertices(Vertices.data(), 4);
    // The fan from vertex 0 makes triangles 0-1-2 and 0-2-3, so corners must run around the quad
    // in order.
    if (platform::GraphicsDevice* d = Screen->Device()) d->DrawTriangleFan(0, 2);
}
