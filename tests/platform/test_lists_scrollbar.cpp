// Scroll bars: the range, page and position rules of SetScrollInfo, a window's own bars taking
// their edge of the window and coming and going with the range, and the codes a stylus press
// on each part sends (to the window itself, or to a SCROLLBAR control's parent).
#include "tests/platform/test_lists_support.h"

#include <functional>

namespace {

using liststest::ListsTest;
using wmtest::Recorder;

// Checks scroll bars from two sides: the numbers the API stores and returns, and the messages a
// stylus press produces. The press tests clear the recorder's log, tap or drag at points worked
// out from the bar's geometry, and compare the logged WM_VSCROLL and WM_HSCROLL messages with an
// expected list. A window's own bars report to that window with a null lParam, while a SCROLLBAR
// control reports to its parent with its handle. A press only sends codes and leaves the position
// alone, so one bar can serve several presses in a row.
class ScrollBars : public ListsTest {};

// One scroll message in comparable form, so that a whole press can be checked as a list in order.
struct Code {
    UINT message;
    int code;
    int pos;      // HIWORD of wParam
    LPARAM from;  // lParam
    bool operator==(const Code&) const = default;
};

// Picks the scroll messages out of the log by the window that received them, in order of arrival.
// The position goes through short so that a negative one keeps its sign.
std::vector<Code> scrollCodes(HWND to) {
    std::vector<Code> out;
    for (auto& r : Recorder::get().log)
        if (r.hwnd == to && (r.message == WM_VSCROLL || r.message == WM_HSCROLL))
            out.push_back(Code{r.message, LOWORD(r.wParam), static_cast<short>(HIWORD(r.wParam)), r.lParam});
    return out;
}

// Text for failure messages: a line down and its end read "1@0 8@0 ". The message and the sender
// are left out.
std::string show(const std::vector<Code>& codes) {
    std::string s;
    for (auto& c : codes) s += std::to_string(c.code) + "@" + std::to_string(c.pos) + " ";
    return s;
}

TEST_F(ScrollBars, SetScrollInfoKeepsPageAndPositionInsideTheRange) {
    HWND bar = child(u"SCROLLBAR", SBS_VERT, RECT{0, 0, 13, 100});
    // With a page, the last position is max - page + 1, so 95 in 0..100 with page 10 becomes 91.
    // The page is cut to the size of the range first: 50 in 0..9 becomes 10, which leaves 0 as the
    // only position. Without a page the position may reach max, and a max below min collapses the
    // range to min.
    struct Case {
        const char* name;
        int min, max;
        UINT page;
        int pos;
        UINT wantPage;
        int wantPos;
        int returned;
    } cases[] = {
        {"inside", 0, 100, 10, 50, 10, 50, 50},
        {"past the last page", 0, 100, 10, 95, 10, 91, 91},
        {"below the range", 10, 20, 0, 3, 0, 10, 10},
        {"page wider than the range", 0, 9, 50, 5, 10, 0, 0},
        {"negative range", -50, -10, 5, -20, 5, -20, -20},
        {"max below min", 5, 1, 0, 9, 0, 5, 5},
    };
    for (const Case& c : cases) {
        // SIF_ALL replaces range, page and position together, so nothing from the previous row
        // carries over on the shared bar.
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, c.min, c.max, c.page, c.pos, 0};
        EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, FALSE), c.returned) << c.name;
        SCROLLINFO got{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got)) << c.name;
        EXPECT_EQ(got.nPage, c.wantPage) << c.name;
        EXPECT_EQ(got.nPos, c.wantPos) << c.name;
        EXPECT_EQ(got.nTrackPos, c.wantPos) << c.name;
        EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), c.wantPos) << c.name;
    }
    // Relies on the last row having left the bar at 5..5 with position 5. The new position 2 lies
    // outside that range, but the call returns the old one.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 2, FALSE), 5);  // the previous position
    int lo = 0, hi = 0;
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &lo, &hi));
    EXPECT_EQ(lo, 5);
    EXPECT_EQ(hi, 5);
}

TEST_F(ScrollBars, BadCallsFailWithTheSystemsErrors) {
    // Created without a scroll bar style, which is what the "no such bar" row needs. The rows with
    // a bad argument use it too, and expect the argument to be reported rather than the missing
    // bar.
    HWND plain = wmtest::createChild(parent, 3, RECT{0, 0, 50, 50});
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 10, 0, 0, 0};
    SCROLLINFO wrongSize = si;
    wrongSize.cbSize = 3;
    struct Case {
        const char* name;
        std::function<BOOL()> call;
        DWORD error;
    } cases[] = {
        {"null window", [&] { return GetScrollInfo(nullptr, SB_VERT, &si); }, ERROR_INVALID_HANDLE},
        {"wrong size", [&] { return GetScrollInfo(plain, SB_VERT, &wrongSize); }, ERROR_INVALID_PARAMETER},
        {"no such bar", [&] { return GetScrollInfo(plain, SB_VERT, &si); }, ERROR_NO_SCROLLBARS},
        {"bad bar", [&] { return static_cast<BOOL>(SetScrollInfo(plain, 9, &si, FALSE)); }, ERROR_INVALID_PARAMETER},
        {"null info", [&] { return static_cast<BOOL>(SetScrollInfo(plain, SB_VERT, nullptr, FALSE)); },
         ERROR_INVALID_PARAMETER},
        {"bad arrows", [&] { return EnableScrollBar(plain, SB_VERT, 7); }, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that an error left by the row before cannot pass for this
        // one's.
        SetLastError(0);
        EXPECT_EQ(c.call(), 0) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
}

TEST_F(ScrollBars, AWindowsBarTakesItsEdgeAndComesAndGoesWithTheRange) {
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    HWND w = wmtest::createChild(parent, 3, RECT{10, 10, 110, 90}, WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
    RECT rc;
    GetClientRect(w, &rc);
    // The window is 100 x 80 and has no other border, so the client area is short by exactly one
    // bar in each direction.
    EXPECT_EQ(rc.right, 100 - bar);
    EXPECT_EQ(rc.bottom, 80 - GetSystemMetrics(SM_CYHSCROLL));
    // Start values no bar would give here, so a call that wrote nothing would show up.
    int lo = -1, hi = -1;
    GetScrollRange(w, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 100);  // a bar given by style starts at 0..100

    Recorder::get().log.clear();
    // A page of 10 covers all ten positions of 0..9, so there is nothing to scroll and the bar is
    // taken away. SIF_POS is not set, so the 0 given as position is not used.
    SCROLLINFO none{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 9, 10, 0, 0};
    SetScrollInfo(w, SB_VERT, &none, TRUE);
    GetClientRect(w, &rc);
    EXPECT_EQ(rc.right, 100);
    EXPECT_FALSE(GetWindowLongW(w, GWL_STYLE) & WS_VSCROLL);
    auto sizes = Recorder::get().of(WM_SIZE);
    // Losing the bar widens the client area from 100 - bar to 100, and the window must hear of it
    // once, not once for each step of the change.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 100);

    none.fMask |= SIF_DISABLENOSCROLL;  // kept, disabled, when nothing scrolls
    SetScrollInfo(w, SB_VERT, &none, TRUE);
    EXPECT_TRUE(GetWindowLongW(w, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(ShowScrollBar(w, SB_BOTH, FALSE));
    GetClientRect(w, &rc);
    EXPECT_EQ(rc.right, 100);
    EXPECT_EQ(rc.bottom, 80);
}

// A 13 x 130 vertical bar at 96 dpi: arrows 0..13 and 117..130, a 10-of-110 page thumb.
class BarPresses : public ScrollBars {
protected:
    // The page of 10 in 0..109 leaves positions 0..100, so 50 puts the thumb in the middle. The
    // log is cleared after the pump, so the tests see only what their own presses send.
    void SetUp() override {
        ScrollBars::SetUp();
        bar = child(u"SCROLLBAR", SBS_VERT, RECT{20, 20, 33, 150});
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 109, 10, 50, 0};
        SetScrollInfo(bar, SB_CTL, &si, TRUE);
        dev::pump();
        Recorder::get().log.clear();
    }
    HWND bar = nullptr;
};

TEST_F(BarPresses, EachPartSendsItsCodeThenEndScroll) {
    auto ctl = reinterpret_cast<LPARAM>(bar);
    // With the thumb at 60..70, y = 20 lies between the up arrow and the thumb, and y = 110
    // between the thumb and the down arrow at 117. The thumb stays there for all four rows because
    // nobody answers the codes by moving it.
    struct Case {
        const char* name;
        int y;  // px down the bar
        int code;
    } cases[] = {
        {"up arrow", 5, SB_LINEUP},
        {"above the thumb", 20, SB_PAGEUP},
        {"below the thumb", 110, SB_PAGEDOWN},
        {"down arrow", 125, SB_LINEDOWN},
    };
    for (const Case& c : cases) {
        Recorder::get().log.clear();
        tap(bar, 6, c.y);
        std::vector<Code> want = {{WM_VSCROLL, c.code, 0, ctl}, {WM_VSCROLL, SB_ENDSCROLL, 0, ctl}};
        EXPECT_EQ(scrollCodes(parent), want) << c.name << ": " << show(scrollCodes(parent));
    }
}

TEST_F(BarPresses, ADraggedThumbTracksThenLandsWhereItWasDropped) {
    auto ctl = reinterpret_cast<LPARAM>(bar);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(bar, SB_CTL, &si);
    // The thumb is 10 px of a 104 px track: at 50 of 0..100 it starts at 13 + 47 = 60.
    POINT from = onScreen(bar, 6, 65), to = onScreen(bar, 6, 75);
    // The whole drag is queued before the pump, so the press finds its move and its lift already
    // waiting.
    dev::pointerDown(from.x, from.y);
    dev::pointerMove(to.x, to.y);
    dev::pointerUp(to.x, to.y);
    dev::pump();
    auto codes = scrollCodes(parent);
    ASSERT_EQ(codes.size(), 3u) << show(codes);
    EXPECT_EQ(codes[0].code, SB_THUMBTRACK);
    // The thumb can travel 104 - 10 = 94 px for 100 positions, so 10 px is a little over ten
    // positions. Only the direction is checked, which leaves the rounding open.
    EXPECT_GT(codes[0].pos, 50);
    EXPECT_EQ(codes[1], (Code{WM_VSCROLL, SB_THUMBPOSITION, codes[0].pos, ctl}));
    EXPECT_EQ(codes[2].code, SB_ENDSCROLL);
    // The program moves the bar; the press did not.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
}

TEST_F(BarPresses, AHeldArrowRepeatsOnTheDeviceClockUntilLifted) {
    POINT at = onScreen(bar, 6, 125);
    // Static because the timer callback captures nothing.
    static POINT liftAt;
    liftAt = at;
    // Lifted 950 ms after the press: repeats at 400, 500, ... 900 ms.
    SetTimer(nullptr, 0, 950, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        dev::pointerUp(liftAt.x, liftAt.y);
    });
    dev::pointerDown(at.x, at.y);
    dev::pump();
    auto codes = scrollCodes(parent);
    // One code at the press, six repeats from 400 to 900 ms, and the end code make 8.
    ASSERT_EQ(codes.size(), 8u) << show(codes);
    for (size_t i = 0; i + 1 < codes.size(); ++i) EXPECT_EQ(codes[i].code, SB_LINEDOWN);
    EXPECT_EQ(codes.back().code, SB_ENDSCROLL);
}

TEST_F(BarPresses, DisabledArrowsAndAUselessBarIgnoreTheStylus) {
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_DOWN));
    EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_DOWN));  // already so
    tap(bar, 6, 125);
    EXPECT_TRUE(scrollCodes(parent).empty());
    // The other arrow still works and sends its two codes, SB_LINEUP and SB_ENDSCROLL.
    tap(bar, 6, 5);
    EXPECT_EQ(scrollCodes(parent).size(), 2u);
    Recorder::get().log.clear();
    // With a range of 0..0 there is nowhere to scroll, so even the up arrow, which has just
    // worked, must send nothing.
    SetScrollRange(bar, SB_CTL, 0, 0, TRUE);
    tap(bar, 6, 5);
    EXPECT_TRUE(scrollCodes(parent).empty());
}

TEST_F(ScrollBars, PressesReachTheWindowForItsOwnBarsAndTheParentForAControl) {
    HWND w = wmtest::createChild(parent, 3, RECT{10, 10, 110, 130}, WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
    HWND horz = child(u"SCROLLBAR", SBS_HORZ, RECT{120, 10, 220, 23});
    SetScrollRange(horz, SB_CTL, 0, 10, FALSE);
    SetScrollPos(horz, SB_CTL, 5, FALSE);
    dev::pump();
    RECT rc;
    // The window's own bars lie outside its client area. Points past rc.right or rc.bottom, still
    // counted from the client origin, therefore land on them.
    GetClientRect(w, &rc);
    struct Case {
        const char* name;
        HWND pressed;
        POINT at;  // client coordinates of the pressed window
        HWND hears;
        UINT message;
        int code;
        LPARAM from;
    } cases[] = {
        {"own vertical, down arrow", w, {rc.right + 6, rc.bottom - 5}, w, WM_VSCROLL, SB_LINEDOWN, 0},
        {"own vertical, up arrow", w, {rc.right + 6, 5}, w, WM_VSCROLL, SB_LINEUP, 0},
        {"own horizontal, left arrow", w, {5, rc.bottom + 6}, w, WM_HSCROLL, SB_LINELEFT, 0},
        {"own horizontal, right of the thumb", w, {rc.right - 20, rc.bottom + 6}, w, WM_HSCROLL, SB_PAGERIGHT, 0},
        {"control, right arrow", horz, {95, 6}, parent, WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(horz)},
        {"control, left of the thumb", horz, {20, 6}, parent, WM_HSCROLL, SB_PAGELEFT, reinterpret_cast<LPARAM>(horz)},
    };
    for (const Case& c : cases) {
        // Cleared for each row, since several rows press the same window and would otherwise add
        // up.
        Recorder::get().log.clear();
        tap(c.pressed, c.at.x, c.at.y);
        std::vector<Code> want = {{c.message, c.code, 0, c.from}, {c.message, SB_ENDSCROLL, 0, c.from}};
        EXPECT_EQ(scrollCodes(c.hears), want) << c.name << ": " << show(scrollCodes(c.hears));
        // A press on a bar must not also arrive as a click in a client area, so no window in the
        // log may have a WM_LBUTTONDOWN.
        EXPECT_TRUE(Recorder::get().of(WM_LBUTTONDOWN).empty()) << c.name;
    }
}

}  // namespace
