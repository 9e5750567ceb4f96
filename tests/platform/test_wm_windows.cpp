// Windows: creation and its failure, the destroy cascade, destruction from inside the
// window's own procedure, handles that are bad in every way, geometry, the caption strip,
// the layout calls and the string calls.
#include "tests/support/device_fixture.h"
#include "tests/support/wm_test_window.h"

#include <climits>
#include <future>
#include <string>
#include <thread>

namespace {

using wmtest::Recorder;

// Exercises the window manager through plain Win32 calls and checks the results in two ways: by
// what the calls return, and by the messages the shared Recorder logged for each window. SetUp
// gives every test a registered window class, and the tests then build small trees of top-level
// and child windows. Recorder's answer callback lets a test reply to a message itself, or step
// aside by returning nullopt. The log keeps growing during a test, so a test that counts messages
// either filters them by kind or window, or resets the recorder just before the step it measures.
class WmWindows : public testsupport::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // Comes after the base SetUp because the class is registered with the running device.
        wmtest::registerTestClass();
    }
};

TEST_F(WmWindows, CreateSendsCreateThenSizeWithTheClientSize) {
    HWND w = wmtest::createTop();
    ASSERT_TRUE(w);
    // The filter leaves out other creation messages, so this checks both the order and that each
    // of the two came exactly once.
    EXPECT_EQ(Recorder::get().messages(w, {WM_CREATE, WM_SIZE}), (std::vector<UINT>{WM_CREATE, WM_SIZE}));
    RECT client, area;
    GetClientRect(w, &client);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // A client rectangle starts at 0,0, so right and bottom are its width and height; a default
    // top-level window fills the work area.
    EXPECT_EQ(client.right, area.right - area.left);
    EXPECT_EQ(client.bottom, area.bottom - area.top);
    auto size = Recorder::get().of(WM_SIZE);
    EXPECT_EQ(size[0].lParam, MAKELPARAM(client.right, client.bottom));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
    EXPECT_EQ(area.top, 26);
}

TEST_F(WmWindows, FailedCreateDestroysAndDestroyCascadesParentFirst) {
    HWND parent = wmtest::createTop();
    HWND child = wmtest::createChild(parent, 1, RECT{0, 0, 50, 50});
    HWND grandchild = wmtest::createChild(child, 2, RECT{0, 0, 10, 10});
    // Counted with all three windows alive. Both refused creations must come back to this number,
    // and the cascade must end three below it.
    int before = dev::liveWindows();
    HWND refused = nullptr;
    // Answering WM_CREATE with -1 makes the creation fail. The handle is caught here because the
    // caller only gets null back, and the control id can already be read at this point.
    Recorder::get().answer = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_CREATE && GetDlgCtrlID(h) == 3) {
            refused = h;
            return -1;
        }
        return std::nullopt;
    };
    EXPECT_EQ(wmtest::createChild(parent, 3, RECT{0, 0, 5, 5}), nullptr);
    ASSERT_TRUE(refused);
    // There is no WM_SIZE, since the refusal comes before it, but the window still gets its full
    // pair of destroy messages.
    EXPECT_EQ(Recorder::get().messages(refused),
              (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(refused));
    EXPECT_EQ(dev::liveWindows(), before);

    Recorder::get().reset();
    // The count starts at this call, so 1 means the very next window. This failure comes before
    // any message is sent, unlike the refusal above, hence the empty log.
    dev::failAt(dev::Resource::Window, 1);
    EXPECT_EQ(wmtest::createChild(parent, 4, RECT{0, 0, 5, 5}), nullptr);
    EXPECT_TRUE(Recorder::get().log.empty());

    ASSERT_TRUE(DestroyWindow(parent));
    auto destroys = Recorder::get().of(WM_DESTROY);
    // The reset above dropped the refused child's WM_DESTROY; without it there would be four.
    ASSERT_EQ(destroys.size(), 3u);
    EXPECT_EQ(destroys[0].hwnd, parent);
    EXPECT_EQ(destroys[1].hwnd, child);
    EXPECT_EQ(destroys[2].hwnd, grandchild);
    for (HWND h : {parent, child, grandchild}) EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(dev::liveWindows(), before - 3);
}

TEST_F(WmWindows, DestroyedInsideItsOwnProcedure) {
    HWND w = wmtest::createTop();
    Recorder::get().answer = [](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_APP) {
            // The whole teardown runs inside this call. When it returns, the handle is already
            // dead and the stored 77 reads as 0, although the procedure is still on the stack.
            EXPECT_TRUE(DestroyWindow(h));
            EXPECT_EQ(GetWindowLongW(h, GWL_USERDATA), 0);
            // The result must still reach the sender, even though the window it was sent to is
            // gone.
            return 5;
        }
        if (msg == WM_DESTROY) {
            // A nested call succeeds but must not send WM_DESTROY again, or this callback would
            // call itself without end. The count of 1 below checks that.
            EXPECT_TRUE(DestroyWindow(h));  // again, while on its way
        }
        return std::nullopt;
    };
    SetWindowLongW(w, GWL_USERDATA, 77);
    EXPECT_EQ(SendMessageW(w, WM_APP, 0, 0), 5);
    EXPECT_EQ(Recorder::get().of(WM_DESTROY).size(), 1u);
    EXPECT_FALSE(IsWindow(w));
    // Once destruction is complete, a further call fails, in contrast to the one made during it.
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(WmWindows, BadHandlesFailQuietly) {
    HWND gone = wmtest::createTop();
    DestroyWindow(gone);
    // Three kinds of bad handle: null, a made-up value, and one that was valid until a moment ago.
    for (HWND h : {static_cast<HWND>(nullptr), reinterpret_cast<HWND>(0x1234), gone}) {
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(h));
        RECT r{1, 2, 3, 4};
        POINT p{5, 6};
        WCHAR text[8] = u"x";
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(GetWindowLongW(h, GWL_USERDATA), 0);
        EXPECT_EQ(SetWindowLongW(h, GWL_WNDPROC, 1), 0);
        EXPECT_EQ(SendMessageW(h, WM_APP, 0, 0), 0);
        EXPECT_FALSE(GetClientRect(h, &r));
        EXPECT_FALSE(ClientToScreen(h, &p));
        EXPECT_FALSE(DestroyWindow(h));
        EXPECT_FALSE(ShowWindow(h, SW_SHOW));
        EXPECT_FALSE(MoveWindow(h, 0, 0, 1, 1, TRUE));
        EXPECT_FALSE(UpdateWindow(h));
        EXPECT_EQ(GetParent(h), nullptr);
        EXPECT_EQ(GetWindowTextW(h, text, 8), 0);
        EXPECT_EQ(SetCapture(h), nullptr);
        EXPECT_EQ(dev::describeWindow(h), "(no window)");
        // Null has a meaning of its own for these calls: InvalidateRect takes it as all windows,
        // PostMessageW as the thread's own queue, SetFocus as no focus, and SetTimer as a timer
        // without a window.
        if (h) {
            EXPECT_FALSE(InvalidateRect(h, nullptr, FALSE));
            EXPECT_FALSE(PostMessageW(h, WM_APP, 0, 0));
            EXPECT_EQ(SetFocus(h), nullptr);
            EXPECT_FALSE(SetTimer(h, 1, 10, nullptr));
        }
        // The same values tried as kernel handles. Each call has its own failure value, so they
        // can't share one check.
        EXPECT_FALSE(CloseHandle(h));
        EXPECT_EQ(WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_FAILED));
        EXPECT_EQ(ResumeThread(h), 0xFFFFFFFFu);
    }
    EXPECT_EQ(GetFocus(), nullptr);
}

// Lookups are remembered per thread; a window destroyed by its owner, or gone with the run it
// belonged to, must stop answering on every thread that looked it up before.
TEST_F(WmWindows, DestroyedWindowFindsNothingWhereItWasLookedUpBefore) {
    HWND w = wmtest::createTop();
    SetWindowLongW(w, GWL_USERDATA, 77);
    HWND oldDesktop = GetDesktopWindow();
    // The promises force a strict order: the worker looks up, this thread destroys, the worker
    // looks again, this thread restarts the device, the worker looks a last time.
    std::promise<LONG_PTR> before;
    std::promise<void> destroyed, restarted;
    std::promise<std::vector<LONG_PTR>> afterDestroy;
    // The async policy is needed: a deferred task would not start until afterRestart.get(), and
    // the wait for its first value would hang.
    auto afterRestart = std::async(std::launch::async, [&] {
        WCHAR name[16];
        before.set_value(GetWindowLongW(w, GWL_USERDATA));
        destroyed.get_future().wait();
        std::vector<LONG_PTR> seen{IsWindow(w), GetWindowLongW(w, GWL_USERDATA)};
        seen.push_back(GetClassNameW(oldDesktop, name, 16) > 0);  // the last lookup, kept over the restart
        afterDestroy.set_value(seen);
        restarted.get_future().wait();
        return GetClassNameW(oldDesktop, name, 16);
    });
    EXPECT_EQ(before.get_future().get(), 77);
    EXPECT_TRUE(DestroyWindow(w));
    destroyed.set_value();
    EXPECT_EQ(afterDestroy.get_future().get(), (std::vector<LONG_PTR>{FALSE, 0, TRUE}));

    // Left alive on purpose, so that only the restart can make its handle invalid.
    HWND old = wmtest::createTop();
    dev::stop();
    dev::start(deviceConfig());
    restarted.set_value();
    EXPECT_EQ(afterRestart.get(), 0);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_EQ(SendMessageW(old, WM_APP, 0, 0), 0);
    // The earlier registration ended with the stopped run, and createTop needs the class.
    wmtest::registerTestClass();
    HWND fresh = wmtest::createTop();
    Recorder::get().reset();
    SendMessageW(fresh, WM_APP, 0, 0);
    EXPECT_EQ(Recorder::get().messages(fresh, {WM_APP}), (std::vector<UINT>{WM_APP}));
}

TEST_F(WmWindows, ClassesRejectDuplicatesAndBadRecords) {
    // One record serves all the refusals with only the class name changed, so each has a single
    // cause.
    WNDCLASSW wc{};
    wc.lpfnWndProc = wmtest::recordingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = u"WmTestWindow";
    EXPECT_EQ(RegisterClassW(&wc), 0);  // already registered by the fixture
    wc.lpszClassName = nullptr;
    EXPECT_EQ(RegisterClassW(&wc), 0);
    EXPECT_EQ(RegisterClassW(nullptr), 0);
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    HWND w = wmtest::createTop();
    WCHAR name[32];
    // The length of "WmTestWindow", without the terminator.
    EXPECT_EQ(GetClassNameW(w, name, 32), 12);
    EXPECT_FALSE(UnregisterClassW(u"WmTestWindow", GetModuleHandleW(nullptr)));  // in use
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassW(u"WmTestWindow", GetModuleHandleW(nullptr)));
}

TEST_F(WmWindows, TextAndForegroundTitle) {
    HWND w = wmtest::createTop();
    EXPECT_EQ(GetForegroundWindow(), w);
    EXPECT_TRUE(SetWindowTextW(w, u"navuro"));
    WCHAR buffer[4];
    EXPECT_EQ(GetWindowTextLengthW(w), 6);
    // Room for four includes the terminator, so "navuro" is cut to "nav" and 3 is returned, while
    // the length call still reports 6.
    EXPECT_EQ(GetWindowTextW(w, buffer, 4), 3);
    EXPECT_EQ(std::u16string(buffer), u"nav");
    // Class names match without regard to case; in the next call a null class matches any class,
    // so only the title decides.
    EXPECT_EQ(FindWindowW(u"wmtestwindow", u"navuro"), w);
    EXPECT_EQ(FindWindowW(nullptr, u"other"), nullptr);
    HWND second = wmtest::createTop();
    EXPECT_EQ(GetForegroundWindow(), second);
    // A handle with its lowest bit set must still find the same window.
    EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(w) | 1)));
    EXPECT_EQ(GetForegroundWindow(), w);
    auto activations = Recorder::get().of(WM_ACTIVATE);
    ASSERT_GE(activations.size(), 2u);
    EXPECT_EQ(activations.back().hwnd, w);
    EXPECT_EQ(LOWORD(activations.back().wParam), WA_ACTIVE);
    // Destroying the foreground window hands the foreground to the one that remains.
    DestroyWindow(w);
    EXPECT_EQ(GetForegroundWindow(), second);
}

TEST_F(WmWindows, ChildGeometryAndResize) {
    HWND top = wmtest::createTop();
    // The rectangle holds edges, not a size: the child is 100 by 50.
    HWND child = wmtest::createChild(top, 9, RECT{10, 20, 110, 70});
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 10);
    // The parent's client area starts at 26 on the screen, so the child's top is at 46.
    EXPECT_EQ(r.top, 26 + 20);
    POINT p{0, 0};
    ClientToScreen(child, &p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 46);
    EXPECT_EQ(GetDlgItem(top, 9), child);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(WindowFromPoint(POINT{15, 50}), child);
    EXPECT_EQ(WindowFromPoint(POINT{200, 200}), top);
    Recorder::get().reset();
    // The position changes from 10,20 to 0,0 but the size stays 100 by 50. Only the second move
    // changes the size, so one WM_SIZE is expected.
    MoveWindow(child, 0, 0, 100, 50, TRUE);  // same size: no WM_SIZE
    MoveWindow(child, 0, 0, 80, 40, TRUE);
    auto sizes = Recorder::get().of(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(80, 40));
    // The parent's part that the child uncovered is to be repainted, with erase.
    RECT update;
    EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
    // The child reached x = 110 before and now ends at 80, so the uncovered part spans at least 80
    // to 110. The update rectangle may be larger, hence the inequalities.
    EXPECT_LE(update.left, 80);
    EXPECT_GE(update.right, 110);
    ShowWindow(child, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(child));
    // The moved child covers 0 to 80 across and 26 to 66 down on the screen, so this point would
    // still hit it if it were not hidden.
    EXPECT_EQ(WindowFromPoint(POINT{15, 50}), top);
}

// Children are stacked in the order they were made, the first on top (GW_CHILD,
// GW_HWNDNEXT, EnumChildWindows and the pointer agree, as on the system); a top-level window
// made later comes on top of the others, and a pop-up made with a parent is no child of it.
TEST_F(WmWindows, ChildrenStackInTheOrderTheyWereMade) {
    HWND top = wmtest::createTop();
    HWND first = wmtest::createChild(top, 1, RECT{10, 10, 110, 110});
    HWND second = wmtest::createChild(top, 2, RECT{30, 10, 130, 110});
    // Made after second, yet listed before it below, which shows that the enumeration follows the
    // tree and not the time of creation.
    HWND inner = wmtest::createChild(first, 4, RECT{0, 0, 10, 10});
    HWND third = wmtest::createChild(top, 3, RECT{50, 10, 150, 110});
    // Without WS_CHILD the window passed as parent becomes the owner, so the pop-up is missing
    // from both the chain and the enumeration.
    HWND popup = CreateWindowExW(0, u"WmTestWindow", u"pop-up", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, top,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(first && second && inner && third && popup);
    auto chain = [&] {
        std::vector<HWND> out;
        for (HWND c = GetWindow(top, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
        return out;
    };
    EXPECT_EQ(chain(), (std::vector<HWND>{first, second, third}));
    EXPECT_EQ(GetTopWindow(top), first);
    EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
    EXPECT_EQ(GetWindow(second, GW_HWNDLAST), third);
    std::vector<HWND> listed;
    EnumChildWindows(
        top,
        [](HWND h, LPARAM out) -> BOOL {
            // The callback can't capture, so the vector travels through the LPARAM; returning TRUE
            // keeps the enumeration going.
            reinterpret_cast<std::vector<HWND>*>(out)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&listed));
    EXPECT_EQ(listed, (std::vector<HWND>{first, inner, second, third})) << "depth first, in stacking order";
    // In client coordinates this is 60,50, which lies inside all three children but outside inner
    // and the pop-up, so the hit shows which child is on top.
    POINT overlap{60, 26 + 50};
    EXPECT_EQ(WindowFromPoint(overlap), first);
    // The flags make the four zeros ignored: only the stacking changes, and first and second keep
    // their order.
    SetWindowPos(third, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(chain(), (std::vector<HWND>{third, first, second}));
    EXPECT_EQ(WindowFromPoint(overlap), third);
    HWND later = wmtest::createTop();
    auto stackedAbove = [](HWND upper, HWND lower) {
        // GW_HWNDNEXT goes downwards, so meeting lower on the way means that upper is above it.
        for (HWND h = upper; h; h = GetWindow(h, GW_HWNDNEXT))
            if (h == lower) return true;
        return false;
    };
    EXPECT_TRUE(stackedAbove(later, top));
    EXPECT_TRUE(stackedAbove(popup, top));
    EXPECT_EQ(GetWindow(popup, GW_OWNER), top);
    DestroyWindow(later);
    DestroyWindow(top);
}

TEST_F(WmWindows, WsprintfFormats) {
    struct Case {
        const char16_t* format;
        std::u16string want;
    };
    WCHAR buf[128];
    // Only formats and results are in the table; the arguments differ in number and type, so each
    // call passes its own.
    const Case cases[] = {
        {u"%d|%5d|%-5d|%05d", u"-42|  -42|-42  |-0042"},
        {u"%u %x %X %c %%", u"4294967295 ff FF A %"},
        {u"[%s] [%ls] [%8s]", u"[ab] [ab] [      ab]"},
        {u"%02d:%02d", u"07:05"},
    };
    wsprintfW(buf, cases[0].format, -42, -42, -42, -42);
    EXPECT_EQ(std::u16string(buf), cases[0].want);
    wsprintfW(buf, cases[1].format, 0xFFFFFFFFu, 255u, 255u, u'A');
    EXPECT_EQ(std::u16string(buf), cases[1].want);
    wsprintfW(buf, cases[2].format, u"ab", u"ab", u"ab");
    EXPECT_EQ(std::u16string(buf), cases[2].want);
    // Returns the characters written without the terminator, 5 for "07:05".
    EXPECT_EQ(wsprintfW(buf, cases[3].format, 7, 5), 5);
    EXPECT_EQ(std::u16string(buf), cases[3].want);
    EXPECT_EQ(lstrcmpW(u"abc", u"abd"), -1);
    // The limit of 4 counts the terminator, so only "abc" is copied.
    EXPECT_EQ(lstrlenW(lstrcpynW(buf, u"abcdef", 4)), 3);
}

}  // namespace

namespace {

// The strip of a WS_CAPTION window is painted with the window, and again when its title
// changes: an ordinary WS_OVERLAPPEDWINDOW program does not leave a blank band above its client.
TEST_F(WmWindows, CaptionStripShowsTheTitle) {
    // Must equal the background colour the strip is painted with, since every pixel of another
    // colour counts as title.
    const COLORREF CAPTION = RGB(32, 64, 128);
    HWND w = wmtest::createTop(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_TRUE(w);
    dev::pump();
    RECT window, client;
    GetWindowRect(w, &window);
    GetClientRect(w, &client);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    const int captionHeight = GetSystemMetrics(SM_CYCAPTION);
    // Everything between the window's top and its client area is the strip; the sampling below
    // relies on that.
    ASSERT_EQ(origin.y - window.top, captionHeight);

    // The count of the title's pixels along the strip's middle, its background at the far end.
    HDC screen = GetDC(nullptr);
    auto titlePixels = [&] {
        int n = 0;
        // A screen DC takes screen coordinates, the same as GetWindowRect returns.
        for (int x = window.left; x < window.right; ++x) n += GetPixel(screen, x, window.top + captionHeight / 2) != CAPTION;
        return n;
    };
    EXPECT_EQ(GetPixel(screen, window.right - 2, window.top + 1), CAPTION);
    int shortTitle = titlePixels();
    EXPECT_GT(shortTitle, 0);
    SetWindowTextW(w, u"a much longer title than before");
    dev::pump();
    // An unpainted change would leave the count equal, so it must be strictly greater.
    EXPECT_GT(titlePixels(), shortTitle);
    ReleaseDC(nullptr, screen);
    DestroyWindow(w);
}

}  // namespace

namespace {

// A window made from AdjustWindowRect's answer has the client area asked for, with and without
// a caption; MulDiv rounds and fails as the system's does; GetCursorPos follows the stylus.
TEST_F(WmWindows, LayoutCalls) {
    // The casts give the list a single element type, which the braced loop needs.
    for (DWORD style : {DWORD(WS_OVERLAPPEDWINDOW), DWORD(WS_POPUP), DWORD(WS_CAPTION | WS_VSCROLL)}) {
        RECT want{0, 0, 160, 120};
        RECT r = want;
        ASSERT_TRUE(AdjustWindowRect(&r, style, FALSE));
        // AdjustWindowRect moves the edges outwards and may make left and top negative, so the
        // size is taken as a difference.
        HWND w = CreateWindowExW(0, u"WmTestWindow", u"sized", style, 10, 40, r.right - r.left, r.bottom - r.top,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(w);
        RECT client;
        GetClientRect(w, &client);
        int barWidth = (style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0;  // not counted, as there
        // AdjustWindowRect adds no room for a scroll bar, so with WS_VSCROLL the client is
        // narrower by the bar; adding it back gives 160 for every style.
        EXPECT_EQ(client.right + barWidth, want.right) << style;
        EXPECT_EQ(client.bottom, want.bottom) << style;
        DestroyWindow(w);
    }
    // Cleared first, so the error read below must come from the failed call.
    SetLastError(0);
    EXPECT_FALSE(AdjustWindowRect(nullptr, WS_OVERLAPPEDWINDOW, FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    struct Case {
        int number, numerator, denominator, want;
    };
    // Halves round away from zero: 10*3/4 is 7.5 and gives 8, and -7.5 gives -8. The product needs
    // 64 bits, as INT_MAX*INT_MAX/INT_MAX must give INT_MAX. A zero denominator or a result too
    // large for an int, such as INT_MAX*2, gives -1.
    const Case cases[] = {
        {10, 3, 4, 8},   {-10, 3, 4, -8},  {10, -3, 4, -8}, {10, 3, -4, -8}, {-10, -3, -4, -8},
        {5, 1, 2, 3},    {5, 1, 3, 2},     {7, 0, 5, 0},    {1, 1, 0, -1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},              {INT_MAX, 2, 1, -1},
        {INT_MIN, 1, 1, INT_MIN},                          {96, 12, 72, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.want) << c.number << "*" << c.numerator << "/" << c.denominator;

    dev::pointerDown(30, 200);
    // Released one pixel away from the press, so the check can tell the last position from the
    // first.
    dev::pointerUp(31, 201);
    POINT p{};
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 31);
    EXPECT_EQ(p.y, 201);
    EXPECT_FALSE(GetCursorPos(nullptr));
    dev::pump();
}

}  // namespace
