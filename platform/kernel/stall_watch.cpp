// The virtual clock's stall watch. Under the virtual clock one device thread at a time holds
// the clock; if it blocks outside the device (a condition variable or a lock of its own that
// another device thread would release), no device thread can run and no device time can pass,
// and the run would hang without a word. The watch ends such a run. It fires only when, for the
// whole stall limit of real time, the same thread held the clock, the clock neither passed nor
// moved, the holder was asleep in the kernel (neither running nor in disk wait), and the
// program's threads (those of the device's back ends left out) used no processor time at all:
// a long computation, however slow the machine, keeps using processor time and never fires it.
//
// A holder that spins (a loop on a variable another thread sets, or on GetTickCount) keeps
// using processor time and never lets the clock move, so what it waits for never comes. That is
// told from a computation by what waits: the watch ends the run when, for the longer spin
// limit, the holder kept the clock (neither passed nor moved) and ran, while another device
// thread waited to run, or while the holder read the clock, all along. A computation that
// neither keeps a thread waiting nor reads the clock (a fuzzer's, a benchmark's) never fires it.
#include "platform/kernel/kernel_state.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <set>
#include <string>
#include <sstream>
#include <unistd.h>

namespace kernel {

namespace {

constexpr auto SAMPLE_INTERVAL = std::chrono::milliseconds(250);

struct Watch {
    std::mutex mutex;
    std::condition_variable cv;
    bool stop = false;
    std::thread thread;
};

Watch& watch() {
    static Watch w;
    return w;
}

struct TaskStat {
    char state = '?';
    unsigned long long ticks = 0;  // user and system time, clock ticks
};

// One task's state and processor time from /proc; false when it is gone.
bool readTask(long tid, TaskStat* out) {
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string text;
    if (!in || !std::getline(in, text)) return false;
    size_t close = text.rfind(')');  // the name may hold spaces and parentheses
    if (close == std::string::npos) return false;
    std::istringstream fields(text.substr(close + 1));
    std::string skip;
    unsigned long long utime = 0, stime = 0;
    fields >> out->state;
    for (int i = 0; i < 10; ++i) fields >> skip;  // ppid .. cmajflt
    fields >> utime >> stime;
    out->ticks = utime + stime;
    return true;
}

unsigned long long programTicks(const std::set<long>& leftOut) {
    unsigned long long total = 0;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return 0;
    while (dirent* entry = readdir(dir)) {
        long tid = std::strtol(entry->d_name, nullptr, 10);
        TaskStat stat;
        if (tid > 0 && !leftOut.count(tid) && readTask(tid, &stat)) total += stat.ticks;
    }
    closedir(dir);
    return total;
}

struct Sample {
    const ThreadRec* holder = nullptr;
    int number = 0;
    long kernelId = 0;
    uint64_t handoffs = 0, elapsed = 0;
    int waiting = 0;  // a thread that would run if the holder let the clock pass or move
    uint64_t clockReads = 0;
    std::set<long> leftOut;  // the watch itself and the back ends' threads
};

bool takeSample(long self, Sample* out) {
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock, std::try_to_lock);
    if (!lk.owns_lock()) return false;
    out->holder = d.current;
    out->number = d.current ? d.current->number : 0;
    out->kernelId = d.current ? d.current->kernelId.load() : 0;
    out->handoffs = d.handoffs;
    out->elapsed = d.virtualElapsed.load();
    out->waiting = d.current ? waitingToRunLocked(d.current) : 0;
    out->clockReads = d.clockReads.load(std::memory_order_relaxed);
    out->leftOut = {self};
    for (auto& t : d.threads)
        if (!t->scheduled) out->leftOut.insert(t->kernelId.load());
    return true;
}

constexpr auto NEVER = std::chrono::steady_clock::time_point::max();

// Since when a condition has held at every sample: NEVER while it does not.
void track(bool holds, std::chrono::steady_clock::time_point at,
           std::chrono::steady_clock::time_point* since) {
    if (!holds) *since = NEVER;
    else if (*since == NEVER) *since = at - SAMPLE_INTERVAL;
}

bool heldFor(std::chrono::steady_clock::time_point since, std::chrono::steady_clock::time_point at,
             uint32_t limitMs) {
    return limitMs && since != NEVER && at - since >= std::chrono::milliseconds(limitMs);
}

[[noreturn]] void endRun(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::_Exit(dev::EXIT_STALLED);
}

void run(uint32_t limitMs, uint32_t spinLimitMs) {
    Watch& w = watch();
    const long self = static_cast<long>(gettid());
    Sample last;
    unsigned long long lastTicks = 0, lastHolderTicks = 0;
    auto stalledSince = NEVER, spinningSince = NEVER;
    std::unique_lock<std::mutex> lk(w.mutex);
    while (!w.cv.wait_for(lk, SAMPLE_INTERVAL, [&w] { return w.stop; })) {
        Sample now;
        if (!takeSample(self, &now)) {
            stalledSince = spinningSince = NEVER;
            continue;
        }
        unsigned long long ticks = programTicks(now.leftOut);
        TaskStat holder;
        bool seen = now.holder && readTask(now.kernelId, &holder);
        bool asleep = seen && holder.state != 'R' && holder.state != 'D';
        bool running = seen && (holder.state == 'R' || holder.ticks != lastHolderTicks);
        bool held = now.holder && now.holder == last.holder && now.handoffs == last.handoffs &&
                    now.elapsed == last.elapsed;
        auto at = std::chrono::steady_clock::now();
        track(held && asleep && ticks == lastTicks, at, &stalledSince);
        // Waiting for time: another thread waits to run, or the holder keeps reading the clock.
        const bool reading = now.clockReads != last.clockReads;
        track(held && running && (now.waiting || reading), at, &spinningSince);
        std::string clock = "device: the virtual clock is stalled at " +
                            std::to_string(now.elapsed) + " ms: device thread " +
                            std::to_string(now.number);
        if (heldFor(stalledSince, at, limitMs))
            endRun(clock + " holds it but has been blocked outside the device for " +
                   std::to_string(limitMs) +
                   " ms (a lock or condition variable that is not a device wait?), so no device "
                   "thread can run and no device time can pass; ending the run");
        if (heldFor(spinningSince, at, spinLimitMs))
            endRun(clock + " holds it and has run for " + std::to_string(spinLimitMs) +
                   " ms without a wait of the device" +
                   (now.waiting ? " while device thread " + std::to_string(now.waiting) +
                                      " waits to run (a loop on a variable with no device wait?)"
                                : std::string(", reading the clock all along (a loop that waits "
                                              "for GetTickCount to pass a time?)")) +
                   ", so no device time can pass; ending the run");
        last = std::move(now);
        lastTicks = ticks;
        lastHolderTicks = seen ? holder.ticks : 0;
    }
}

}  // namespace

void startStallWatch() {
    Watch& w = watch();
    std::lock_guard<std::mutex> g(w.mutex);
    if (w.thread.joinable()) return;
    w.stop = false;
    w.thread = std::thread(run, device().config.stallLimitMs, device().config.spinLimitMs);
}

void stopStallWatch() {
    Watch& w = watch();
    {
        std::lock_guard<std::mutex> g(w.mutex);
        w.stop = true;
    }
    w.cv.notify_all();
    if (w.thread.joinable()) w.thread.join();
}

}  // namespace kernel
