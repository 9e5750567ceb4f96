// The kernel's own records: device threads with their waits, the clock, and the one device
// lock that guards the whole device (the rooms above keep their records under it too). The
// room above that keeps a queue on each thread (the window manager) registers its part with
// setThreadHooks at the device's start; the kernel knows nothing more of it.
#pragma once

#include "platform/device.h"
#include "platform/winapi.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kernel {

constexpr uint64_t NO_WAKE = UINT64_MAX;  // a wait with no wake-up time

// Why a wait ended.
enum class WaitEnd { Ready, Timeout, Quiet };

struct KernelObject;  // kernel_objects.h

// A device thread. The window manager's record extends this one with the thread's queue.
struct ThreadRec {
    DWORD id = 0;
    int number = 0;         // creation order: the scheduler's tie-break
    bool created = false;   // made by CreateThread (counts for liveThreads)
    bool scheduled = true;  // takes part in the virtual-time baton and in quiescence
    std::condition_variable cv;

    // wait state
    bool blocked = false;
    std::function<bool()> ready;   // evaluated under the device lock
    uint64_t wakeAt = NO_WAKE;     // device ms
    bool wantsTimers = false;      // a message wait: due timers wake it
    bool quiescent = false;        // waitQuiescent / runUntilIdle
    bool quietRelease = false;     // set by the scheduler when nothing else can happen
    bool settling = false;         // waitSettled: its ready() looks at every other thread
    bool polling = false;          // at an idle point: its wake-up is the display's next frame

    // life
    bool suspended = false;
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
    LPTHREAD_START_ROUTINE routine = nullptr;
    LPVOID param = nullptr;
    std::thread thread;
    std::atomic<long> kernelId{0};  // the system thread behind it (the stall watch reads it)
    std::vector<std::shared_ptr<KernelObject>> owned;  // mutexes held: abandoned at its end
};

struct Device {
    std::mutex lock;
    bool running = false;
    dev::Config config;
    std::atomic<uint64_t> generation{0};  // counts runs: a thread's record of an earlier one is stale

    // clock
    std::chrono::steady_clock::time_point realStart;
    std::atomic<uint64_t> virtualElapsed{0};

    // live threads, lowest number first; an ended one leaves at once, and its system thread
    // waits in finished for the next CreateThread (or stop) to join it
    std::vector<std::shared_ptr<ThreadRec>> threads;
    std::vector<std::thread> finished;
    uint64_t handoffs = 0;  // virtual time: baton passes, for the stall watch
    // The program's reads of the clock (GetTickCount and its kin), for the stall watch: a
    // holder that keeps reading a clock that cannot move waits for time without a wait.
    std::atomic<uint64_t> clockReads{0};
    ThreadRec* current = nullptr;  // virtual time: the baton holder, null when idle
    int nextNumber = 0;
    DWORD nextThreadId = 1000;
    bool stopping = false;
    bool abortThreads = false;  // stop gave up waiting: blocking calls end the thread
};

Device& device();

// What the kernel asks of the room that keeps a queue on each thread. Each may be null; all
// are called at most once a wait, a scheduling decision or a thread's end, never in a loop
// over pixels or messages.
struct ThreadHooks {
    // A new thread record: that room's larger one.
    std::shared_ptr<ThreadRec> (*makeThread)() = nullptr;
    // The earliest device time a due timer wakes the thread's message wait, NO_WAKE for none.
    uint64_t (*timerDue)(const ThreadRec& t) = nullptr;
    // Under the lock, when a thread ends: what was queued for it goes.
    void (*threadEnded)(ThreadRec& t) = nullptr;
    // No lock held, when a CreateThread routine has returned: the thread's windows go.
    void (*threadExiting)(ThreadRec& t) = nullptr;
    // A thread about to block shows what was drawn first: framePending under the lock, then
    // presentFrame with the lock released.
    bool (*framePending)() = nullptr;
    void (*presentFrame)() = nullptr;
    // Under the lock, a poll that found nothing (Sleep(0) with no other thread ready, a
    // message wait with a zero timeout): the idle point of a program that never blocks, which
    // waits until ready() holds (null: never), the display's next frame or the thread's own
    // next timer under the virtual clock, and presents at the display's rate under the real one.
    void (*idlePoint)(std::unique_lock<std::mutex>& lk, ThreadRec& t, std::function<bool()> ready) = nullptr;
};
// Installed as the program loads (before any thread runs) and at each of the device's starts,
// under the lock, before the run's first thread record.
void setThreadHooks(const ThreadHooks& hooks);

// ---- clock and scheduler (scheduler.cpp) -----------------------------------------------------
uint64_t elapsed();  // device ms since start
// The device's calendar now, in Unix milliseconds (UTC): the host's under the real clock, the
// virtual calendar (from 2010-01-01) under the virtual clock.
int64_t calendarNowUnixMs();
// The program's one module, as GetModuleHandleW(NULL) gives it.
constexpr uintptr_t PROGRAM_MODULE = 0x00400000;
DWORD tickCount();
// The calling thread's record, registered on first use.
ThreadRec* self(std::unique_lock<std::mutex>& lk);
std::shared_ptr<ThreadRec> selfShared(std::unique_lock<std::mutex>& lk);
// The calling thread's record if it has one in this run, else null; needs no lock.
ThreadRec* knownSelf();
// The device's main thread and the threads of CreateThread: scheduled, numbered in order.
std::shared_ptr<ThreadRec> newDeviceThread(std::unique_lock<std::mutex>& lk);
void bindCurrentThread(std::shared_ptr<ThreadRec> t);
// Something that a waiting thread may wait for has changed.
void changed();
// Blocks the calling thread until ready() holds, device time reaches wakeAt, or (quiescent)
// nothing else can happen. Gives up the baton in virtual time; presents a dirty screen first.
WaitEnd block(std::unique_lock<std::mutex>& lk, std::function<bool()> ready, uint64_t wakeAt,
              bool wantsTimers = false, bool quiescent = false);
// Sleep(0): lets every other runnable thread run first; with none, an idle point unless the
// device's own loop asks for none (idle false).
void yieldThread(std::unique_lock<std::mutex>& lk, bool idle = true);
// The calling thread's idle point (ThreadHooks::idlePoint), a no-op without the hook.
void idlePoint(std::unique_lock<std::mutex>& lk, std::function<bool()> ready);
// Thrown inside a thread that dev::stop gave up on; caught by the thread's own start routine.
struct ThreadAbort {};
// Thrown by ExitThread, caught where the thread's routine was called.
struct ThreadExit {
    DWORD code;
};
// A call that means nothing on this device says so in the message log (as "device: TEXT",
// a line of the debugger's output), not on standard error.
void noteCall(const std::u16string& text);
std::shared_ptr<ThreadRec> threadFromHandle(HANDLE h);
void clearThreadHandles();
void threadEnded(std::unique_lock<std::mutex>& lk, ThreadRec* t);
// No lock held: t's CreateThread routine has returned (the hooks' threadExiting).
void threadExiting(ThreadRec* t);
// Joins the system threads of ended device threads; takes and drops the lock itself.
void joinFinished(std::unique_lock<std::mutex>& lk);
void resetScheduler();
// True when every scheduled device thread but t waits in the device with nothing ready.
bool othersSettledLocked(const ThreadRec* t);
// True when every scheduled device thread but t waits in the device with nothing ready and
// nothing due but what repeats (a message wait's timers, the next display frame of a thread
// at an idle point): no sleep or timed wait runs. Else false, and busy (when given) says what
// the first thread that is not idle is doing.
bool othersIdleLocked(const ThreadRec* t, std::string* busy);
// The number of the first scheduled device thread but t that would run if t let the clock
// pass or move (runnable, its wait satisfied, or something due), 0 when there is none.
int waitingToRunLocked(const ThreadRec* t);
// A program's read of the clock: counted for the stall watch.
inline void noteClockRead() { device().clockReads.fetch_add(1, std::memory_order_relaxed); }
// The virtual clock's watch for a run that no device thread can move on (stall_watch.cpp).
void startStallWatch();
void stopStallWatch();

}  // namespace kernel
