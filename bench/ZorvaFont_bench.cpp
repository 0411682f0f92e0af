// Cost of drawing the texts of a menu screen with the desktop-font text:
// 20 strings per frame, each rendered once and then drawn from the cache.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/ZorvaFont.h"
#include "engine/ZorvaScreen.h"
#include "platform/Headless.h"

namespace {

void BM_TwentyCachedStrings(benchmark::State& state) {
    platform::SetHeadless(true);
    TZorvaScreen screen;
    screen.SetBpp(32);
    if (screen.Initialize() != 0) {
        state.SkipWithError("no headless device");
        return;
    }
    TZorvaFont font(&screen);
    font.SetFont("BinnerD", 12, 0);
    std::vector<std::string> texts;
    for (int i = 1; i <= 10; ++i) {
        texts.push_back(std::to_string(i));
        texts.push_back("Player " + std::to_string(i) + "   " + std::to_string(1100 - 100 * i));
    }
    for (auto _ : state) {
        screen.Clear(0, 0, 0, 0);
        screen.BeginScene();
        int y = 200;
        for (const std::string& t : texts) font.TextOut(220, y += 16, t);
        screen.EndScene();
    }
    state.SetLabel("per frame, software renderer, present included");
}

BENCHMARK(BM_TwentyCachedStrings)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
