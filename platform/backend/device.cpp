// The device's life and the driving of its threads: start and stop, the clock, pumping and
// idling the calling thread's queue, waiting for quiescence, the screen, live-thread counts.
// It assembles every room, so it sits above them all: each room's start and stop is called
// from here, lowest first at start and last at stop.
#include "platform/backend/rendezvous/rendezvous.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/kernel/files_internal.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/kernel_state.h"
#include "platform/shell/shell_internal.h"
#include "platform/user/scroll_internal.h"
#include "platform/user/wm_internal.h"
#include "platform/user/wm_state.h"

#include <algorithm>

namespace {

using kernel::NO_WAKE;
using kernel::WaitEnd;
using kernel::block;
using kernel::elapsed;
using kernel::tickCount;
using wm::ThreadRec;
using wm::self;

constexpr uint64_t STOP_GRACE_VIRTUAL_MS = 60000;  // device time a thread gets to end at stop
constexpr uint64_t STOP_GRACE_REAL_MS = 5000;

// Dispatches one pending message of the calling thread (never WM_QUIT, which stays queued for
// the program's own loop); false when none is pending.
bool dispatchOne() {
    MSG msg;
    {
        std::unique_lock<std::mutex> lk(kernel::device().lock);
        ThreadRec* t = self(lk);
        wm::processSent(lk, t);
        wm::markLooked(t);
        if (!wm::retrieve(lk, t, nullptr, 0, 0, true, false, &msg)) return false;
    }
    DispatchMessageW(&msg);
    return true;
}

// Runs the calling thread's messages until deadline (device ms) or, when quiescent, until
// nothing else can happen. True when it ended by quiescence.
bool runMessages(uint64_t deadline, bool quiescent) {
    for (;;) {
        while (dispatchOne()) {}
        std::unique_lock<std::mutex> lk(kernel::device().lock);
        ThreadRec* t = self(lk);
        WaitEnd end = block(lk, [t] { return wm::hasMessage(t, nullptr, 0, 0, false); }, deadline, true, quiescent);
        if (end == WaitEnd::Quiet) return true;
        if (end == WaitEnd::Timeout && elapsed() >= deadline) return false;
    }
}

bool allCreatedEnded() {
    for (auto& t : kernel::device().threads)
        if (t->created && !t->ended) return false;
    return true;
}

}  // namespace

namespace dev {

void start(const Config& config) {
    kernel::Device& d = kernel::device();
    wm::Device& w = wm::device();
    {
        std::unique_lock<std::mutex> lk(d.lock);
        if (d.running) return;
        // The window manager's thread records, timers and frames, before the run's first record.
        wm::installKernelHooks();
        d.config = config;
        d.realStart = std::chrono::steady_clock::now();
        kernel::resetScheduler();
        wm::resetFrames();
        auto main = kernel::newDeviceThread(lk);
        kernel::bindCurrentThread(main);
        d.current = main.get();
        wm::createDesktop();
        std::fill(std::begin(w.keys), std::end(w.keys), false);
        std::fill(std::begin(w.syncKeys), std::end(w.syncKeys), false);
        w.cursor = POINT{0, 0};
        d.stopping = d.abortThreads = false;
        d.running = true;
    }
    kernel::startFiles();
    wm::resetScreen();
    wm::resetScrollBars();
    gdi::deviceStarted();
    shell::deviceStarted();
    if (config.virtualClock) kernel::startStallWatch();
}

void stop() {
    kernel::Device& d = kernel::device();
    ThreadRec* me;
    {
        std::unique_lock<std::mutex> lk(d.lock);
        if (!d.running) return;
        d.stopping = true;
        me = self(lk);
    }
    // Peers must stop finding this program's windows before they go.
    rendezvous::shutdown();
    wm::destroyThreadWindows(me);
    {
        // Other threads' windows are theirs to destroy: ask, and end their loops.
        std::unique_lock<std::mutex> lk(d.lock);
        for (HWND h : wm::device().topLevels)
            if (auto w = wm::findWnd(h); w && w->thread.get() != me)
                wm::postLocked(w->thread.get(), h, WM_CLOSE, 0, 0);
        for (auto& t : d.threads)
            if (t.get() != me && !t->ended) {
                wm::queueOf(t.get())->quit = true;
                t->suspended = false;
                t->cv.notify_all();
            }
        kernel::changed();
        uint64_t grace = elapsed() + (d.config.virtualClock ? STOP_GRACE_VIRTUAL_MS : STOP_GRACE_REAL_MS);
        while (!allCreatedEnded() && elapsed() < grace) block(lk, allCreatedEnded, grace);
        if (!allCreatedEnded()) {
            d.abortThreads = true;
            for (auto& t : d.threads) t->cv.notify_all();
        }
    }
    std::vector<std::shared_ptr<kernel::ThreadRec>> threads;
    std::vector<std::thread> running;
    {
        // The system threads are taken out under the lock: a thread that ends meanwhile would
        // otherwise hand its own to the finished list while it is being joined here.
        std::unique_lock<std::mutex> lk(d.lock);
        threads = d.threads;
        d.current = nullptr;
        for (auto& t : threads)
            if (t->thread.joinable()) running.push_back(std::move(t->thread));
        kernel::joinFinished(lk);
    }
    for (auto& th : running) th.join();
    {
        std::unique_lock<std::mutex> lk(d.lock);
        kernel::joinFinished(lk);
    }
    kernel::stopStallWatch();
    {
        std::unique_lock<std::mutex> lk(d.lock);
        for (auto& t : d.threads) t->ended = true;  // callers from outside lose their windows too
    }
    for (auto& t : threads) wm::destroyThreadWindows(wm::queueOf(t.get()));
    shell::deviceStopped();
    gdi::deviceStopped();
    {
        std::unique_lock<std::mutex> lk(d.lock);
        wm::resetWindows();
        kernel::clearThreadHandles();
        kernel::stopFiles();
        kernel::resetScheduler();
        wm::resetFrames();
        d.running = false;
        d.stopping = d.abortThreads = false;
    }
    wm::resetCarets();
    wm::resetClipboard();
    kernel::resetGlobalMemory();
    wm::clearHooks();
}

bool running() {
    std::unique_lock<std::mutex> lk(kernel::device().lock);
    return kernel::device().running;
}

const Config& config() { return kernel::device().config; }

uint32_t now() { return tickCount(); }

bool virtualClock() { return kernel::device().config.virtualClock; }

void pump() {
    while (dispatchOne()) {}
}

bool runUntilIdle(uint32_t maxMs) { return runMessages(elapsed() + maxMs, true); }

void advance(uint32_t ms) { runMessages(elapsed() + ms, false); }

void letOthersRun() {
    std::unique_lock<std::mutex> lk(kernel::device().lock);
    kernel::yieldThread(lk, false);
}

void waitQuiescent() {
    std::unique_lock<std::mutex> lk(kernel::device().lock);
    block(lk, nullptr, NO_WAKE, false, true);
}

uint64_t threadMark() {
    std::unique_lock<std::mutex> lk(kernel::device().lock);
    return static_cast<uint64_t>(kernel::device().nextNumber);
}

bool waitSettled(uint64_t newThreadsEndedSince, uint32_t maxMs) {
    kernel::Device& d = kernel::device();
    std::unique_lock<std::mutex> lk(d.lock);
    ThreadRec* me = self(lk);
    auto newThreadsEnded = [me, newThreadsEndedSince, &d] {
        for (auto& t : d.threads)
            if (t->created && t.get() != me && static_cast<uint64_t>(t->number) >= newThreadsEndedSince)
                return false;
        return true;
    };
    uint64_t deadline = maxMs == UINT32_MAX ? NO_WAKE : elapsed() + maxMs;
    bool ended = true;
    me->settling = true;
    for (;;) {
        bool waitForThreads = ended && (deadline == NO_WAKE || elapsed() < deadline);
        auto settled = [&] { return kernel::othersSettledLocked(me) && (!waitForThreads || newThreadsEnded()); };
        if (settled() || d.abortThreads) break;
        block(lk, settled, waitForThreads ? deadline : NO_WAKE);
        if (waitForThreads && !newThreadsEnded() && deadline != NO_WAKE && elapsed() >= deadline) ended = false;
    }
    me->settling = false;
    return ended;
}

bool waitIdle(uint32_t maxMs, std::string* busy) {
    kernel::Device& d = kernel::device();
    std::unique_lock<std::mutex> lk(d.lock);
    ThreadRec* me = self(lk);
    uint64_t deadline = elapsed() + maxMs;
    auto idle = [me] { return kernel::othersIdleLocked(me, nullptr); };
    me->settling = true;
    while (!idle() && !d.abortThreads && elapsed() < deadline) block(lk, idle, deadline);
    me->settling = false;
    return kernel::othersIdleLocked(me, busy);
}

Frame screen() {
    engine::Surface& s = wm::screen();
    return Frame{s.pixels.data(), s.width, s.height, tickCount()};
}

int liveThreads() {
    std::unique_lock<std::mutex> lk(kernel::device().lock);
    int n = 0;
    for (auto& t : kernel::device().threads)
        if (t->created && !t->ended) ++n;
    return n;
}

}  // namespace dev
