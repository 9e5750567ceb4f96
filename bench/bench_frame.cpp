// One full frame of the demonstration's list (its colours, font and two-line items; shadow off
// and on; at rest and while dragged) on three screens, held in the same run against the
// machine's limit (one fill and one copy of the list's client area) and against a peer (the
// same rows drawn by cairo and pango and copied once); and a glide's step, which scrolls the
// last frame. Ratios of times taken side by side drift far less on a shared machine than the
// times do.
#include "bench/navuro_device.h"
#include "bench/peer_cairo.h"
#include "control/swipelist_private.h"
#include "platform/engine/font.h"
#include "platform/gdi/gdi_objects.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr LONG DRAG_PIXELS = -1000;  // a glide's worth of rows walked on every frame

// The least work of a double-buffered frame: the back buffer filled once and copied once to
// the screen.
class Limit {
public:
    Limit(int w, int h, int screenW, int screenH, int x, int y)
        : w_(w), h_(h), screenW_(screenW), x_(x), y_(y), back_(static_cast<size_t>(w) * h),
          screen_(static_cast<size_t>(screenW) * screenH) {}
    void frame(uint32_t pixel) {
        std::fill(back_.begin(), back_.end(), pixel);
        for (int row = 0; row < h_; ++row)
            std::memcpy(screen_.data() + static_cast<size_t>(y_ + row) * screenW_ + x_,
                        back_.data() + static_cast<size_t>(row) * w_, static_cast<size_t>(w_) * 4);
        benchmark::DoNotOptimize(screen_.data());
        benchmark::ClobberMemory();
    }

private:
    int w_, h_, screenW_, x_, y_;
    std::vector<uint32_t> back_, screen_;
};

std::string utf8(const WCHAR* s) {
    std::string out;
    for (; *s; ++s) out += static_cast<char>(*s);  // the items' texts are ASCII
    return out;
}

bench::PeerRows peerRowsOf(HWND list, bool shadow) {
    SwipeListState* state = listState(list);
    bench::PeerRows rows;
    RECT client{};
    GetClientRect(list, &client);
    POINT origin{0, 0};
    ClientToScreen(list, &origin);
    rows.width = client.right;
    rows.height = client.bottom;
    rows.screenWidth = dev::config().screenWidth;
    rows.screenHeight = dev::config().screenHeight;
    rows.originX = origin.x;
    rows.originY = origin.y;
    gdi::ObjPtr font = gdi::findObject(state->font);
    rows.family = font && font->font ? engine::fontFamily(*font->font) : "sans-serif";
    rows.emPixels = font && font->font ? engine::fontMetrics(*font->font).emPixels : 16;
    rows.rowHeight = static_cast<int>(SendMessageW(list, SLM_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    rows.shadow = shadow;
    rows.itemBk = engine::pixelFromColorref(state->colors[SLC_ITEMBK]);
    rows.text = engine::pixelFromColorref(state->colors[SLC_TEXT]);
    rows.shadowColor = engine::pixelFromColorref(state->colors[SLC_SHADOW]);
    rows.line = engine::pixelFromColorref(state->colors[SLC_LINE]);
    rows.emptyBk = engine::pixelFromColorref(state->colors[SLC_EMPTYBK]);
    const LONG count = static_cast<LONG>(SendMessageW(list, SLM_GETCOUNT, 0, 0));
    for (LONG i = 0; i < count; ++i) {
        ListItem item{0, 0, nullptr};
        if (SendMessageW(list, SLM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)) != 0)
            continue;
        rows.texts.push_back(item.text ? utf8(item.text) : std::string());
        SendMessageW(list, SLM_FREEITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
    return rows;
}

template <typename F>
double seconds(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each round times a block of frames, then a block of the limit and one of the peer, each
// the same number of times back to back (warm), so that every ratio compares like with like;
// the rounds interleave the three, and the ratios are the median of the rounds with their range.
constexpr int ROUNDS = 9;
constexpr double BLOCK_SECONDS = 0.02;  // the length of one block of frames, about

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(benchmark::State& state, const char* name, const std::vector<double>& values) {
    state.counters[name] = median(values);
    state.counters[std::string(name) + "_min"] = *std::min_element(values.begin(), values.end());
    state.counters[std::string(name) + "_max"] = *std::max_element(values.begin(), values.end());
}

// How many frames make a block of about BLOCK_SECONDS, from one timed frame.
template <typename F>
int blockLength(F&& frame) {
    const double once = seconds(frame);
    return std::clamp(static_cast<int>(BLOCK_SECONDS / std::max(once, 1e-7)), 3, 2000);
}

template <typename F>
double perFrame(int n, F&& f) {
    return seconds([&] {
               for (int i = 0; i < n; ++i) f();
           }) /
           n;
}

// Arguments: screen (index into SCREENS), shadow (0 or 1), dragging (0 or 1).
void BM_Frame(benchmark::State& state) {
    const bench::ScreenSize screen = bench::SCREENS[state.range(0)];
    const bool shadow = state.range(1) != 0;
    const bool dragging = state.range(2) != 0;
    bench::NavuroDevice device(screen);
    if (!device.ok()) {
        state.SkipWithError("the program did not start");
        return;
    }
    HWND list = device.list();
    SwipeListState* s = listState(list);
    if (shadow) SendMessageW(list, SLM_SETOPTIONS, SLO_SHADOW, SLO_SHADOW);
    LONG first = s->topIndex.load(), firstY = 0;
    if (dragging) {
        s->downY.store(100);
        s->pointerY.store(100 + DRAG_PIXELS);
        s->dragging.store(1);
        first = walkRows(list, first, DRAG_PIXELS, &firstY);
    }
    // The full repaint: the same offset again would scroll by nothing.
    setScrollPaint(false);
    const bench::PeerRows rows = peerRowsOf(list, shadow);
    bench::PeerRenderer peer(rows);
    Limit limit(rows.width, rows.height, rows.screenWidth, rows.screenHeight, rows.originX, rows.originY);
    const uint32_t emptyBk = rows.emptyBk;
    device.frame();  // glyphs into the cache
    peer.frame(first, firstY);
    limit.frame(emptyBk);
    const int n = blockLength([&] { device.frame(); });
    std::vector<double> frames, limits, peers, byLimit, byPeer;
    for (auto _ : state) {
        for (int round = 0; round < ROUNDS; ++round) {
            const double f = perFrame(n, [&] { device.frame(); });
            const double l = perFrame(n, [&] { limit.frame(emptyBk); });
            const double p = perFrame(n, [&] { peer.frame(first, firstY); });
            frames.push_back(f * 1e6);
            limits.push_back(l * 1e6);
            peers.push_back(p * 1e6);
            byLimit.push_back(f / l);
            byPeer.push_back(f / p);
        }
        state.SetIterationTime(median(frames) * 1e-6);
    }
    setScrollPaint(true);
    s->dragging.store(0);
    report(state, "frame_us", frames);
    report(state, "limit_us", limits);
    report(state, "peer_us", peers);
    report(state, "frame/limit", byLimit);
    report(state, "frame/peer", byPeer);
    state.SetLabel(std::to_string(screen.width) + "x" + std::to_string(screen.height) + "@" +
                   std::to_string(screen.dpi) + (shadow ? " shadow" : "") +
                   (dragging ? " dragging" : " at rest") + ", list " + std::to_string(rows.width) +
                   "x" + std::to_string(rows.height) + ", " + rows.family);
}
BENCHMARK(BM_Frame)
    ->ArgNames({"screen", "shadow", "drag"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Frames of the plain list at rest and nothing else, for a profiler to look at alone:
//   perf record build-perf/bench/swipelist_bench --benchmark_filter=BM_FrameAlone/screen:1
void BM_FrameAlone(benchmark::State& state) {
    bench::NavuroDevice device(bench::SCREENS[state.range(0)]);
    if (!device.ok()) {
        state.SkipWithError("the program did not start");
        return;
    }
    setScrollPaint(false);
    for (auto _ : state) device.frame();
    setScrollPaint(true);
}
BENCHMARK(BM_FrameAlone)->ArgName("screen")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// A glide's step as the list paints it: the rows moved by one step of a fast glide (3 px/ms,
// 60 px a step) from the last frame, the back buffer scrolled and the uncovered rows drawn;
// against the same limit, in the same rounds. A circular list keeps rows in view.
constexpr LONG GLIDE_STEP_PIXELS = -60;

void BM_ScrollFrame(benchmark::State& state) {
    const bench::ScreenSize screen = bench::SCREENS[state.range(0)];
    bench::NavuroDevice device(screen);
    if (!device.ok()) {
        state.SkipWithError("the program did not start");
        return;
    }
    HWND list = device.list();
    SwipeListState* s = listState(list);
    SendMessageW(list, SLM_SETOPTIONS, SLO_LOOP, SLO_LOOP);
    s->downY.store(100);
    s->pointerY.store(100);
    s->dragging.store(1);
    const bench::PeerRows rows = peerRowsOf(list, false);
    Limit limit(rows.width, rows.height, rows.screenWidth, rows.screenHeight, rows.originX, rows.originY);
    auto step = [&] {
        s->pointerY.fetch_add(GLIDE_STEP_PIXELS);
        device.frame();
    };
    step();
    const unsigned long scrolled0 = s->lastPaint.scrolled;
    const int n = blockLength(step);
    std::vector<double> frames, byLimit;
    long steps = 0;
    for (auto _ : state) {
        for (int round = 0; round < ROUNDS; ++round) {
            const double f = perFrame(n, step);
            const double l = perFrame(n, [&] { limit.frame(rows.emptyBk); });
            steps += n;
            frames.push_back(f * 1e6);
            byLimit.push_back(f / l);
        }
        state.SetIterationTime(median(frames) * 1e-6);
    }
    s->dragging.store(0);
    report(state, "frame_us", frames);
    report(state, "frame/limit", byLimit);
    state.counters["scrolled"] = static_cast<double>(s->lastPaint.scrolled - scrolled0) /
                                 static_cast<double>(std::max(steps, 1L));
    state.SetLabel(std::to_string(screen.width) + "x" + std::to_string(screen.height) + "@" +
                   std::to_string(screen.dpi) + ", 60 px a step");
}
BENCHMARK(BM_ScrollFrame)
    ->ArgName("screen")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
