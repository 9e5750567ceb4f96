// The cost of the two message paths a glide lives on: SendMessageW to a list on the caller's
// own thread (a direct call through the window manager), and PostMessageW from a second thread
// to its retrieval in GetMessageW on the window's thread (a queue and a wake-up).
#include "control/swipelist.h"
#include "platform/device.h"

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

constexpr UINT PING = WM_USER + 1;

HWND makeList(HWND* parent) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    registerSwipeListClass(instance);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = u"MessageBenchParent";
    RegisterClassW(&wc);
    *parent = CreateWindowExW(0, u"MessageBenchParent", u"bench", WS_VISIBLE, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                              instance, nullptr);
    return CreateWindowExW(0, SWIPELIST_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200,
                           *parent, nullptr, instance, nullptr);
}

void BM_SendMessageOwnThread(benchmark::State& state) {
    dev::Config config;
    config.virtualClock = true;
    dev::start(config);
    HWND parent = nullptr;
    HWND list = makeList(&parent);
    for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(list, SLM_GETTOPINDEX, 0, 0));
    dev::stop();
}
BENCHMARK(BM_SendMessageOwnThread);

// The second thread posts one message and waits for the window's thread to have taken it,
// so each iteration is one post, one wake-up and one retrieval.
struct PingPong {
    HWND target;
    std::atomic<long> posted{0};
    std::atomic<long> taken{0};
    std::atomic<bool> stop{false};
};

DWORD WINAPI poster(LPVOID param) {
    auto* p = static_cast<PingPong*>(param);
    while (!p->stop.load(std::memory_order_acquire)) {
        const long n = p->posted.load(std::memory_order_relaxed);
        if (p->taken.load(std::memory_order_acquire) < n) continue;
        p->posted.store(n + 1, std::memory_order_release);
        PostMessageW(p->target, PING, 0, 0);
    }
    return 0;
}

void BM_PostMessageToGetMessage(benchmark::State& state) {
    dev::Config config;  // real time: the two threads run side by side
    dev::start(config);
    HWND parent = nullptr;
    makeList(&parent);
    PingPong p;
    p.target = parent;
    HANDLE thread = CreateThread(nullptr, 0, poster, &p, 0, nullptr);
    MSG msg{};
    for (auto _ : state) {
        while (GetMessageW(&msg, nullptr, 0, 0) && msg.message != PING) DispatchMessageW(&msg);
        p.taken.fetch_add(1, std::memory_order_release);
    }
    p.stop.store(true, std::memory_order_release);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    dev::stop();
}
BENCHMARK(BM_PostMessageToGetMessage)->UseRealTime();

}  // namespace
