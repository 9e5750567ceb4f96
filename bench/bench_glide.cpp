// One whole glide of the demonstration's list in real time, 201 steps of 20 ms: the CPU the
// process spends on it (worker, paints and presentation) against its 4 seconds of device
// time, and the glyph cache's hit rate over it.
#include "bench/navuro_device.h"
#include "control/swipelist_private.h"
#include "platform/engine/font.h"

#include <benchmark/benchmark.h>

#include <ctime>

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

void BM_GlideRealTime(benchmark::State& state) {
    bench::NavuroDevice device(bench::SCREENS[0], false);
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
    double cpu = 0, device_ms = 0;
    uint64_t hits = 0, misses = 0;
    for (auto _ : state) {
        s->downY.store(100);
        s->pointerY.store(100);
        s->dragging.store(1);
        const uint64_t hits0 = engine::glyphCacheHits(), misses0 = engine::glyphCacheMisses();
        const uint32_t start = dev::now();
        const double cpu0 = processCpuSeconds();
        startFlick(list, 0, FLICK_DY, FLICK_DT);
        dev::runUntilIdle();
        cpu += processCpuSeconds() - cpu0;
        device_ms += dev::now() - start;
        hits += engine::glyphCacheHits() - hits0;
        misses += engine::glyphCacheMisses() - misses0;
    }
    dev::removeMessageHook(hookId);
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpu / n * 1e3;
    state.counters["device_ms"] = device_ms / n;
    state.counters["cpu_percent"] = 100.0 * cpu * 1e3 / device_ms;
    state.counters["paints"] = static_cast<double>(paints) / n;
    state.counters["glyph_hit_rate"] = hits + misses ? static_cast<double>(hits) / (hits + misses) : 0;
}
BENCHMARK(BM_GlideRealTime)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
