// The message loop with the frame timer at 120 ticks a second and nothing
// drawn: the CPU share it costs shows that the loop sleeps between firings.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/ZorvaTimer.h"
#include "platform/Application.h"

namespace {

void BM_IdleLoopAt120(benchmark::State& state) {
    platform::Application app(true);
    TZorvaTimer timer(app, platform::SystemClock());
    int64_t ticks = 0;
    timer.SetOnTimer([&](TZorvaTimer&) { ++ticks; });
    timer.SetEnabled(true);
    for (auto _ : state) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) app.RunOnce();
    }
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}

// Real time 2 s per iteration; the CPU column is the time the loop kept a core busy.
BENCHMARK(BM_IdleLoopAt120)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
