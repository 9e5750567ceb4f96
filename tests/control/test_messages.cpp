// The list's message interface: a new control's answers, indices, options, colours, the
// heights and rectangles, the font, numbers the control does not answer, and its destruction.
#include "tests/control/list_window.h"

#include <algorithm>

namespace {

using listtest::ListWindowTest;

using MessagesTest = ListWindowTest;

// Reads the state both through messages and directly from the record, before anything has been
// added or set. The window has had no font, so WM_GETFONT gives 0.
TEST_F(MessagesTest, ANewControlAnswersItsCreationValues) {
    EXPECT_EQ(send(SLM_GETCOUNT), 0);
    EXPECT_EQ(send(SLM_GETTOPINDEX), 0);
    EXPECT_EQ(send(SLM_GETCURSEL), 0);  // 0, not -1
    EXPECT_EQ(send(SLM_ISDRAGGING), 0);
    EXPECT_EQ(send(SLM_GETOPTIONS, ~WPARAM{0}), 0);
    EXPECT_EQ(SendMessageW(list, WM_GETFONT, 0, 0), 0);
    // In SLC_ index order, as COLORREF values with blue in the high byte: 0xC06040 is red 0x40,
    // green 0x60, blue 0xC0.
    const COLORREF defaults[SLC_COUNT] = {0xE0E0E0, 0xFFFFFF, 0xC06040, 0x000000,
                                          0xC06040, 0xF0F0F0, 0x000000, 0xDCDCDC,
                                          0x808080, 0xDCDCDC, 0x000000};
    for (int i = 0; i < SLC_COUNT; ++i) {
        EXPECT_EQ(static_cast<COLORREF>(send(SLM_GETCOLOR(i))), defaults[i]) << i;
    }
    SwipeListState* s = state();
    // No glide is running: the stop flag is already up and there is no thread.
    EXPECT_EQ(s->stopFlick, 1);
    EXPECT_EQ(s->pressed, 0);
    EXPECT_EQ(s->flickThread, nullptr);
    // Both thresholds come from the longer screen side, so they are equal in portrait and
    // landscape. The division truncates: a side of 640 gives 12.
    int side = std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(s->dragThresholdX, side / 50);
    EXPECT_EQ(s->dragThresholdY, side / 50);
    // With no font set, the default row height is the text height of the font a fresh window DC
    // carries.
    HDC dc = GetDC(list);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    ReleaseDC(list, dc);
    EXPECT_EQ(send(SLM_GETITEMHEIGHT, index(-1)), metrics.tmHeight);
    EXPECT_GT(metrics.tmHeight, 0);
}

// Both setters answer 0 for an index from 0 to count - 1 and -1 otherwise, and a refused index
// leaves the old value. With three items the value starts at 1, so a refused 3 must still read 1
// and an accepted 2 must read 2.
TEST_F(MessagesTest, TopIndexAndSelectionTakeIndicesInsideTheStore) {
    struct Case {
        int items;
        LONG index;
        LONG result;
    };
    const Case cases[] = {{0, 0, -1}, {0, -1, -1}, {3, 3, -1}, {3, -1, -1}, {3, 2, 0}, {3, 0, 0}};
    for (UINT set : {SLM_SETTOPINDEX, SLM_SETCURSEL}) {
        UINT get = set == SLM_SETTOPINDEX ? SLM_GETTOPINDEX : SLM_GETCURSEL;
        for (const Case& c : cases) {
            send(SLM_RESETCONTENT);
            for (int i = 0; i < c.items; ++i) add(TEXT("x"));
            if (c.items > 0) send(set, 1);
            LONG before = send(get);
            EXPECT_EQ(send(set, index(c.index)), c.result) << set << " " << c.index;
            EXPECT_EQ(send(get), c.result == 0 ? c.index : before) << set << " " << c.index;
        }
    }
}

// The new word is (before & ~clear) | set. The third case fixes the order: with the same bit in
// both arguments it ends up set, while setting before clearing would give 0.
TEST_F(MessagesTest, SetOptionsClearsFirstAndSetsSecond) {
    struct Case {
        DWORD before;
        WPARAM clear;
        LPARAM set;
        DWORD after;
    };
    const Case cases[] = {
        {SLO_LOOP, SLO_LOOP, 0, 0},
        {0, 0, SLO_LOOP, SLO_LOOP},
        {0, SLO_LOOP, SLO_LOOP, SLO_LOOP},
        {SLO_LOOP | SLO_SHADOW, SLO_LOOP, 0, SLO_SHADOW},
        {0, 0, 0x80000001, 0x80000001},  // bits without meaning are kept
    };
    for (const Case& c : cases) {
        state()->options = c.before;
        EXPECT_EQ(send(SLM_SETOPTIONS, c.clear, c.set), 0);
        EXPECT_EQ(static_cast<DWORD>(send(SLM_GETOPTIONS, 0xFFFFFFFF)), c.after);
    }
    state()->options = SLO_LOOP | SLO_SHADOW;
    // The argument is a mask and the answer is the masked bits themselves, not 0 or 1. A mask of 0
    // therefore reads 0 whatever is set.
    EXPECT_EQ(send(SLM_GETOPTIONS, SLO_LOOP), 2);
    EXPECT_EQ(send(SLM_GETOPTIONS, 0), 0);
}

// Every colour is written before the first is read, so two indices sharing storage would show the
// later value. Index 2, for example, must still read 0x030303.
TEST_F(MessagesTest, EachColourIsSetAndReadOnItsOwn) {
    for (int i = 0; i < SLC_COUNT; ++i) {
        EXPECT_EQ(send(SLM_SETCOLOR(i), 0, 0x010101 * (i + 1)), 0);
    }
    for (int i = 0; i < SLC_COUNT; ++i) {
        EXPECT_EQ(static_cast<COLORREF>(send(SLM_GETCOLOR(i))), 0x010101u * (i + 1)) << i;
    }
}

// The arguments would have an effect if a number were taken for one of the control's own: 1 is a
// valid index in a store of two, and 0x55 differs from the colour checked at the end.
TEST_F(MessagesTest, NumbersTheControlDoesNotAnswerGoToTheDefaultProcedure) {
    add(TEXT("a"));
    add(TEXT("b"));
    const UINT unlisted[] = {0x10000, 0x1000A, 0x10010, 0x10016, 0x10024, 0x1002F,
                             0x10046, 0x1005F, 0x10063, 0x10067, 0x20002};
    for (UINT msg : unlisted) {
        LRESULT expected = DefWindowProcW(list, msg, 1, 0x55);
        EXPECT_EQ(SendMessageW(list, msg, 1, 0x55), expected) << std::hex << msg;
    }
    EXPECT_EQ(send(SLM_GETCOUNT), 2);
    EXPECT_EQ(send(SLM_GETCURSEL), 0);
    EXPECT_EQ(send(SLM_GETTOPINDEX), 0);
    EXPECT_EQ(static_cast<COLORREF>(send(SLM_GETCOLOR(SLC_PRESSEDLINE))), 0u);
}

// An item's own height counts only with its flag and when it is not negative. So 30 without the
// flag and -5 with it both give the default 20, while a flagged 0 stays 0. Indices outside the
// store, here 4 and -2, answer the default too instead of failing.
TEST_F(MessagesTest, HeightsAndRectanglesUseTheEffectiveHeight) {
    send(SLM_SETITEMHEIGHT, index(-1), 20);
    addOwn(30);
    add(TEXT("no flag"), 0, 30);
    addOwn(-5);
    addOwn(0);
    struct Case {
        LONG index;
        LONG height;
    };
    const Case cases[] = {{-1, 20}, {0, 30}, {1, 20}, {2, 20}, {3, 0}, {4, 20}, {-2, 20}};
    for (const Case& c : cases) {
        EXPECT_EQ(send(SLM_GETITEMHEIGHT, index(c.index)), c.height) << c.index;
        // Filled with 9s so that a field left unwritten shows. The rectangle gives the row's size
        // from the origin, not its place in the view: top is 0 for every index.
        RECT rect{9, 9, 9, 9};
        EXPECT_EQ(send(SLM_GETITEMRECT, index(c.index), record(&rect)), 0) << c.index;
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.right, LIST_WIDTH);
        EXPECT_EQ(rect.bottom, c.height) << c.index;
    }
    EXPECT_EQ(send(SLM_SETITEMHEIGHT, index(-1), 40), 0);
    EXPECT_EQ(send(SLM_GETITEMHEIGHT, index(-1)), 40);
    // Item 1 has no own height, so it follows the new default at once.
    EXPECT_EQ(send(SLM_GETITEMHEIGHT, 1), 40);
}

// The expected heights are measured here with the same text metrics, since a negative lfHeight
// asks for a character height and tmHeight generally differs from it.
TEST_F(MessagesTest, SetFontMeasuresTheFontAndOverwritesTheDefaultHeight) {
    LOGFONTW lf{};
    lf.lfHeight = -30;
    HFONT font = CreateFontIndirectW(&lf);
    ASSERT_NE(font, nullptr);
    HDC dc = GetDC(list);
    TEXTMETRICW plain{}, big{};
    GetTextMetricsW(dc, &plain);
    HGDIOBJ old = SelectObject(dc, font);
    GetTextMetricsW(dc, &big);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    // With equal heights the checks below could not tell the two fonts apart.
    ASSERT_NE(plain.tmHeight, big.tmHeight);

    // A height set by hand does not survive WM_SETFONT, so a caller who wants its own height must
    // set it after the font.
    send(SLM_SETITEMHEIGHT, index(-1), 7);
    EXPECT_EQ(send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE), 0);
    EXPECT_EQ(SendMessageW(list, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    EXPECT_EQ(send(SLM_GETITEMHEIGHT, index(-1)), big.tmHeight);
    EXPECT_EQ(send(WM_SETFONT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(list, WM_GETFONT, 0, 0), 0);
    EXPECT_EQ(send(SLM_GETITEMHEIGHT, index(-1)), plain.tmHeight);
    // Deleted only once the control has been given font 0 and no longer holds this one.
    DeleteObject(font);
}

TEST_F(MessagesTest, CancelPressEndsTheHighlightButNotADrag) {
    state()->pressed = 1;
    state()->dragging = 1;
    SetCapture(list);
    EXPECT_EQ(send(SLM_CANCELPRESS), 0);
    EXPECT_EQ(state()->pressed, 0);
    EXPECT_EQ(send(SLM_ISDRAGGING), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    state()->dragging = 0;
}

// A nonzero result refuses the destruction and comes back as the result of WM_DESTROY.
LONG failingDestroy(ItemStore*) { return 5; }

// WM_DESTROY is sent as an ordinary message, so the window itself lives on and can still be asked
// for its state between the steps.
TEST_F(MessagesTest, DestroyReleasesTheStateUnlessTheStoreRefuses) {
    add(TEXT("kept"));
    send(SLM_SETOP, SLOT_DESTROY, reinterpret_cast<LPARAM>(&failingDestroy));
    SwipeListState* kept = state();
    EXPECT_EQ(send(WM_DESTROY), 5);
    EXPECT_EQ(state(), kept);  // the record stays with the window
    // The back buffer is gone even though the store refused, so the second destroy starts from a
    // record without one.
    EXPECT_EQ(kept->backDC, nullptr);
    // A store that can release after all: the second destroy frees everything.
    send(SLM_SETOP, SLOT_DESTROY, reinterpret_cast<LPARAM>(&storeClear));
    EXPECT_EQ(send(WM_DESTROY), 0);
    EXPECT_EQ(state(), nullptr);
    EXPECT_EQ(send(SLM_GETCOUNT), 0);  // no state: the default procedure answers
    // Destroying the window sends WM_DESTROY once more, this time with no state attached.
    EXPECT_TRUE(DestroyWindow(list));
}

}  // namespace
