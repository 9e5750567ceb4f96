// Whole glides of the demonstration's list on the real clock, 201 steps of 20 ms, on three
// screens: the process's CPU time over each glide (worker, paints, presentation, timers)
// against its device time, per step, of it the list's paints, and against one back-to-back
// full frame of the same list; the glyph cache's hit rate over it; and the machine's own cost
// of a bare two-thread wake-up cycle.
#include "bench/navuro_device.h"
#include "control/swipelist_private.h"
#include "platform/engine/font.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

namespace {

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double processCpuSeconds() { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }
double threadCpuSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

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
    // The list's paints run on this thread. A round after the timed ones reads its CPU clock
    // around each (a system call each time, kept out of the rounds that give the step).
    bool timePaints = false;
    double paintCpu = 0, paintStart = 0;
    dev::MessageHook hook;
    hook.enter = [&](const dev::MessageEvent& e) {
        if (e.hwnd != list || e.message != WM_PAINT) return;
        ++paints;
        if (timePaints) paintStart = threadCpuSeconds();
    };
    hook.leave = [&](const dev::MessageEvent& e) {
        if (timePaints && e.hwnd == list && e.message == WM_PAINT) paintCpu += threadCpuSeconds() - paintStart;
    };
    const int hookId = dev::addMessageHook(hook);
    std::vector<double> percents, stepsUs, paintsUs;
    double frameUs = 0;
    long glidePaints = 0;
    uint64_t hits = 0, misses = 0;
    for (auto _ : state) {
        for (int round = 0; round <= ROUNDS; ++round) {
            timePaints = round == ROUNDS;
            s->downY.store(100);
            s->pointerY.store(100);
            s->dragging.store(1);
            const uint64_t hits0 = engine::glyphCacheHits(), misses0 = engine::glyphCacheMisses();
            const long paints0 = paints;
            const uint32_t start = dev::now();
            const double cpu0 = processCpuSeconds();
            paintCpu = 0;
            startFlick(list, 0, FLICK_DY, FLICK_DT);
            dev::runUntilIdle();
            const double cpu = processCpuSeconds() - cpu0;
            const double deviceMs = dev::now() - start;
            if (timePaints) {
                paintsUs.push_back(paintCpu / GLIDE_STEPS * 1e6);
                continue;
            }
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
    state.counters["paint_us"] = median(paintsUs);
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

// What a step costs this machine before any of the device's work: a plain thread sleeps one
// step and wakes another that waits on a condition variable, as a glide's worker wakes the
// window thread; the process's CPU per cycle, the least of the rounds. A virtual machine's
// wake-ups from idle are dear, and no paint or scheduling can take them off a step's figure.
void BM_WakeCycleRealTime(benchmark::State& state) {
    constexpr int CYCLES = 101;
    std::vector<double> cyclesUs;
    for (auto _ : state) {
        for (int round = 0; round < ROUNDS; ++round) {
            std::mutex m;
            std::condition_variable woken;
            int sent = 0;
            const double cpu0 = processCpuSeconds();
            std::thread worker([&] {
                for (int i = 0; i < CYCLES; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(FLICK_STEP_MS));
                    {
                        std::lock_guard<std::mutex> lock(m);
                        ++sent;
                    }
                    woken.notify_one();
                }
            });
            for (int seen = 0; seen < CYCLES;) {
                std::unique_lock<std::mutex> lock(m);
                woken.wait(lock, [&] { return sent > seen; });
                seen = sent;
            }
            worker.join();
            cyclesUs.push_back((processCpuSeconds() - cpu0) / CYCLES * 1e6);
        }
        state.SetIterationTime(*std::min_element(cyclesUs.begin(), cyclesUs.end()) * 1e-6);
    }
    state.counters["cycle_us"] = *std::min_element(cyclesUs.begin(), cyclesUs.end());
    state.counters["cycle_us_median"] = median(cyclesUs);
}
BENCHMARK(BM_WakeCycleRealTime)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
