// Cost of one tick of the sprite engine: Move, Draw and CollisionPass over
// many sprites drawn on a null device.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/ZorvaSprite.h"

namespace {

// A picture whose draw call does nothing and whose pixels are all opaque.
class NullPicture final : public TSpritePicture {
public:
    NullPicture() : pixels_(32 * 32, 0xFFFFFFFFu) {}
    int GetTileWidth() const override { return 32; }
    int GetTileHeight() const override { return 32; }
    int GetPictureWidth() const override { return 32; }
    int GetPictureHeight() const override { return 32; }
    bool HasRenderer() const override { return true; }
    TPixelFormat GetPixelFormat() const override { return TPixelFormat::A8R8G8B8; }
    bool LockPixels(TLockedPixels& p) override {
        p = {TPixelFormat::A8R8G8B8, 32, 32, 32 * 4, reinterpret_cast<const uint8_t*>(pixels_.data())};
        return true;
    }
    void UnlockPixels() override {}
    void DrawEx(int, int, float, float, float, float, float, TARGB, TARGB, TARGB, TARGB, bool, bool, int,
                int) override {
        benchmark::ClobberMemory();
    }

private:
    std::vector<uint32_t> pixels_;
};

// Drifts a little every tick, like fish and bubbles do.
class Drifter : public TSprite {
public:
    Drifter(TZorvaSprite* e, float dx) : TSprite(e), dx_(dx) {}
    void DoMove(float) override {
        SetX(X + dx_);
        if (X < 0 || X > 770) dx_ = -dx_;
    }

private:
    float dx_;
};

void BM_SpriteTick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool pixelCheck = state.range(1) != 0;
    NullPicture picture;
    TZorvaSprite engine;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 770), y(0, 570), dx(-1, 1);
    for (int i = 0; i < count; ++i) {
        auto* s = MakeSprite<Drifter>(&engine, dx(rng));
        s->SetImage(&picture);
        s->SetX(x(rng));
        s->SetY(y(rng));
        s->SetZ(i % 7);
        s->CanCollide = i % 5 == 0;  // a fifth of them collide, as tiles, treasure and the diver do
        s->PixelCheck = pixelCheck;
    }
    for (auto _ : state) {
        engine.DeadFree();
        engine.Move(0);
        engine.Draw();
        engine.CollisionPass();
    }
    state.SetLabel("per tick");
}

BENCHMARK(BM_SpriteTick)->Args({500, 0})->Args({500, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
