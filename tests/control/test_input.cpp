// Pointer and key input through the device's input queue and the list's messages: the press
// row, the drag start and its stroke segments, what a release hands to the glide, the keys and
// the resize clamp.
#include "tests/control/test_flick_fixture.h"

namespace glidetest {
namespace {

class InputTest : public ListTest {
protected:
    // Room below the rows for the gesture examples, which press at y 100 and drag to y 300.
    void makeTall() {
        MoveWindow(list, 0, 0, LIST_WIDTH, 400, TRUE);
        dev::pump();
    }

    // Paints of the list that happen while f runs, nothing else being pumped.
    template <typename F>
    int paintsDuring(F f) {
        dev::pump();
        int paints = 0;
        const int hook = dev::addMessageHook({[&](const dev::MessageEvent& e) {
                                                  if (e.hwnd == list && e.message == WM_PAINT) {
                                                      ++paints;
                                                  }
                                              },
                                              nullptr});
        f();
        dev::removeMessageHook(hook);
        return paints;
    }

    static LPARAM at(int x, int y) { return MAKELPARAM(x, y); }
};

TEST_F(InputTest, TapSelectsTheItemAndEndsWithoutAGlide) {
    down(10, 45);
    SwipeListState* s = state();
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(GetCapture(), list);
    EXPECT_EQ(s->pressed, 1);
    EXPECT_EQ(s->dragging.load(), 0);
    EXPECT_EQ(s->currentIndex, 2);
    EXPECT_EQ(SendMessageW(list, SLM_GETCURSEL, 0, 0), 2);

    move(15, 50);  // within both thresholds: nothing recorded
    EXPECT_EQ(s->pointerX, 10);
    EXPECT_EQ(s->pointerY.load(), 45);
    EXPECT_EQ(s->dragging.load(), 0);

    up(15, 50);
    EXPECT_EQ(s->pressed, 0);
    EXPECT_EQ(s->dragging.load(), 0);
    EXPECT_EQ(s->currentIndex, 2);
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_TRUE(dev::runUntilIdle());
    EXPECT_TRUE(notes.empty()) << notesText();
}

TEST_F(InputTest, PressFindsTheRowUnderThePointer) {
    struct Row {
        bool loop;
        LONG top;
        int y;
        LONG expected;
    };
    const Row rows[] = {
        {false, 3, 0, 3},    // line 0 is row topIndex
        {false, 3, 20, 3},   // a line where a row begins belongs to the row above
        {false, 3, 21, 4},
        {false, 8, 50, -1},  // below the last row
        {true, 8, 50, 0},    // the row drawn there in a circular list
        {true, 8, 90, 2},
        {true, 12, 5, 2},    // a top beyond the items, left over after deletions
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("loop " + std::to_string(row.loop) + ", top " + std::to_string(row.top) +
                     ", y " + std::to_string(row.y));
        setLoop(row.loop);
        state()->topIndex.store(row.top);
        SendMessageW(list, WM_LBUTTONDOWN, 0, at(10, row.y));
        EXPECT_EQ(state()->currentIndex, row.expected);
        SendMessageW(list, WM_LBUTTONUP, 0, at(10, row.y));
    }
    SendMessageW(list, SLM_RESETCONTENT, 0, 0);
    SendMessageW(list, WM_LBUTTONDOWN, 0, at(10, 5));
    EXPECT_EQ(state()->currentIndex, -1);
}

// Thresholds of 12 pixels: press at y 100, moves to 110, 130, 160, 10 ms apart, release at 170.
// The segment runs from the press point, so the glide gets dy 70 and the time since the press:
// a glide of 175 steps when released at once, 31 after a pause (dt 230).
TEST_F(InputTest, ReleaseHandsTheWholeSegmentSinceThePress) {
    struct Row {
        uint32_t releaseAt;  // ms after the press
        uint32_t steps;
    };
    const Row rows[] = {{40, 175}, {230, 31}};
    makeTall();
    setLoop(true);  // keeps items in view for the whole glide
    for (const Row& row : rows) {
        SCOPED_TRACE("release at " + std::to_string(row.releaseAt));
        notes.clear();
        SwipeListState* s = state();
        const uint32_t pressTime = dev::now();
        down(20, 100);
        dev::advance(10);
        move(20, 110);
        EXPECT_EQ(s->dragging.load(), 0);
        EXPECT_EQ(s->pointerY.load(), 100);
        dev::advance(10);
        move(20, 130);
        EXPECT_EQ(s->dragging.load(), 1);
        EXPECT_EQ(s->direction, 1);
        EXPECT_EQ(s->pointerY.load(), 130);
        dev::advance(10);
        move(20, 160);
        EXPECT_EQ(s->anchorY, 100);
        EXPECT_EQ(s->anchorTick, pressTime);
        EXPECT_EQ(s->pressed, 1);  // the item stays highlighted while dragged
        dev::advance(row.releaseAt - 30);
        const uint32_t releaseTime = dev::now();
        up(20, 170);
        EXPECT_EQ(s->pressed, 0);
        EXPECT_EQ(s->dragging.load(), 1);
        EXPECT_EQ(s->releaseTick, releaseTime);
        ASSERT_TRUE(dev::runUntilIdle());
        expectOneGlide(releaseTime, releaseTime + row.steps * FLICK_STEP_MS);
    }
}

// Down to 300 and back up in moves of 10 to 250: every upward move starts a new segment, so the
// release hands over dy -10 from 260 and the 10 ms since the last move: the glide of dy -300
// over 300 ms, 100 steps and 999 pixels up.
TEST_F(InputTest, MovingBackStartsANewSegmentEveryMove) {
    makeTall();
    setLoop(true);
    down(20, 100);
    for (int y = 110; y <= 300; y += 10) {
        dev::advance(10);
        move(20, y);
    }
    for (int y = 290; y >= 250; y -= 10) {
        dev::advance(10);
        const uint32_t moveTime = dev::now();
        move(20, y);
        EXPECT_EQ(state()->anchorY, y + 10);
        EXPECT_EQ(state()->anchorTick, moveTime);
        EXPECT_EQ(state()->direction, 1);  // block B puts it back: the pointer is below the press
    }
    dev::advance(10);
    const uint32_t releaseTime = dev::now();
    up(20, 250);
    const LONG releasedAt = state()->pointerY.load();
    const std::vector<LONG> changes = traceGlide();
    EXPECT_EQ(changes.size(), 100u);
    EXPECT_EQ(state()->pointerY.load() - releasedAt, -999);
    expectOneGlide(releaseTime, releaseTime + 100 * FLICK_STEP_MS);
}

TEST_F(InputTest, SidewaysDragStartsWithoutDirection) {
    SwipeListState* s = state();
    down(100, 50);
    dev::advance(10);
    move(115, 50);
    EXPECT_EQ(s->dragging.load(), 1);
    EXPECT_EQ(s->direction, 0);
    EXPECT_EQ(s->pointerX, 115);
    dev::advance(10);
    const uint32_t moveTime = dev::now();
    move(115, 55);  // the first vertical move: a segment from the drag-start point
    EXPECT_EQ(s->anchorX, 115);
    EXPECT_EQ(s->anchorY, 50);
    EXPECT_EQ(s->anchorTick, moveTime);
    EXPECT_EQ(s->direction, 1);
    EXPECT_EQ(s->pointerY.load(), 55);
}

TEST_F(InputTest, LosingTheCaptureKeepsTheDrag) {
    setLoop(true);
    down(10, 20);
    dev::advance(10);
    move(10, 50);
    ASSERT_EQ(GetCapture(), list);
    ReleaseCapture();
    SendMessageW(list, WM_CAPTURECHANGED, 0, 0);
    EXPECT_EQ(state()->pressed, 1);
    EXPECT_EQ(state()->dragging.load(), 1);
    dev::advance(10);
    up(10, 60);  // still over the list
    ASSERT_TRUE(dev::runUntilIdle());
    ASSERT_EQ(notes.size(), 2u) << notesText();
}

TEST_F(InputTest, KeysMoveTheTopRow) {
    struct Row {
        const char* name;
        bool empty;
        LONG top;
        WPARAM key;
        LONG expected;
        bool moves;  // repaints before the handler returns
    };
    const Row rows[] = {
        {"End", false, 3, VK_END, LAST_PAGE_TOP, true},
        {"End from beyond the last page", false, 8, VK_END, LAST_PAGE_TOP, true},
        {"End on an empty list", true, 0, VK_END, 0, true},
        {"Home", false, 5, VK_HOME, 0, true},
        {"Up", false, 4, VK_UP, 3, true},
        {"Up at the top", false, 0, VK_UP, 0, false},
        {"Down past the last-page top", false, LAST_PAGE_TOP, VK_DOWN, LAST_PAGE_TOP + 1, true},
        {"Down at the last item", false, ROWS - 1, VK_DOWN, ROWS - 1, false},
        {"Down on an empty list", true, 0, VK_DOWN, 0, false},
        {"another key", false, 4, VK_LEFT, 4, false},
        {"the code compared whole", false, 4, 0x10000 | VK_DOWN, 4, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.empty) SendMessageW(list, SLM_RESETCONTENT, 0, 0);
        state()->topIndex.store(row.top);
        const int paints = paintsDuring([&] { SendMessageW(list, WM_KEYDOWN, row.key, 0); });
        EXPECT_EQ(state()->topIndex.load(), row.expected);
        EXPECT_EQ(paints, row.moves ? 1 : 0);
        EXPECT_EQ(GetFocus(), list);
        if (row.empty) {
            for (LONG i = 0; i < ROWS; ++i) addItem(list, u"row");
        }
    }
    setLoop(true);  // keys do not wrap
    state()->topIndex.store(ROWS - 1);
    SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(state()->topIndex.load(), ROWS - 1);
}

TEST_F(InputTest, DesktopKeysAndTheWheelMoveByPagesAndWholeRows) {
    constexpr int NOTCH = WHEEL_DELTA;
    struct Row {
        const char* name;
        DWORD options;
        LONG top;
        UINT message;  // WM_KEYDOWN with key, or WM_MOUSEWHEEL with the turn
        int value;
        LONG expected;
    };
    // Ten rows of 20 pixels in a view of 100: a page is five rows, the last-page top 6.
    const Row rows[] = {
        {"PageDown: the first row not wholly in view", SLO_DESKTOPKEYS, 0, WM_KEYDOWN, VK_NEXT, 5},
        {"PageDown stops at the last page", SLO_DESKTOPKEYS, 3, WM_KEYDOWN, VK_NEXT, LAST_PAGE_TOP},
        {"PageDown at the last page", SLO_DESKTOPKEYS, LAST_PAGE_TOP, WM_KEYDOWN, VK_NEXT, LAST_PAGE_TOP},
        {"PageDown beyond the last page stays", SLO_DESKTOPKEYS | SLO_LOOP, 8, WM_KEYDOWN, VK_NEXT, 8},
        {"PageUp: the old top just below the view", SLO_DESKTOPKEYS, LAST_PAGE_TOP, WM_KEYDOWN, VK_PRIOR, 1},
        {"PageUp stops at 0", SLO_DESKTOPKEYS, 3, WM_KEYDOWN, VK_PRIOR, 0},
        {"PageUp at 0", SLO_DESKTOPKEYS, 0, WM_KEYDOWN, VK_PRIOR, 0},
        {"PageDown without the option", 0, 0, WM_KEYDOWN, VK_NEXT, 0},
        {"PageUp without the option", 0, 4, WM_KEYDOWN, VK_PRIOR, 4},
        {"a notch toward the user: three rows down", SLO_DESKTOPKEYS, 0, WM_MOUSEWHEEL, -NOTCH, 3},
        {"a notch away: three rows up", SLO_DESKTOPKEYS, 5, WM_MOUSEWHEEL, NOTCH, 2},
        {"two notches stop at the last page", SLO_DESKTOPKEYS, 2, WM_MOUSEWHEEL, -2 * NOTCH, LAST_PAGE_TOP},
        {"three notches stop at 0", SLO_DESKTOPKEYS, 4, WM_MOUSEWHEEL, 3 * NOTCH, 0},
        {"beyond the last page it does not come back", SLO_DESKTOPKEYS | SLO_LOOP, 8, WM_MOUSEWHEEL, -NOTCH, 8},
        {"a third of a notch is a row", SLO_DESKTOPKEYS, 4, WM_MOUSEWHEEL, NOTCH / 3, 3},
        {"the wheel without the option", SLO_NOTIFY, 0, WM_MOUSEWHEEL, -NOTCH, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SendMessageW(list, SLM_SETOPTIONS, ~WPARAM{0}, row.options | SLO_NOTIFY);
        state()->topIndex.store(row.top);
        state()->wheelRemainder = 0;
        const WPARAM wParam = row.message == WM_KEYDOWN
                                  ? static_cast<WPARAM>(row.value)
                                  : MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(row.value)));
        const int paints = paintsDuring([&] { SendMessageW(list, row.message, wParam, 0); });
        EXPECT_EQ(state()->topIndex.load(), row.expected);
        const bool moved = row.expected != row.top;
        EXPECT_EQ(paints, moved ? 1 : 0);  // drawn before the handler returns, as for the keys
        MSG told{};
        const bool posted = PeekMessageW(&told, parent, SLN_TOPCHANGED, SLN_TOPCHANGED, PM_REMOVE);
        EXPECT_EQ(posted, moved);
        if (posted) {
            EXPECT_EQ(told.wParam, static_cast<WPARAM>(row.expected));
        }
    }

    // A wheel of finer steps: half notches add up to whole rows, a turn back starts afresh.
    SendMessageW(list, SLM_SETOPTIONS, ~WPARAM{0}, SLO_DESKTOPKEYS);
    state()->topIndex.store(0);
    state()->wheelRemainder = 0;
    struct Turn {
        int delta;
        LONG top;
    };
    // Half a notch is 1.5 rows: one now, and the half row with the next turn. A turn back
    // drops what the other way left.
    const Turn turns[] = {{-NOTCH / 2, 1}, {-NOTCH / 2, 3}, {NOTCH / 4, 3}, {NOTCH / 4, 2}};
    for (const Turn& turn : turns) {
        SendMessageW(list, WM_MOUSEWHEEL,
                     MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(turn.delta))), 0);
        EXPECT_EQ(state()->topIndex.load(), turn.top) << turn.delta;
    }

    // A row taller than the view is a page of its own.
    SendMessageW(list, SLM_SETITEMHEIGHT, 0, 150);
    SendMessageW(list, SLM_SETITEMFLAGS, 0, SLIF_OWNHEIGHT);
    state()->topIndex.store(0);
    SendMessageW(list, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(state()->topIndex.load(), 1);
    SendMessageW(list, WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(state()->topIndex.load(), 0);
}

TEST_F(InputTest, OnlyAMoveWithTheButtonHeldTakesTheFocus) {
    HWND edit = CreateWindowExW(0, TEXT("EDIT"), TEXT(""), WS_CHILD | WS_VISIBLE, 0, 110, 100, 20,
                                parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
    SendMessageW(list, WM_MOUSEMOVE, 0, at(10, 10));  // a mouse passing over the list
    EXPECT_EQ(GetFocus(), edit);
    SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, at(10, 12));  // a stylus, or a pressed mouse
    EXPECT_EQ(GetFocus(), list);
}

TEST_F(InputTest, ResizeClampsTheTopRow) {
    struct Row {
        const char* name;
        bool loop;
        bool empty;
        int height;  // client height, pixels
        LONG top;
        LONG expected;
        bool repaints;
    };
    const Row rows[] = {
        {"shorter: the last page starts later", false, false, 60, 9, 8, true},
        {"circular too", true, false, 60, 9, 8, true},
        {"taller: the last page starts earlier", false, false, 140, 5, 4, true},
        {"within bounds", false, false, 140, 2, 2, false},
        {"negative", false, false, 100, -3, 0, false},
        {"empty list", false, true, 100, 4, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setLoop(row.loop);
        if (row.empty) SendMessageW(list, SLM_RESETCONTENT, 0, 0);
        MoveWindow(list, 0, 0, LIST_WIDTH, row.height, TRUE);
        dev::pump();
        state()->topIndex.store(row.top);
        const int paints = paintsDuring(
            [&] { SendMessageW(list, WM_SIZE, 0, MAKELPARAM(LIST_WIDTH, row.height)); });
        EXPECT_EQ(state()->topIndex.load(), row.expected);
        EXPECT_EQ(paints, row.repaints ? 1 : 0);
    }
    // Through the window system: Down past the last page, then a resize brings it back.
    SendMessageW(list, SLM_RESETCONTENT, 0, 0);
    for (LONG i = 0; i < ROWS; ++i) addItem(list, u"row");
    setLoop(true);
    MoveWindow(list, 0, 0, LIST_WIDTH, LIST_HEIGHT, TRUE);
    dev::pump();
    state()->topIndex.store(LAST_PAGE_TOP);
    SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(state()->topIndex.load(), LAST_PAGE_TOP + 1);
    MoveWindow(list, 0, 0, LIST_WIDTH, LIST_HEIGHT - 1, TRUE);
    dev::pump();
    // 99 lines: items 6..9 (80) fit, 5..9 (100) do not.
    EXPECT_EQ(state()->topIndex.load(), LAST_PAGE_TOP);
}

}  // namespace
}  // namespace glidetest
