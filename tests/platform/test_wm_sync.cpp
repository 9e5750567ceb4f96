// Waits and locks on both clocks: events, mutexes, semaphores, critical sections, the multiple
// waits and the interlocked calls; under the virtual clock a blocked thread lets device time
// move exactly as Sleep does. Also the watch that ends a run whose virtual clock has stalled.
#include "tests/support/device_fixture.h"
#include "tests/support/wm_test_window.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>

namespace {

using wmtest::Recorder;

// Every case runs on the virtual clock (exact device times) and the real one.
class WmSync : public testsupport::DeviceTest, public ::testing::WithParamInterface<bool> {
protected:
    dev::Config deviceConfig() override {
        dev::Config c;
        c.virtualClock = GetParam();
        return c;
    }
    void SetUp() override {
        DeviceTest::SetUp();
        wmtest::registerTestClass();
    }
    bool exact() const { return GetParam(); }
};

HANDLE start(LPTHREAD_START_ROUTINE routine, void* param) {
    HANDLE t = CreateThread(nullptr, 0, routine, param, 0, nullptr);
    EXPECT_TRUE(t);
    return t;
}

void join(HANDLE t) {
    EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
    CloseHandle(t);
}

struct EventWaiter {
    HANDLE event;
    DWORD result = 0, wokeAt = 0;
};

DWORD WINAPI waitOnEvent(LPVOID p) {
    auto* w = static_cast<EventWaiter*>(p);
    w->result = WaitForSingleObject(w->event, INFINITE);
    w->wokeAt = GetTickCount();
    return 0;
}

TEST_P(WmSync, WorkerBlockedOnAnEventWhileTheWindowsTimerTicks) {
    HWND w = wmtest::createTop();
    ASSERT_TRUE(w);
    EventWaiter waiter{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    ASSERT_TRUE(waiter.event);
    // The third tick sets the event.
    Recorder::get().answer = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_TIMER && Recorder::get().of(WM_TIMER).size() == 3) SetEvent(waiter.event);
        return std::nullopt;
    };
    DWORD begin = GetTickCount();
    SetTimer(w, 1, 100, nullptr);
    HANDLE t = start(waitOnEvent, &waiter);
    MSG m;
    while (WaitForSingleObject(t, 0) == WAIT_TIMEOUT && GetMessageW(&m, nullptr, 0, 0)) DispatchMessageW(&m);
    join(t);
    EXPECT_EQ(waiter.result, WAIT_OBJECT_0);
    EXPECT_GE(Recorder::get().of(WM_TIMER).size(), 3u);
    if (exact()) {
        EXPECT_EQ(waiter.wokeAt - begin, 300u);
    }
    // Auto-reset: the waiter took the signal.
    EXPECT_EQ(WaitForSingleObject(waiter.event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    KillTimer(w, 1);
    CloseHandle(waiter.event);
}

struct Setter {
    HANDLE event;
    DWORD after;
};

DWORD WINAPI setLater(LPVOID p) {
    auto* s = static_cast<Setter*>(p);
    Sleep(s->after);
    SetEvent(s->event);
    return 0;
}

TEST_P(WmSync, WaitForMultipleObjectsAnyAndAll) {
    struct Case {
        bool manual[2], initial[2];
        BOOL all;
        DWORD expected;
        bool leftSignalled[2];  // after the wait: auto-reset events that ended it are taken
    };
    const Case cases[] = {
        {{false, false}, {false, true}, FALSE, WAIT_OBJECT_0 + 1, {false, false}},
        {{false, false}, {true, true}, FALSE, WAIT_OBJECT_0, {false, true}},
        {{true, false}, {true, false}, FALSE, WAIT_OBJECT_0, {true, false}},
        {{false, false}, {true, false}, TRUE, WAIT_TIMEOUT, {true, false}},
        {{false, true}, {true, true}, TRUE, WAIT_OBJECT_0, {false, true}},
        {{false, false}, {false, false}, FALSE, WAIT_TIMEOUT, {false, false}},
    };
    for (const Case& c : cases) {
        HANDLE e[2];
        for (int i = 0; i < 2; ++i) e[i] = CreateEventW(nullptr, c.manual[i], c.initial[i], nullptr);
        DWORD begin = GetTickCount();
        EXPECT_EQ(WaitForMultipleObjects(2, e, c.all, 30), c.expected) << (&c - cases);
        if (exact() && c.expected == WAIT_TIMEOUT) {
            EXPECT_EQ(GetTickCount() - begin, 30u);
        }
        for (int i = 0; i < 2; ++i) {
            bool signalled = WaitForSingleObject(e[i], 0) == WAIT_OBJECT_0;
            EXPECT_EQ(signalled, c.leftSignalled[i]) << (&c - cases) << " event " << i;
            CloseHandle(e[i]);
        }
    }
    // Waiting for all of them ends when a worker sets the last one, at its device time.
    HANDLE e[2] = {CreateEventW(nullptr, TRUE, TRUE, nullptr), CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    Setter s{e[1], 50};
    DWORD begin = GetTickCount();
    HANDLE t = start(setLater, &s);
    EXPECT_EQ(WaitForMultipleObjects(2, e, TRUE, INFINITE), WAIT_OBJECT_0);
    if (exact()) {
        EXPECT_EQ(GetTickCount() - begin, 50u);
    }
    join(t);
    for (HANDLE h : e) CloseHandle(h);
}

struct Section {
    CRITICAL_SECTION cs;
    std::atomic<bool> held{false};
    DWORD leftAt = 0;
};

DWORD WINAPI holdAcrossSleep(LPVOID p) {
    auto* s = static_cast<Section*>(p);
    EnterCriticalSection(&s->cs);
    EnterCriticalSection(&s->cs);  // recursive, as the system's
    s->held = true;
    Sleep(100);
    LeaveCriticalSection(&s->cs);
    s->leftAt = GetTickCount();
    LeaveCriticalSection(&s->cs);
    return 0;
}

TEST_P(WmSync, CriticalSectionHeldAcrossASleep) {
    Section s;
    InitializeCriticalSection(&s.cs);
    DWORD begin = GetTickCount();
    HANDLE t = start(holdAcrossSleep, &s);
    while (!s.held) Sleep(1);
    EXPECT_FALSE(TryEnterCriticalSection(&s.cs));
    EnterCriticalSection(&s.cs);  // blocks until the worker's last leave
    EXPECT_NE(s.leftAt, 0u);
    if (exact()) {
        EXPECT_EQ(GetTickCount() - begin, 100u);  // the worker slept from 0, as soon as it ran
    }
    EXPECT_EQ(s.cs.RecursionCount, 1);
    EXPECT_EQ(s.cs.OwningThread, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(GetCurrentThreadId())));
    EXPECT_TRUE(TryEnterCriticalSection(&s.cs));
    LeaveCriticalSection(&s.cs);
    LeaveCriticalSection(&s.cs);
    EXPECT_EQ(s.cs.LockCount, -1);
    join(t);
    DeleteCriticalSection(&s.cs);
}

struct Counted {
    HANDLE semaphore;
    std::atomic<int> passed{0};
};

DWORD WINAPI passSemaphore(LPVOID p) {
    auto* c = static_cast<Counted*>(p);
    if (WaitForSingleObject(c->semaphore, INFINITE) == WAIT_OBJECT_0) ++c->passed;
    return 0;
}

TEST_P(WmSync, SemaphoreCounts) {
    EXPECT_EQ(CreateSemaphoreW(nullptr, 3, 2, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CreateSemaphoreW(nullptr, -1, 2, nullptr), nullptr);
    EXPECT_EQ(CreateSemaphoreW(nullptr, 0, 0, nullptr), nullptr);

    Counted c{CreateSemaphoreW(nullptr, 1, 3, nullptr)};
    ASSERT_TRUE(c.semaphore);
    HANDLE t[3];
    for (HANDLE& h : t) h = start(passSemaphore, &c);
    // One passes on the initial count; the others wait for releases.
    while (c.passed < 1) Sleep(1);
    Sleep(20);
    EXPECT_EQ(c.passed, 1);
    LONG previous = -1;
    struct Release {
        LONG count;
        BOOL ok;
        LONG previous;
        DWORD error;
    };
    const Release releases[] = {
        {0, FALSE, -1, ERROR_INVALID_PARAMETER},
        {4, FALSE, -1, ERROR_TOO_MANY_POSTS},
        {2, TRUE, 0, 0},
    };
    for (const Release& r : releases) {
        previous = -1;
        EXPECT_EQ(ReleaseSemaphore(c.semaphore, r.count, &previous), r.ok) << r.count;
        EXPECT_EQ(previous, r.previous) << r.count;
        if (!r.ok) {
            EXPECT_EQ(GetLastError(), r.error) << r.count;
        }
    }
    for (HANDLE h : t) join(h);
    EXPECT_EQ(c.passed, 3);
    EXPECT_TRUE(ReleaseSemaphore(c.semaphore, 3, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_FALSE(ReleaseSemaphore(c.semaphore, 1, nullptr));  // at its maximum
    CloseHandle(c.semaphore);
}

DWORD WINAPI takeMutexAndEnd(LPVOID p) {
    return WaitForSingleObject(static_cast<HANDLE>(p), INFINITE);
}

DWORD WINAPI releaseOthersMutex(LPVOID p) {
    return ReleaseMutex(static_cast<HANDLE>(p)) ? 1 : GetLastError();
}

TEST_P(WmSync, MutexRecursionAndAbandonment) {
    HANDLE m = CreateMutexW(nullptr, TRUE, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // recursive
    HANDLE other = start(releaseOthersMutex, m);
    DWORD code = 0;
    EXPECT_EQ(WaitForSingleObject(other, INFINITE), WAIT_OBJECT_0);
    GetExitCodeThread(other, &code);
    EXPECT_EQ(code, static_cast<DWORD>(ERROR_NOT_OWNER));
    CloseHandle(other);
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_FALSE(ReleaseMutex(m));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));

    // A thread that ends holding it abandons it: the next waiter owns it and is told so, once.
    HANDLE t = start(takeMutexAndEnd, m);
    join(t);
    EXPECT_EQ(WaitForSingleObject(m, INFINITE), static_cast<DWORD>(WAIT_ABANDONED_0));
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(WaitForSingleObject(m, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(m));
    CloseHandle(m);
}

INSTANTIATE_TEST_SUITE_P(Clocks, WmSync, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Virtual" : "Real"; });

class WmSyncVirtual : public testsupport::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        wmtest::registerTestClass();
    }
};

TEST_F(WmSyncVirtual, BadHandlesAndCountsFailWithTheirErrors) {
    HANDLE e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE closed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CloseHandle(closed);
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    HANDLE many[MAXIMUM_WAIT_OBJECTS + 1];
    for (HANDLE& h : many) h = e;
    struct Case {
        DWORD count;
        std::vector<HANDLE> handles;
        DWORD error;
    };
    const Case cases[] = {
        {1, {nullptr}, ERROR_INVALID_HANDLE},
        {1, {closed}, ERROR_INVALID_HANDLE},
        {1, {reinterpret_cast<HANDLE>(0x1234)}, ERROR_INVALID_HANDLE},
        {1, {cs.LockSemaphore}, ERROR_INVALID_HANDLE},  // a critical section is no waitable object
        {2, {e, e}, ERROR_INVALID_HANDLE},
        {0, {}, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(WaitForMultipleObjects(c.count, c.handles.data(), FALSE, 0), WAIT_FAILED) << (&c - cases);
        EXPECT_EQ(GetLastError(), c.error) << (&c - cases);
    }
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, many, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(WaitForSingleObject(closed, 0), WAIT_FAILED);
    EXPECT_FALSE(SetEvent(closed));
    HANDLE s = CreateSemaphoreW(nullptr, 0, 1, nullptr);
    EXPECT_FALSE(SetEvent(s));  // a semaphore is no event
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(ReleaseMutex(e));
    EXPECT_FALSE(ReleaseSemaphore(e, 1, nullptr));
    EXPECT_FALSE(CloseHandle(closed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    DeleteCriticalSection(&cs);
    EnterCriticalSection(&cs);  // deleted: does nothing rather than crash
    LeaveCriticalSection(&cs);
    CloseHandle(s);
    CloseHandle(e);
}

TEST_F(WmSyncVirtual, NamedObjectsShareOneState) {
    HANDLE a = CreateEvent(nullptr, TRUE, FALSE, TEXT("ready"));  // the neutral names as well
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    HANDLE b = CreateEventW(nullptr, FALSE, TRUE, u"ready");  // opens the first; its flags are ignored
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(WaitForSingleObject(b, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(a);
    EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0);
    EXPECT_EQ(CreateMutexW(nullptr, FALSE, u"ready"), nullptr);  // the name holds an event
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    CloseHandle(a);
    CloseHandle(b);
    // With its last handle the name is free again.
    HANDLE m = CreateMutexW(nullptr, FALSE, u"ready");
    EXPECT_TRUE(m);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    CloseHandle(m);
}

TEST_F(WmSyncVirtual, MsgWaitReturnsForAnObjectOrForNewMessages) {
    HWND w = wmtest::createTop();
    dev::pump();
    HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    Setter s{e, 40};
    DWORD begin = GetTickCount();
    HANDLE t = start(setLater, &s);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &e, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(GetTickCount() - begin, 40u);
    join(t);
    PostMessageW(w, WM_APP, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(1, &e, INFINITE, QS_ALLINPUT, 0), WAIT_OBJECT_0 + 1);
    MSG m;
    EXPECT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE));  // seen: no longer new
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(1, &e, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(1, &e, 25, QS_ALLINPUT, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(GetTickCount() - begin, 65u);
    CloseHandle(e);
}

struct Shared {
    LONG volatile counter = 0;
    LONG volatile turn = 0;
    PVOID volatile last = nullptr;
};

DWORD WINAPI bumpMany(LPVOID p) {
    auto* s = static_cast<Shared*>(p);
    for (int i = 0; i < 10000; ++i) {
        InterlockedIncrement(&s->counter);
        InterlockedExchangeAdd(&s->counter, 2);
        InterlockedDecrement(&s->counter);
    }
    InterlockedExchangePointer(&s->last, p);
    return 0;
}

class WmSyncReal : public testsupport::DeviceTest {
protected:
    dev::Config deviceConfig() override { return dev::Config{}; }
};

TEST_F(WmSyncReal, InterlockedCallsAreWhole) {
    Shared s;
    HANDLE t[4];
    for (HANDLE& h : t) h = start(bumpMany, &s);
    EXPECT_EQ(WaitForMultipleObjects(4, t, TRUE, INFINITE), WAIT_OBJECT_0);
    for (HANDLE h : t) CloseHandle(h);
    EXPECT_EQ(s.counter, 4 * 10000 * 2);
    EXPECT_EQ(s.last, &s);
    EXPECT_EQ(InterlockedCompareExchange(&s.turn, 5, 1), 0);  // no match: unchanged
    EXPECT_EQ(InterlockedCompareExchange(&s.turn, 5, 0), 0);
    EXPECT_EQ(InterlockedExchange(&s.turn, 7), 5);
    EXPECT_EQ(InterlockedCompareExchangePointer(&s.last, nullptr, &s), &s);
    EXPECT_EQ(s.last, nullptr);
}

// Threads that end with their handles closed leave nothing: no system thread, and no stack
// of an unjoined one (a memory map each), stays behind.
int systemThreads() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

int memoryMaps() {
    std::ifstream in("/proc/self/maps");
    std::string line;
    int n = 0;
    while (std::getline(in, line)) ++n;
    return n;
}

DWORD WINAPI nothing(LPVOID) { return 0; }

TEST_F(WmSyncVirtual, EndedThreadsWithClosedHandlesAreJoined) {
    // A first round lets the allocator and the thread library set up what they keep.
    for (int i = 0; i < 20; ++i) {
        CloseHandle(start(nothing, nullptr));
        Sleep(1);
    }
    int before = systemThreads(), maps = memoryMaps();
    for (int i = 0; i < 300; ++i) {
        CloseHandle(start(nothing, nullptr));
        Sleep(1);
    }
    EXPECT_LE(systemThreads(), before + 1);  // at most the last one, joined by the next start
    // An unjoined thread keeps its stack and guard page mapped: two maps each, 600 for this
    // loop. Whenever an ending thread and a new one overlap (more often on a loaded machine),
    // the thread library keeps one more stack in its cache and the allocator one more arena:
    // a few maps, bounded, not one per thread.
    EXPECT_LT(memoryMaps() - maps, 100);
    EXPECT_EQ(dev::liveThreads(), 0);
}

// The stall watch: the clock's holder blocks on a condition variable no device thread will
// signal. The run ends with the watch's message instead of hanging. (The device runs in the
// child only: the parent, waiting for the child outside any device, would be stalled too.)
DWORD WINAPI sleepForever(LPVOID) {
    Sleep(INFINITE);
    return 0;
}

TEST(WmStall, BlockingOutsideTheDeviceEndsTheRunWithAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dev::Config c;
            c.virtualClock = true;
            c.stallLimitMs = 300;
            dev::start(c);
            CloseHandle(CreateThread(nullptr, 0, sleepForever, nullptr, 0, nullptr));
            std::mutex m;
            std::condition_variable never;
            std::unique_lock<std::mutex> lk(m);
            never.wait(lk, [] { return false; });
        },
        ::testing::ExitedWithCode(dev::EXIT_STALLED), "virtual clock is stalled");
}

// A spin: the clock's holder loops on a flag that only a thread waiting for the clock would
// set, or on a tick count that cannot move while it loops. The run ends with the spin's
// message; a computation as long that keeps nobody waiting and reads no clock runs to its end
// (the watch tells them apart by what waits, not by how long the loop runs).
std::atomic<bool> spinFlag{false};

DWORD WINAPI setFlagLater(LPVOID) {
    Sleep(10);
    spinFlag = true;
    return 0;
}

void spinFor(std::chrono::milliseconds span) {
    auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
    }
}

TEST(WmStall, ASpinOnAFlagOrOnTheClockEndsTheRunAndAComputationDoesNot) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto config = [] {
        dev::Config c;
        c.virtualClock = true;
        c.spinLimitMs = 300;
        return c;
    };
    EXPECT_EXIT(
        {
            dev::start(config());
            CloseHandle(CreateThread(nullptr, 0, setFlagLater, nullptr, 0, nullptr));
            while (!spinFlag) {
            }
        },
        ::testing::ExitedWithCode(dev::EXIT_STALLED),
        "virtual clock is stalled at 0 ms: device thread 0 holds it and has run for 300 ms "
        "without a wait of the device while device thread 1 waits to run");
    EXPECT_EXIT(
        {
            dev::start(config());
            while (GetTickCount() < 100) {
            }
        },
        ::testing::ExitedWithCode(dev::EXIT_STALLED),
        "device thread 0 holds it and has run for 300 ms without a wait of the device, reading "
        "the clock all along");
    EXPECT_EXIT(
        {
            dev::start(config());
            spinFor(std::chrono::milliseconds(1500));
            dev::stop();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
