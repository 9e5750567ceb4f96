// The device clock and scheduler: virtual time that jumps while every thread waits, exact
// repeatability, the 32-bit wrap, suspended threads, and the end of threads at stop.
#include "tests/support/device_fixture.h"
#include "tests/support/wm_test_window.h"

#include <atomic>
#include <string>

namespace {

using wmtest::Recorder;

// Tests of this class measure time in ticks of the virtual clock, so they compare for equality
// without tolerance. The window class is registered after the base set-up, once the device is
// running.
class WmClock : public testsupport::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        wmtest::registerTestClass();
    }
};

// Shared with the worker by pointer: it must stay alive until the thread ends, and its results are
// read after that.
struct SleeperRun {
    HWND window;
    DWORD begin = 0, end = 0;
    LRESULT answers = 0;
};

// Sleeps 200 times 20 ms, 4000 in all, and sends at i = 0, 20, ... 180, so ten answers of 1 add up
// to 10. The sends must take no virtual time, or the total would grow.
DWORD WINAPI sleeper(LPVOID param) {
    auto* run = static_cast<SleeperRun*>(param);
    run->begin = GetTickCount();
    for (int i = 0; i < 200; ++i) {
        Sleep(20);
        if (i % 20 == 0) run->answers += SendMessageW(run->window, WM_APP, 0, 0);
    }
    run->end = GetTickCount();
    return 9;
}

// The log of one run: device times of every message the window saw.
std::vector<std::string> runSleeper(SleeperRun& run) {
    // Repeated here because the test restarts the device between its two runs.
    wmtest::registerTestClass();
    run.window = wmtest::createTop();
    Recorder::get().answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_APP) return 1;
        return std::nullopt;
    };
    std::vector<std::string> log;
    int hook = dev::addMessageHook(dev::MessageHook{
        [&](const dev::MessageEvent& e) { log.push_back(std::to_string(e.time) + ":" + std::to_string(e.message)); }, nullptr});
    HANDLE t = CreateThread(nullptr, 0, sleeper, &run, 0, nullptr);
    // This thread owns the window, so it has to handle messages here or the worker's SendMessageW
    // would never return.
    EXPECT_TRUE(dev::runUntilIdle());
    DWORD code = 0;
    GetExitCodeThread(t, &code);
    // The worker's own return value; a thread still running would give STILL_ACTIVE.
    EXPECT_EQ(code, 9u);
    CloseHandle(t);
    // The hook writes to the local log, so it must be gone before this function returns.
    dev::removeMessageHook(hook);
    return log;
}

TEST_F(WmClock, TwoHundredSleepsTakeExactlyFourSecondsAndRepeat) {
    SleeperRun first;
    auto firstLog = runSleeper(first);
    EXPECT_EQ(first.end - first.begin, 4000u);
    EXPECT_EQ(first.answers, 10);
    // A fresh device puts the clock back to its start, so the absolute times of both logs can be
    // compared.
    dev::stop();
    dev::start(deviceConfig());
    SleeperRun second;
    auto secondLog = runSleeper(second);
    EXPECT_EQ(firstLog, secondLog);
    EXPECT_EQ(second.end, first.end);
}

class WmClockWrap : public WmClock {
protected:
    dev::Config deviceConfig() override {
        dev::Config c = WmClock::deviceConfig();
        c.clockStart = 0xFFFFFFFFu - 50;
        return c;
    }
};

TEST_F(WmClockWrap, TickDifferencesSurviveTheWrap) {
    DWORD before = GetTickCount();
    EXPECT_EQ(before, 0xFFFFFFFFu - 50);
    Sleep(100);
    DWORD after = GetTickCount();
    EXPECT_LT(after, before);
    // The clock passes zero and reads 49. Unsigned subtraction wraps as well: 49 - 4294967245
    // gives 100.
    EXPECT_EQ(after - before, 100u);
}

DWORD WINAPI bump(LPVOID param) {
    ++*static_cast<std::atomic<int>*>(param);
    return 0;
}

TEST_F(WmClock, SuspendedThreadRunsOnlyAfterResume) {
    std::atomic<int> ran{0};
    HANDLE t = CreateThread(nullptr, 0, bump, &ran, CREATE_SUSPENDED, nullptr);
    ASSERT_TRUE(t);
    // Lets 100 ms of virtual time pass, in which a thread that was not suspended would have run.
    EXPECT_EQ(WaitForSingleObject(t, 100), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(ran.load(), 0);
    DWORD code = 0;
    GetExitCodeThread(t, &code);
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    // ResumeThread returns the previous suspend count, so 1 means that the thread is now free to
    // run.
    EXPECT_EQ(ResumeThread(t), 1u);
    EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(ran.load(), 1);
    CloseHandle(t);
    // Makes the next thread creation fail, which CreateThread must report as null.
    dev::failAt(dev::Resource::Thread, 1);
    EXPECT_EQ(CreateThread(nullptr, 0, bump, &ran, 0, nullptr), nullptr);
}

// GetMessageW returns 0 for WM_QUIT, which nobody posts here, so the thread stays blocked until
// the device ends it.
DWORD WINAPI loopForever(LPVOID) {
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0)) DispatchMessageW(&m);
    return 0;
}

TEST_F(WmClock, StopEndsThreadsThatWaitForMessages) {
    HANDLE t = CreateThread(nullptr, 0, loopForever, nullptr, 0, nullptr);
    CloseHandle(t);  // the thread runs on
    // Lets the worker reach its wait first. The count that follows leaves out the test's own
    // thread.
    dev::waitQuiescent();
    EXPECT_EQ(dev::liveThreads(), 1);
}

TEST_F(WmClock, AdvanceRunsTimersOnTheVirtualClock) {
    HWND w = wmtest::createTop();
    SetTimer(w, 3, 100, nullptr);
    DWORD start = GetTickCount();
    dev::advance(1000);
    EXPECT_EQ(GetTickCount() - start, 1000u);
    // Due at 100, 200 and so on up to 1000; the one at the very end of the advance counts too.
    EXPECT_EQ(Recorder::get().of(WM_TIMER).size(), 10u);
    EXPECT_FALSE(dev::runUntilIdle(250));  // the timer never lets the device rest
    KillTimer(w, 3);
    EXPECT_TRUE(dev::runUntilIdle(250));
}

// ---- programs that never block -------------------------------------------------------------

// A poll of the queue that finds nothing is an idle point: with nothing else due, time moves
// to the display's next frame, so a loop that polls and draws runs at 60 frames a second of
// device time; anything due sooner (a timer, another thread's wake-up) comes at its own time.
DWORD WINAPI postsAt40(LPVOID window) {
    Sleep(40);
    PostMessageW(static_cast<HWND>(window), WM_USER, 0, 0);
    return 0;
}

TEST_F(WmClock, PollingLoopMovesTimeByDisplayFramesAndDueEventsComeOnTime) {
    HWND w = wmtest::createTop();
    dev::pump();
    SetTimer(w, 1, 25, nullptr);  // due at 25, then every 25 ms
    DWORD start = GetTickCount();
    HANDLE worker = CreateThread(nullptr, 0, postsAt40, w, 0, nullptr);
    std::vector<DWORD> empty;  // the times of the polls that found nothing
    std::vector<DWORD> timers, posted;
    MSG m;
    while (GetTickCount() - start < 100) {
        if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_TIMER) timers.push_back(m.time - start);
            if (m.message == WM_USER) posted.push_back(m.time - start);
            DispatchMessageW(&m);
        } else {
            empty.push_back(GetTickCount() - start);
        }
    }
    KillTimer(w, 1);
    // Each empty poll returns at the next wake-up: a frame (16, 33, 50...), the timer (25, 50,
    // 75, 100) or the worker's message (40), which the next poll takes.
    EXPECT_EQ(empty, (std::vector<DWORD>{16, 25, 33, 40, 50, 66, 75, 83, 100}));
    EXPECT_EQ(timers, (std::vector<DWORD>{25, 50, 75}));
    EXPECT_EQ(posted, (std::vector<DWORD>{40}));
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);
}

// GetQueueStatus and GetInputState are polls too: nothing there is an idle point. The status
// gives what waits in the queue (high word) and what came since the last look (low word).
TEST_F(WmClock, QueueStatusPollsAreIdlePointsAndTellWhatWaits) {
    HWND w = wmtest::createTop();
    dev::pump();
    DWORD start = GetTickCount();
    EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), 0u);
    EXPECT_EQ(GetTickCount() - start, 16u);
    EXPECT_FALSE(GetInputState());
    EXPECT_EQ(GetTickCount() - start, 33u);

    PostMessageW(w, WM_USER, 0, 0);
    EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), static_cast<DWORD>(MAKELONG(QS_POSTMESSAGE, QS_POSTMESSAGE)));
    EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), static_cast<DWORD>(MAKELONG(0, QS_POSTMESSAGE)));
    EXPECT_EQ(GetQueueStatus(QS_KEY), 0u);  // nothing of the kind asked: an idle point
    EXPECT_EQ(GetTickCount() - start, 50u);
    RECT r;
    GetWindowRect(w, &r);
    dev::pointerDown(r.left + 5, r.top + 5);
    EXPECT_TRUE(GetInputState());
    EXPECT_EQ(HIWORD(GetQueueStatus(QS_MOUSEBUTTON | QS_POSTMESSAGE)), QS_MOUSEBUTTON | QS_POSTMESSAGE);
    EXPECT_EQ(GetTickCount() - start, 50u);  // polls that found something move no time
}

// A message wait with a zero timeout that finds nothing is a poll of the queue too: an idle
// point until the next frame, the thread's own timer or what it waits for, still answering
// WAIT_TIMEOUT; what came meanwhile is found by the next poll.
DWORD WINAPI setsAt40(LPVOID event) {
    Sleep(40);
    SetEvent(event);
    return 0;
}

// Polls with the event set by a worker at 40 ms and a 25 ms timer, from a fresh device at 0.
void expectIdlePolls(DWORD (*poll)(HANDLE)) {
    HWND w = wmtest::createTop();
    dev::pump();
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD start = GetTickCount();
    SetTimer(w, 1, 25, nullptr);
    HANDLE worker = CreateThread(nullptr, 0, setsAt40, event, 0, nullptr);
    std::vector<DWORD> empty, timers;
    DWORD found = 0;
    MSG m;
    for (int polls = 0; polls < 1000 && GetTickCount() - start < 100 && !found; ++polls) {
        DWORD r = poll(event);
        if (r == WAIT_OBJECT_0) found = GetTickCount() - start;
        else if (r == WAIT_TIMEOUT) empty.push_back(GetTickCount() - start);
        else if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE) && m.message == WM_TIMER)
            timers.push_back(m.time - start);
    }
    KillTimer(w, 1);
    EXPECT_EQ(empty, (std::vector<DWORD>{16, 25, 33, 40}));
    EXPECT_EQ(timers, (std::vector<DWORD>{25}));
    EXPECT_EQ(found, 40u);
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);
    CloseHandle(event);
}

TEST_F(WmClock, MessageWaitWithoutTimeoutIsAnIdlePoint) {
    expectIdlePolls([](HANDLE e) { return MsgWaitForMultipleObjects(1, &e, FALSE, 0, QS_ALLINPUT); });
}

TEST_F(WmClock, MessageWaitExWithoutTimeoutIsAnIdlePoint) {
    expectIdlePolls([](HANDLE e) { return MsgWaitForMultipleObjectsEx(1, &e, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE); });
}

// Sleep(0) lets a thread that can run go first and moves no time; with none, it is an idle
// point: a loop of Sleep(0) waiting for another thread sees time move by display frames.
std::atomic<bool> workerDone{false};
DWORD WINAPI finishes(LPVOID) {
    workerDone = true;
    return 0;
}
DWORD WINAPI finishesAt40(LPVOID) {
    Sleep(40);
    workerDone = true;
    return 0;
}

TEST_F(WmClock, SleepZeroWithNothingElseToRunIsAnIdlePoint) {
    workerDone = false;
    DWORD start = GetTickCount();
    HANDLE ready = CreateThread(nullptr, 0, finishes, nullptr, 0, nullptr);
    Sleep(0);
    EXPECT_TRUE(workerDone);
    EXPECT_EQ(GetTickCount(), start);
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(ready);

    workerDone = false;
    start = GetTickCount();
    HANDLE sleeper = CreateThread(nullptr, 0, finishesAt40, nullptr, 0, nullptr);
    std::vector<DWORD> returns;
    for (int polls = 0; polls < 1000 && !workerDone; ++polls) {
        Sleep(0);
        returns.push_back(GetTickCount() - start);
    }
    EXPECT_EQ(returns, (std::vector<DWORD>{0, 16, 33, 50})) << "the worker runs first, then frame by frame";
    WaitForSingleObject(sleeper, INFINITE);
    CloseHandle(sleeper);
}

// Under the real clock a program that never blocks still has what it draws presented, at
// the display's rate, while it polls.
class WmClockReal : public WmClock {
protected:
    dev::Config deviceConfig() override { return dev::Config{}; }
};

TEST_F(WmClockReal, PollingLoopHasItsFramesPresented) {
    using Poll = void (*)();
    const std::pair<const char*, Poll> polls[] = {
        {"PeekMessageW", [] {
             MSG m;
             while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
         }},
        {"MsgWaitForMultipleObjects", [] { MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT); }},
        {"Sleep(0)", [] { Sleep(0); }},
    };
    HWND w = wmtest::createTop();
    for (auto& [name, poll] : polls) {
        SCOPED_TRACE(name);
        std::atomic<int> frames{0};
        dev::setFrameSink([&frames](const dev::Frame&) { ++frames; });
        DWORD start = GetTickCount();
        while (frames < 3 && GetTickCount() - start < 10000) {
            poll();
            HDC dc = GetDC(w);
            RECT dot{0, 0, 4, 4};
            FillRect(dc, &dot, static_cast<HBRUSH>(GetStockObject(frames % 2 ? BLACK_BRUSH : WHITE_BRUSH)));
            ReleaseDC(w, dc);
        }
        dev::setFrameSink(nullptr);
        EXPECT_GE(frames.load(), 3);
    }
}

}  // namespace
