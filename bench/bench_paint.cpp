// The cost of one paint of a swipe list at rest and while dragged, with 100 and with 1,000,000
// items: a paint visits only the rows in view, so the two must cost the same. Every paint draws
// every row (the same offset again would otherwise scroll by nothing).
#include "control/swipelist_private.h"
#include "platform/device.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A device with one list of `items` two-line items of the demo's kind, 240 x 268 pixels.
class PaintBench {
public:
    explicit PaintBench(long items) {
        dev::Config config;
        config.virtualClock = true;
        dev::start(config);
        HINSTANCE instance = GetModuleHandleW(nullptr);
        registerSwipeListClass(instance);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = instance;
        wc.lpszClassName = u"PaintBenchParent";
        RegisterClassW(&wc);
        parent_ = CreateWindowExW(0, u"PaintBenchParent", u"bench", WS_VISIBLE, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  instance, nullptr);
        list_ = CreateWindowExW(0, SWIPELIST_CLASSNAME, u"", WS_CHILD | WS_VISIBLE | SLS_WORDBREAK,
                                0, 0, 240, 268, parent_, nullptr, instance, nullptr);
        SendMessageW(list_, SLM_SETITEMHEIGHT, static_cast<WPARAM>(-1), 36);
        // One allocation for the whole array: growing by 20 records at a time would copy the
        // array fifty thousand times on the way to a million.
        listState(list_)->store.growBy = static_cast<LONG>(items);
        WCHAR text[64];
        ListItem item{0, 0, text};
        for (long i = 0; i < items; ++i) {
            // Texts of one length, so that only the number of items differs.
            wsprintfW(text, u"Item %07d\nsecond line of %07d", static_cast<int>(i), static_cast<int>(i));
            SendMessageW(list_, SLM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
        }
        SendMessageW(list_, SLM_SETTOPINDEX, static_cast<WPARAM>(items / 2), 0);
        setScrollPaint(false);
    }
    ~PaintBench() {
        setScrollPaint(true);
        dev::stop();
    }

    HWND list() const { return list_; }
    LRESULT paint() {
        InvalidateRect(list_, nullptr, FALSE);
        return SendMessageW(list_, WM_PAINT, 0, 0);
    }

private:
    HWND parent_ = nullptr;
    HWND list_ = nullptr;
};

void BM_PaintAtRest(benchmark::State& state) {
    PaintBench bench(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(bench.paint());
    state.SetLabel(std::to_string(state.range(0)) + " items");
}
BENCHMARK(BM_PaintAtRest)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_PaintDragged(benchmark::State& state) {
    PaintBench bench(state.range(0));
    SwipeListState* list = listState(bench.list());
    list->downY = 100;
    list->pointerY = 100 - 1000;  // a glide's worth of rows walked every frame
    list->dragging = 1;
    for (auto _ : state) benchmark::DoNotOptimize(bench.paint());
    list->dragging = 0;
    state.SetLabel(std::to_string(state.range(0)) + " items");
}
BENCHMARK(BM_PaintDragged)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
