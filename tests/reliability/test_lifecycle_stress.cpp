// Lifecycle stress in real time: lists created, flicked, and then at a random moment pressed,
// edited, given new options or destroyed, while their glides run on their own threads; and the
// program started and shut down again and again. Meant for ThreadSanitizer and
// AddressSanitizer; SWIPELIST_STRESS_CYCLES scales the list cycles (default 10000).
#include "app/app.h"
#include "control/swipelist_private.h"
#include "tests/support/device_fixture.h"

#include <cstdlib>
#include <random>

namespace {

long started = 0, ended = 0;

LRESULT CALLBACK parentProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == SLN_SCROLLSTART) ++started;
    if (msg == SLN_SCROLLEND) ++ended;
    return DefWindowProcW(w, msg, wParam, lParam);
}

long cycles() {
    const char* v = std::getenv("SWIPELIST_STRESS_CYCLES");
    long n = v != nullptr ? std::atol(v) : 0;
    return n > 0 ? n : 10000;
}

class LifecycleStress : public testsupport::DeviceTest {
protected:
    dev::Config deviceConfig() override {
        dev::Config c;
        c.virtualClock = false;
        return c;
    }
};

TEST_F(LifecycleStress, ListsCreatedFlickedAndInterruptedAtRandom) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = parentProc;
    wc.hInstance = instance;
    wc.lpszClassName = u"StressParent";
    ASSERT_NE(RegisterClassW(&wc), 0);
    ASSERT_NE(registerSwipeListClass(instance), 0);
    HWND parent = CreateWindowExW(0, u"StressParent", u"", WS_POPUP | WS_VISIBLE, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  instance, nullptr);
    ASSERT_NE(parent, nullptr);
    const int windows = dev::liveWindows(), gdiObjects = dev::liveGdiObjects();
    started = ended = 0;
    std::mt19937 random(9u);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const long n = cycles();
    for (long cycle = 0; cycle < n; ++cycle) {
        HWND list = CreateWindowExW(0, SWIPELIST_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 0, 0, 200,
                                    120, parent, nullptr, instance, nullptr);
        ASSERT_NE(list, nullptr);
        SendMessageW(list, SLM_SETITEMHEIGHT, static_cast<WPARAM>(-1), 20);
        for (int i = 0; i < 12; ++i) {
            ListItem item{0, 0, const_cast<WCHAR*>(u"stress")};
            SendMessageW(list, SLM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
        }
        // A flick: the segment's time is what the clock says, so some release too slowly to
        // glide and some glide for many steps.
        SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 100));
        SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(10, 100 - pick(10, 90)));
        SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
        if (pick(0, 1)) dev::pump();  // paints and notifications before the interruption
        switch (pick(0, 3)) {
        case 0:
            SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 50));
            SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(10, 50));
            break;
        case 1: {
            ListItem item{SLIF_OWNHEIGHT, pick(0, 40), const_cast<WCHAR*>(u"new")};
            SendMessageW(list, SLM_INSERTITEM, static_cast<WPARAM>(pick(0, 11)), reinterpret_cast<LPARAM>(&item));
            SendMessageW(list, SLM_DELETEITEM, static_cast<WPARAM>(pick(0, 11)), 0);
            break;
        }
        case 2:
            SendMessageW(list, SLM_SETOPTIONS, SLO_LOOP | SLO_SHADOW, pick(0, 1) ? SLO_LOOP : SLO_SHADOW);
            break;
        default:
            break;  // destroyed at once, often mid-glide
        }
        ASSERT_TRUE(DestroyWindow(list));
        EXPECT_EQ(listState(list), nullptr);
        if (cycle % 64 == 0) dev::pump();
    }
    ASSERT_TRUE(dev::runUntilIdle(60000));
    EXPECT_EQ(started, ended);
    EXPECT_EQ(dev::liveThreads(), 0);
    EXPECT_EQ(dev::liveWindows(), windows);
    EXPECT_EQ(dev::liveGdiObjects(), gdiObjects);
    std::printf("[ stress   ] %ld list cycles, %ld glides\n", n, started);
}

TEST_F(LifecycleStress, ProgramStartsAndShutsDownAgainAndAgain) {
    constexpr int RUNS = 30;
    for (int run = 0; run < RUNS; ++run) {
        // A fresh device each run, as each start of the program is a process of its own.
        dev::stop();
        dev::start(deviceConfig());
        const int windows = dev::liveWindows(), gdiObjects = dev::liveGdiObjects();
        resetAppGlobals();
        ASSERT_TRUE(initInstance(GetModuleHandleW(nullptr), SW_SHOW)) << "run " << run;
        dev::pump();
        POINT p{20, 150};
        ClientToScreen(listWindow, &p);
        dev::pointerDown(p.x, p.y);
        dev::pointerMove(p.x, p.y - 60);
        dev::pointerUp(p.x, p.y - 120);
        dev::pump();
        HWND main = mainWindow;
        PostMessageW(main, WM_CLOSE, 0, 0);  // often while the list glides
        // Waits on the condition, not on a time: the window gone and the glide ended.
        while (IsWindow(main) || dev::liveThreads() != 0) dev::advance(1);
        dev::pump();
        EXPECT_EQ(dev::liveThreads(), 0) << "run " << run;
        EXPECT_EQ(dev::liveWindows(), windows) << "run " << run;
        EXPECT_EQ(dev::liveGdiObjects(), gdiObjects) << "run " << run;
    }
    resetAppGlobals();
}

}  // namespace
