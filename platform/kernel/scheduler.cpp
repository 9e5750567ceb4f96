// The device clock and the scheduler of device threads. In real time threads run freely and
// waits are condition variables. In virtual time one device thread holds the baton; it passes
// only when the holder blocks, to the lowest-numbered thread whose wait is satisfied, else to
// the earliest wake-up with the clock jumped to it, so a run repeats exactly.
#include "platform/kernel/kernel_state.h"

#include "platform/kernel/kernel_objects.h"

#include <algorithm>
#include <unistd.h>

namespace kernel {

namespace {

struct ThreadSlot {
    std::shared_ptr<ThreadRec> rec;
    uint64_t generation = 0;
};
thread_local ThreadSlot tlsThread;

// Written as the program loads and at the device's start under the lock, before the threads
// that read it unlocked exist.
ThreadHooks hooks;

uint64_t earliestTimer(const ThreadRec& t) { return hooks.timerDue ? hooks.timerDue(t) : NO_WAKE; }

std::shared_ptr<ThreadRec> makeThread() {
    return hooks.makeThread ? hooks.makeThread() : std::make_shared<ThreadRec>();
}

// The wake-up that is an event (a Sleep's end, a timeout, a timer), not a quiescence limit.
uint64_t eventWake(const ThreadRec& t) {
    uint64_t w = t.quiescent ? NO_WAKE : t.wakeAt;
    if (t.wantsTimers) w = std::min(w, earliestTimer(t));
    return w;
}

bool waitSatisfied(const ThreadRec& t) { return t.ready && t.ready(); }

// A thread that will do nothing more without new input.
bool quietLocked(const ThreadRec& t) {
    if (t.ended || t.suspended || !t.scheduled) return true;
    return t.blocked && !t.quiescent && !waitSatisfied(t) && eventWake(t) == NO_WAKE;
}

// Virtual time: hands the baton on. Called when the holder blocks or ends, or when the device
// is idle and something changed. startAfter rotates the scan (Sleep(0)).
void schedule(int startAfter = -1) {
    Device& d = device();
    auto& ts = d.threads;
    ThreadRec* pick = nullptr;
    size_t n = ts.size();
    size_t first = 0;
    if (startAfter >= 0)
        for (size_t i = 0; i < n; ++i)
            if (ts[i]->number == startAfter) first = i + 1;
    for (size_t k = 0; k < n && !pick; ++k) {
        ThreadRec* t = ts[(first + k) % n].get();
        if (t->ended || t->suspended || !t->scheduled) continue;
        if (!t->blocked || waitSatisfied(*t)) pick = t;
    }
    if (!pick) {
        uint64_t best = NO_WAKE, limit = NO_WAKE;
        ThreadRec* bestT = nullptr;
        ThreadRec* limitT = nullptr;
        ThreadRec* quietT = nullptr;
        for (auto& sp : ts) {
            ThreadRec* t = sp.get();
            if (t->ended || t->suspended || !t->scheduled || !t->blocked) continue;
            uint64_t w = eventWake(*t);
            if (w < best) best = w, bestT = t;
            if (t->quiescent) {
                if (t->wakeAt < limit) limit = t->wakeAt, limitT = t;
                if (!quietT) quietT = t;
            }
        }
        if (bestT && limitT && limit < best) bestT = limitT, best = limit;
        if (bestT) {
            if (best > d.virtualElapsed.load()) d.virtualElapsed.store(best);
            pick = bestT;
        } else if (quietT) {
            quietT->quietRelease = true;
            pick = quietT;
        }
    }
    if (pick != d.current) ++d.handoffs;
    d.current = pick;
    if (pick) pick->cv.notify_all();
}

long kernelThreadId() { return static_cast<long>(gettid()); }

// Real time: a thread that blocks matters only to the threads waiting for the device to fall
// quiet or to settle (their ready() looks at every other thread). Waking every blocked thread
// instead would cost each of them a wake-up and a context switch at every block, two per
// glide step.
void wakeQuiescenceWaiters() {
    for (auto& t : device().threads)
        if (t->blocked && (t->quiescent || t->settling)) t->cv.notify_all();
}

}  // namespace

Device& device() {
    static Device d;
    return d;
}

void setThreadHooks(const ThreadHooks& installed) { hooks = installed; }

uint64_t elapsed() {
    Device& d = device();
    if (d.config.virtualClock) return d.virtualElapsed.load();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - d.realStart)
                                     .count());
}

DWORD tickCount() { return static_cast<DWORD>(device().config.clockStart + elapsed()); }

ThreadRec* knownSelf() {
    // Only this thread writes its slot; the generation is atomic, so no lock is needed.
    if (tlsThread.generation != device().generation.load(std::memory_order_acquire)) return nullptr;
    return tlsThread.rec.get();
}

std::shared_ptr<ThreadRec> selfShared(std::unique_lock<std::mutex>&) {
    Device& d = device();
    if (!tlsThread.rec || tlsThread.generation != d.generation) {
        auto t = makeThread();
        t->id = d.nextThreadId++;
        t->number = d.nextNumber++;
        // A thread that just calls in from outside (a back end, a test's helper thread) has a
        // queue but no part in the baton or in quiescence: it would otherwise stall the device.
        t->scheduled = false;
        t->kernelId.store(kernelThreadId());
        d.threads.push_back(t);
        tlsThread = ThreadSlot{t, d.generation};
    }
    return tlsThread.rec;
}

ThreadRec* self(std::unique_lock<std::mutex>& lk) {
    if (ThreadRec* t = knownSelf()) return t;
    return selfShared(lk).get();
}

std::shared_ptr<ThreadRec> newDeviceThread(std::unique_lock<std::mutex>&) {
    Device& d = device();
    auto t = makeThread();
    t->id = d.nextThreadId++;
    t->number = d.nextNumber++;
    t->scheduled = true;
    d.threads.push_back(t);
    return t;
}

void bindCurrentThread(std::shared_ptr<ThreadRec> t) {
    t->kernelId.store(kernelThreadId());
    tlsThread = ThreadSlot{std::move(t), device().generation};
}

void changed() {
    Device& d = device();
    for (auto& t : d.threads)
        if (t->blocked && (!d.config.virtualClock || !t->scheduled)) t->cv.notify_all();
    if (d.config.virtualClock && !d.current) schedule();
}

WaitEnd block(std::unique_lock<std::mutex>& lk, std::function<bool()> ready, uint64_t wakeAt,
              bool wantsTimers, bool quiescent) {
    Device& d = device();
    ThreadRec* t = self(lk);
    if (ready && ready()) return WaitEnd::Ready;
    if (hooks.framePending && hooks.framePending()) {
        lk.unlock();
        hooks.presentFrame();
        lk.lock();
        if (ready && ready()) return WaitEnd::Ready;
    }
    if (d.abortThreads && t->created) throw ThreadAbort{};
    t->blocked = true;
    t->ready = ready;
    t->wakeAt = wakeAt;
    t->wantsTimers = wantsTimers;
    t->quiescent = quiescent;
    t->quietRelease = false;
    WaitEnd end = WaitEnd::Timeout;
    if (d.config.virtualClock && t->scheduled) {
        if (d.current == t || !d.current) schedule();
        else changed();
        t->cv.wait(lk, [&] { return d.current == t || (d.abortThreads && t->created); });
    } else {
        if (d.config.virtualClock) changed();
        else wakeQuiescenceWaiters();
        for (;;) {
            if (waitSatisfied(*t) || (d.abortThreads && t->created)) break;
            uint64_t now = elapsed();
            uint64_t wake = std::min(wakeAt, wantsTimers ? earliestTimer(*t) : NO_WAKE);
            if (wakeAt != NO_WAKE && now >= wakeAt) break;
            if (wake != NO_WAKE && now >= wake) break;  // a timer fell due: ready() sees it
            if (quiescent) {
                bool quiet = true;
                for (auto& o : d.threads)
                    if (o.get() != t && !quietLocked(*o)) quiet = false;
                if (quiet) {
                    t->quietRelease = true;
                    break;
                }
            }
            if (wake == NO_WAKE) {
                t->cv.wait(lk);
            } else if (d.config.virtualClock) {
                // A thread outside the baton waits for device time in small real steps.
                t->cv.wait_for(lk, std::chrono::milliseconds(1));
            } else {
                t->cv.wait_until(lk, d.realStart + std::chrono::milliseconds(wake));
            }
        }
    }
    bool satisfied = waitSatisfied(*t);
    if (satisfied) end = WaitEnd::Ready;
    else if (t->quietRelease) end = WaitEnd::Quiet;
    t->blocked = false;
    t->ready = nullptr;
    t->wakeAt = NO_WAKE;
    t->wantsTimers = false;
    t->quiescent = false;
    t->quietRelease = false;
    if (d.abortThreads && t->created && !satisfied) throw ThreadAbort{};
    return end;
}

void idlePoint(std::unique_lock<std::mutex>& lk, std::function<bool()> ready) {
    if (hooks.idlePoint) hooks.idlePoint(lk, *self(lk), std::move(ready));
}

void yieldThread(std::unique_lock<std::mutex>& lk, bool idle) {
    Device& d = device();
    ThreadRec* t = self(lk);
    if (!d.config.virtualClock || !t->scheduled) {
        lk.unlock();
        std::this_thread::yield();
        lk.lock();
        if (idle) idlePoint(lk, nullptr);
        return;
    }
    if (d.current != t) return;
    schedule(t->number);
    if (d.current == t) {
        // No other thread could run: a loop of Sleep(0) would hold the clock still for ever.
        if (idle) idlePoint(lk, nullptr);
        return;
    }
    t->blocked = true;
    t->ready = [] { return true; };
    t->cv.wait(lk, [&] { return d.current == t; });
    t->blocked = false;
    t->ready = nullptr;
}

void threadEnded(std::unique_lock<std::mutex>& lk, ThreadRec* t) {
    Device& d = device();
    t->ended = true;
    if (hooks.threadEnded) hooks.threadEnded(*t);
    abandonOwned(t);
    // Walks see live threads only; the record lives on while a handle or a window holds it.
    auto it = std::find_if(d.threads.begin(), d.threads.end(),
                           [t](const std::shared_ptr<ThreadRec>& x) { return x.get() == t; });
    if (it != d.threads.end()) {
        if (t->thread.joinable()) d.finished.push_back(std::move(t->thread));
        d.threads.erase(it);
    }
    if (d.config.virtualClock && t->scheduled && d.current == t) d.current = nullptr;
    changed();
}

void threadExiting(ThreadRec* t) {
    if (hooks.threadExiting) hooks.threadExiting(*t);
}

void joinFinished(std::unique_lock<std::mutex>& lk) {
    Device& d = device();
    if (d.finished.empty()) return;
    std::vector<std::thread> done;
    auto me = std::this_thread::get_id();
    for (auto& th : d.finished) done.push_back(std::move(th));
    d.finished.clear();
    // A thread that has just ended cannot join itself: it stays for the next caller.
    auto own = std::find_if(done.begin(), done.end(), [me](const std::thread& th) { return th.get_id() == me; });
    if (own != done.end()) {
        d.finished.push_back(std::move(*own));
        done.erase(own);
    }
    lk.unlock();
    for (auto& th : done) th.join();
    lk.lock();
}

bool othersSettledLocked(const ThreadRec* self) {
    uint64_t now = elapsed();
    for (auto& sp : device().threads) {
        const ThreadRec* t = sp.get();
        if (t == self || t->suspended || !t->scheduled || t->settling) continue;
        // A wake-up due now is work of this moment, not a wait.
        if (!t->blocked || waitSatisfied(*t) || eventWake(*t) <= now) return false;
    }
    return true;
}

int waitingToRunLocked(const ThreadRec* self) {
    for (auto& sp : device().threads)
        if (sp.get() != self && !quietLocked(*sp)) return sp->number;
    return 0;
}

bool othersIdleLocked(const ThreadRec* self, std::string* busy) {
    for (auto& sp : device().threads) {
        const ThreadRec* t = sp.get();
        if (t == self || t->ended || t->suspended || !t->scheduled || t->settling) continue;
        std::string what;
        if (!t->blocked) what = "runs";
        else if (waitSatisfied(*t)) what = "has work ready";
        else if (t->wakeAt != NO_WAKE && !t->polling && !t->quiescent)
            what = "waits until " + std::to_string(t->wakeAt) + " ms (a sleep or a timed wait)";
        if (what.empty()) continue;
        if (busy) *busy = "device thread " + std::to_string(t->number) + " " + what;
        return false;
    }
    return true;
}

void resetScheduler() {
    Device& d = device();
    d.threads.clear();
    d.current = nullptr;
    d.handoffs = 0;
    d.nextNumber = 0;
    d.virtualElapsed.store(0);
    ++d.generation;
    tlsThread = ThreadSlot{};
}

}  // namespace kernel
