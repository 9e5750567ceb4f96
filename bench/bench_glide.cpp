// Whole glides of the demonstration's list on the real clock, 201 steps of 20 ms, on three
// screens: the process's CPU time over each glide (worker, paints, presentation, timers)
// against its device time, per step, and against one back-to-back full frame of the same list;
// and the glyph cache's hit rate over it.
#include "bench/navuro_device.h"
#include "control/swipelist_private.h"
#include "platform/engine/font.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A release at 3 px/ms: under the glide's deceleration it would take 6 s to stop, so the
// worker runs into its step limit and takes all 201 steps. The circular list keeps items in
// view for the whole distance.
constexpr LONG FLICK_DY = -300;  // pixels
constexpr LONG FLICK_DT = 100;   // ms
constexpr double GLIDE_STEPS = FLICK_STEP_LIMIT + 1;
constexpr int ROUNDS = 3;
constexpr int FRAMES = 50;  // back-to-back full frames timed for the comparison

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The CPU of one back-to-back full frame of the list, in seconds.
double fullFrameCpu(const bench::NavuroDevice& device) {
    setScrollPaint(false);
    device.frame();
    const double cpu0 = processCpuSeconds();
    for (int i = 0; i < FRAMES; ++i) device.frame();
    const double cpu = (processCpuSeconds() - cpu0) / FRAMES;
    setScrollPaint(true);
    return cpu;
}

// Argument: screen (index into SCREENS).
void BM_GlideRealTime(benchmark::State& state) {
    bench::NavuroDevice device(bench::SCREENS[state.range(0)], false);
    if (!device.ok()) {
        state.SkipWithError("the program did not start");
        return;
    }
    HWND list = device.list();
    SwipeListState* s = listState(list);
    SendMessageW(list, SLM_SETOPTIONS, SLO_LOOP, SLO_LOOP);
    long paints = 0;
    dev::MessageHook hook;
    hook.enter = [&](const dev::MessageEvent& e) {
        if (e.hwnd == list && e.message == WM_PAINT) ++paints;
    };
    const int hookId = dev::addMessageHook(hook);
    std::vector<double> percents, stepsUs;
    double frameUs = 0;
    long glidePaints = 0;
    uint64_t hits = 0, misses = 0;
    for (auto _ : state) {
        for (int round = 0; round < ROUNDS; ++round) {
            s->downY.store(100);
            s->pointerY.store(100);
            s->dragging.store(1);
            const uint64_t hits0 = engine::glyphCacheHits(), misses0 = engine::glyphCacheMisses();
            const long paints0 = paints;
            const uint32_t start = dev::now();
            const double cpu0 = processCpuSeconds();
            startFlick(list, 0, FLICK_DY, FLICK_DT);
            dev::runUntilIdle();
            const double cpu = processCpuSeconds() - cpu0;
            const double deviceMs = dev::now() - start;
            percents.push_back(100.0 * cpu * 1e3 / deviceMs);
            stepsUs.push_back(cpu / GLIDE_STEPS * 1e6);
            glidePaints += paints - paints0;
            hits += engine::glyphCacheHits() - hits0;
            misses += engine::glyphCacheMisses() - misses0;
        }
        frameUs = fullFrameCpu(device) * 1e6;
        state.SetIterationTime(median(stepsUs) * 1e-6);
    }
    dev::removeMessageHook(hookId);
    state.counters["cpu_percent"] = median(percents);
    state.counters["cpu_percent_min"] = *std::min_element(percents.begin(), percents.end());
    state.counters["step_us"] = median(stepsUs);
    state.counters["step_us_min"] = *std::min_element(stepsUs.begin(), stepsUs.end());
    state.counters["frame_us"] = frameUs;
    state.counters["step/frame"] = median(stepsUs) / frameUs;
    state.counters["paints"] = static_cast<double>(glidePaints) / ROUNDS;
    state.counters["glyph_hit_rate"] = hits + misses ? static_cast<double>(hits) / (hits + misses) : 0;
}
BENCHMARK(BM_GlideRealTime)
    ->ArgName("screen")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
