// Message queues: the order of retrieval, merged paints, wake-ups from other threads, sends
// across threads, subclassing with message numbers above 0xFFFF, hooks, timers.
#include "tests/support/device_fixture.h"
#include "tests/support/wm_test_window.h"

#include <string>

namespace {

using wmtest::Recorder;

// The test thread owns the windows, so posts, input, paints and timers wait until drain or a
// message loop takes them. Recorder then tells what reached the window procedure.
class WmQueue : public testsupport::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        wmtest::registerTestClass();
    }
    // Takes every pending message of the thread, dispatching each; returns their numbers.
    std::vector<UINT> drain() {
        std::vector<UINT> got;
        MSG m;
        // Ends only if dispatching WM_PAINT validates the window, as an update region left
        // standing yields WM_PAINT again and again.
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            got.push_back(m.message);
            DispatchMessageW(&m);
        }
        return got;
    }
};

// Runs on the default configuration, where the wake-up test checks the order of messages but not
// the elapsed time.
class WmQueueReal : public WmQueue {
protected:
    dev::Config deviceConfig() override { return dev::Config{}; }
};

// Creates the work in the reverse of the expected order (paint, timer, input, posts), so plain
// arrival order could not pass.
TEST_F(WmQueue, PostedBeforeInputBeforeOnePaintBeforeTimers) {
    HWND w = wmtest::createTop();
    ASSERT_TRUE(w);
    // Takes the messages left by creation, so the update region starts out empty.
    drain();
    RECT a{0, 0, 10, 10}, b{20, 20, 30, 30};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(w, &update, FALSE));
    // The region's bounds join both rectangles: left 0 comes from the first, bottom 30 from the
    // second.
    EXPECT_EQ(update.left, 0);
    EXPECT_EQ(update.bottom, 30);
    // Further invalidations merge into the same region, so one WM_PAINT is still expected.
    for (int i = 0; i < 5; ++i) InvalidateRect(w, nullptr, FALSE);
    SetTimer(w, 7, 10, nullptr);
    // The period of 10 ms passes twice, yet a single WM_TIMER is expected: missed ticks do not
    // pile up.
    Sleep(20);  // the timer falls due
    RECT r;
    GetWindowRect(w, &r);
    dev::pointerDown(r.left + 5, r.top + 5);
    PostMessageW(w, WM_USER + 1, 0, 0);
    PostMessageW(w, WM_USER + 2, 0, 0);
    std::vector<UINT> want{WM_USER + 1, WM_USER + 2, WM_LBUTTONDOWN, WM_PAINT, WM_TIMER};
    EXPECT_EQ(drain(), want);
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
}

// A second thread's post and invalidation wake the window thread's blocked GetMessageW, at
// the device time the worker reached.
DWORD WINAPI postLater(LPVOID param) {
    HWND w = static_cast<HWND>(param);
    // The two sleeps put the post at 50 ms and the invalidation at 100, the times the waiting side
    // checks.
    Sleep(50);
    PostMessageW(w, WM_APP, 1, 2);
    Sleep(50);
    InvalidateRect(w, nullptr, FALSE);
    return 0;
}

// Empties the queue first, so that GetMessageW really blocks until the worker acts. With
// exactTimes the wake-ups must fall on the very tick of the worker's calls.
void expectWokenByWorker(bool exactTimes) {
    HWND w = wmtest::createTop();
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    DWORD start = GetTickCount();
    HANDLE t = CreateThread(nullptr, 0, postLater, w, 0, nullptr);
    ASSERT_TRUE(t);
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_APP));
    EXPECT_EQ(m.hwnd, w);
    if (exactTimes) {
        EXPECT_EQ(GetTickCount() - start, 50u);
    }
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
    if (exactTimes) {
        EXPECT_EQ(GetTickCount() - start, 100u);
    }
    // The paint is dispatched so that the window does not keep asking for it.
    DispatchMessageW(&m);
    EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
    CloseHandle(t);
}

TEST_F(WmQueue, WorkerWakesBlockedGetMessageAtItsDeviceTime) { expectWokenByWorker(true); }
TEST_F(WmQueueReal, WorkerWakesBlockedGetMessage) { expectWokenByWorker(false); }

// The send blocks until the owner has answered. The result then travels back in the wParam of a
// post, so the test can read it: 21 becomes 42.
DWORD WINAPI sendFromWorker(LPVOID param) {
    HWND w = static_cast<HWND>(param);
    LRESULT r = SendMessageW(w, WM_APP + 5, 0, 21);
    PostMessageW(w, WM_APP + 6, static_cast<WPARAM>(r), 0);
    return 0;
}

TEST_F(WmQueue, SendFromAnotherThreadRunsOnTheOwnerAndReturnsItsResult) {
    HWND w = wmtest::createTop();
    Recorder::get().answer = [](HWND, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == WM_APP + 5) return lp * 2;
        return std::nullopt;
    };
    DWORD me = GetCurrentThreadId();
    DWORD workerId = 0;
    HANDLE t = CreateThread(nullptr, 0, sendFromWorker, w, 0, &workerId);
    // Handles messages on this thread, without which the worker's send would never be answered.
    ASSERT_TRUE(dev::runUntilIdle());
    auto sent = Recorder::get().of(WM_APP + 5);
    ASSERT_EQ(sent.size(), 1u);
    // The procedure ran on the thread that owns the window, not on the one that sent.
    EXPECT_EQ(sent[0].thread, me);
    EXPECT_NE(workerId, me);
    auto back = Recorder::get().of(WM_APP + 6);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].wParam, 42u);
    DWORD code = 1234;
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(t);
    EXPECT_EQ(dev::liveThreads(), 0);
}

// Globals, because a window procedure has no parameter for state of its own. The test fills both
// before messages arrive.
WNDPROC originalProc;
std::vector<UINT> subclassSaw;

// Notes the number, then passes the arguments on untouched through CallWindowProcW.
LRESULT CALLBACK subclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    subclassSaw.push_back(msg);
    return CallWindowProcW(originalProc, hwnd, msg, wParam, lParam);
}

TEST_F(WmQueue, SubclassChainsAndHighMessagesPassUnchanged) {
    HWND w = wmtest::createTop();
    subclassSaw.clear();
    // subclassProc is installed before originalProc is assigned, so no message may reach the
    // window in between; nothing is sent or pumped here.
    originalProc = reinterpret_cast<WNDPROC>(SetWindowLongW(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc)));
    EXPECT_EQ(originalProc, &wmtest::recordingProc);
    EXPECT_EQ(GetWindowLongW(w, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(subclassProc));
    // Both values need more than 32 bits and the second is negative, so truncation or lost sign
    // extension on the way would show.
    const WPARAM wp = static_cast<WPARAM>(0x123456789ABCull);
    const LPARAM lp = static_cast<LPARAM>(-0x7EDCBA987654ll);
    Recorder::get().answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The result needs 33 bits, which checks the way back through the subclass as well.
        if (msg == 0x10005) return static_cast<LRESULT>(0x1F0000000ll);
        return std::nullopt;
    };
    // Cut to 16 bits, 0x10005 would turn into 5, which is WM_SIZE.
    EXPECT_EQ(SendMessageW(w, 0x10005, wp, lp), static_cast<LRESULT>(0x1F0000000ll));
    PostMessageW(w, 0x10066, wp, lp);
    MSG m;
    // The filter takes this one number and leaves other pending messages queued, so subclassSaw
    // ends with exactly two entries.
    ASSERT_TRUE(PeekMessageW(&m, w, 0x10066, 0x10066, PM_REMOVE));
    DispatchMessageW(&m);
    auto high = Recorder::get().of(0x10005);
    auto posted = Recorder::get().of(0x10066);
    ASSERT_EQ(high.size(), 1u);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(high[0].wParam, wp);
    EXPECT_EQ(high[0].lParam, lp);
    EXPECT_EQ(posted[0].wParam, wp);
    EXPECT_EQ(posted[0].lParam, lp);
    EXPECT_EQ(subclassSaw, (std::vector<UINT>{0x10005, 0x10066}));
}

// The answer to WM_APP sends WM_APP + 1 from within, which returns 10, and adds 1. The hook must
// see the inner call at depth 1 and leave it before the outer one.
TEST_F(WmQueue, HooksSeeNestedCallsWithDepthAndResult) {
    HWND w = wmtest::createTop();
    Recorder::get().answer = [](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_APP) return SendMessageW(h, WM_APP + 1, 0, 0) + 1;
        if (msg == WM_APP + 1) return 10;
        return std::nullopt;
    };
    std::vector<std::string> seen;
    int id = dev::addMessageHook(dev::MessageHook{
        [&](const dev::MessageEvent& e) { seen.push_back("enter " + std::to_string(e.message - WM_APP) + " d" + std::to_string(e.depth)); },
        [&](const dev::MessageEvent& e) { seen.push_back("leave " + std::to_string(e.message - WM_APP) + " r" + std::to_string(e.result)); }});
    EXPECT_EQ(SendMessageW(w, WM_APP, 0, 0), 11);
    dev::removeMessageHook(id);
    // Sent after the removal: it must add nothing to what was seen.
    SendMessageW(w, WM_APP, 0, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter 0 d0", "enter 1 d1", "leave 1 r10", "leave 0 r11"}));
}

TEST_F(WmQueue, MessagesForADestroyedWindowAreDropped) {
    HWND w = wmtest::createTop();
    HWND other = wmtest::createTop();
    drain();
    PostMessageW(w, WM_APP, 0, 0);
    PostMessageW(other, WM_APP + 1, 0, 0);
    PostMessageW(w, WM_APP + 2, 0, 0);
    SetTimer(w, 1, 10, nullptr);
    // Has to discard both posts and the timer of this window while the post for the other one,
    // queued between them, stays.
    DestroyWindow(w);
    // Five timer periods, so a surviving timer would show up in the drain.
    Sleep(50);
    std::vector<UINT> left;
    // Paints and other system messages may turn up here and do not matter, so they are filtered
    // out.
    for (UINT m : drain())
        if (m >= WM_APP || m == WM_TIMER) left.push_back(m);
    EXPECT_EQ(left, (std::vector<UINT>{WM_APP + 1}));
    EXPECT_FALSE(PostMessageW(w, WM_APP, 0, 0));
}

TEST_F(WmQueue, QuitEndsGetMessageAfterPostedMessages) {
    PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
    PostQuitMessage(3);
    dev::pump();  // leaves the quit for the program's own loop
    MSG m;
    // GetMessageW returns FALSE for WM_QUIT, and wParam carries the exit code given to
    // PostQuitMessage.
    EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 3u);
}

TEST_F(WmQueue, MsgWaitReturnsOnMessageOrTimeout) {
    // A message still pending could end the first wait early, and it is meant to time out.
    dev::pump();
    DWORD start = GetTickCount();
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(GetTickCount() - start, 30u);
    PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
    // With no handles to wait for, a waiting message is reported as WAIT_OBJECT_0 plus a count of
    // 0.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
}

}  // namespace
