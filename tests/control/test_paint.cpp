// Painting: which rows a paint draws and where (recorded by draw operations put into the two
// slots), what reaches the screen (pixel probes and a few reference images), pressed colours,
// shadow, separators, failing draw operations and heights that would never reach the bottom.
#include "tests/control/list_window.h"
#include "tests/support/refimage.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using listtest::ListWindowTest;

// One row as the paint handed it to a draw operation.
struct DrawnRow {
    bool item;
    LONG index;  // item rows only
    // Client coordinates with bottom exclusive; a row partly scrolled off has a negative top.
    LONG top, bottom;
    bool operator==(const DrawnRow&) const = default;
};

// The draw operations are plain functions without a context of their own, so they leave their
// records in this global; SetUp and paint() empty it.
std::vector<DrawnRow> drawnRows;
LONG failAtIndex = -1000;  // the item row whose drawing fails with FAIL_RESULT
constexpr LONG FAIL_RESULT = 7;

// Records the row before deciding whether to fail, so a failing row is still in drawnRows, as the
// last one. Other rows go on to the default drawing, so pixels can be checked with the recorder in
// place.
LONG recordItem(HWND window, UINT msg, WPARAM wParam, DrawItemInfo* info) {
    drawnRows.push_back({true, info->index, info->rect->top, info->rect->bottom});
    if (info->index == failAtIndex) return FAIL_RESULT;
    return defaultDrawItem(window, msg, wParam, info);
}
LONG recordEmpty(HWND window, UINT msg, WPARAM wParam, DrawItemInfo* info) {
    drawnRows.push_back({false, 0, info->rect->top, info->rect->bottom});
    return defaultDrawEmpty(window, msg, wParam, info);
}

std::string describe(const std::vector<DrawnRow>& rows) {
    std::string s;
    for (const DrawnRow& r : rows) {
        s += (r.item ? "item " + std::to_string(r.index) : std::string("empty")) + " [" +
             std::to_string(r.top) + "," + std::to_string(r.bottom) + ") ";
    }
    return s;
}

// A screen pixel (0x00RRGGBB) as a COLORREF (0x00BBGGRR).
COLORREF colorrefOf(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

DrawnRow item(LONG index, LONG top, LONG bottom) { return {true, index, top, bottom}; }
DrawnRow empty(LONG top, LONG bottom) { return {false, 0, top, bottom}; }

class PaintTest : public ListWindowTest {
protected:
    void SetUp() override {
        ListWindowTest::SetUp();
        drawnRows.clear();
        failAtIndex = -1000;
    }

    // The worked list: default height 20, items of 20, 40, 20, 60, 20.
    void fillWorked(bool loop = false) {
        send(SLM_SETITEMHEIGHT, index(-1), 20);
        // -1 marks an item without an own height. Together the items take 160 lines, more than the
        // 100 of the client area, so a list at top 0 is cut off at the bottom.
        const LONG heights[] = {-1, 40, -1, 60, -1};
        for (int i = 0; i < 5; ++i) {
            WCHAR text[16];
            wsprintfW(text, u"Item %d", i);
            if (heights[i] < 0) {
                add(text);
            } else {
                add(text, SLIF_OWNHEIGHT, heights[i]);
            }
        }
        send(SLM_SETOPTIONS, SLO_LOOP, loop ? SLO_LOOP : 0);
    }
    void recordRows() {
        send(SLM_SETOP, SLOT_DRAWITEM, reinterpret_cast<LPARAM>(&recordItem));
        send(SLM_SETOP, SLOT_DRAWEMPTY, reinterpret_cast<LPARAM>(&recordEmpty));
    }
    // Sets the state a pointer drag would leave. The rows move by pointerY minus downY, so the
    // base of 100 cancels out.
    void drag(LONG top, LONG displacement) {
        state()->topIndex = top;
        state()->downY = 100;
        state()->pointerY = 100 + displacement;
        state()->dragging = 1;
    }
    // A paint through the message path; its result.
    LONG paint() {
        drawnRows.clear();
        // A paint through BeginPaint reaches only the update region, so the whole client area is
        // put into it first.
        InvalidateRect(list, nullptr, FALSE);
        // Sent rather than dispatched from the queue, so the result of the window procedure, such
        // as a drawing's error code, comes back to the test.
        return send(WM_PAINT);
    }
    RECT onScreen() {
        POINT origin{0, 0};
        ClientToScreen(list, &origin);
        RECT client{};
        GetClientRect(list, &client);
        return RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    }
    COLORREF pixel(int x, int y) {
        RECT r = onScreen();
        dev::Frame f = dev::screen();
        // Screen pixels are stored line by line from the top left, so a line down adds the full
        // screen width, not the list's.
        return colorrefOf(f.pixels[(r.top + y) * f.width + r.left + x]);
    }
    std::vector<uint32_t> listPixels() {
        RECT r = onScreen();
        dev::Frame f = dev::screen();
        std::vector<uint32_t> out;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) out.push_back(f.pixels[y * f.width + x]);
        }
        return out;
    }
    COLORREF color(int i) { return static_cast<COLORREF>(send(SLM_GETCOLOR(i))); }
    // The colour at the row's right end, clear of any text.
    COLORREF background(int y) { return pixel(LIST_WIDTH - 2, y); }
};

TEST_F(PaintTest, RowsAtRestFromTopIndexThree) {
    fillWorked(false);
    recordRows();
    send(SLM_SETTOPINDEX, 3);
    EXPECT_EQ(paint(), 0);
    // Item 3 takes 60 lines and item 4 takes 20. The last 20 lines are an empty row of the default
    // height, or item 0 once the list is circular.
    const std::vector<DrawnRow> plain = {item(3, 0, 60), item(4, 60, 80), empty(80, 100)};
    EXPECT_EQ(drawnRows, plain) << describe(drawnRows);

    send(SLM_SETOPTIONS, 0, SLO_LOOP);
    EXPECT_EQ(paint(), 0);
    const std::vector<DrawnRow> circular = {item(3, 0, 60), item(4, 60, 80), item(0, 80, 100)};
    EXPECT_EQ(drawnRows, circular) << describe(drawnRows);
    // Every item row ends on its separator line.
    EXPECT_EQ(background(58), color(SLC_ITEMBK));
    EXPECT_EQ(background(59), color(SLC_LINE));
    EXPECT_EQ(background(79), color(SLC_LINE));
    EXPECT_EQ(background(99), color(SLC_LINE));
}

TEST_F(PaintTest, RowsWhileDraggedUpByFifty) {
    fillWorked(false);
    recordRows();
    drag(2, -50);
    EXPECT_EQ(paint(), 0);
    const std::vector<DrawnRow> plain = {item(3, -30, 30), item(4, 30, 50), empty(50, 70),
                                         empty(70, 90), empty(90, 110)};
    EXPECT_EQ(drawnRows, plain) << describe(drawnRows);
    send(SLM_SETOPTIONS, 0, SLO_LOOP);
    EXPECT_EQ(paint(), 0);
    // In the circular list items 0 and 1 follow, and item 1 with its 40 lines ends at 110.
    const std::vector<DrawnRow> circular = {item(3, -30, 30), item(4, 30, 50), item(0, 50, 70),
                                            item(1, 70, 110)};
    EXPECT_EQ(drawnRows, circular) << describe(drawnRows);
}

TEST_F(PaintTest, WorkedListReferenceImages) {
    fillWorked(false);
    send(SLM_SETTOPINDEX, 3);
    ASSERT_EQ(paint(), 0);
    testsupport::expectMatchesReference(dev::screen(), onScreen(),
                                        "tests/control/ref_imgs/rest_top3.png");
    send(SLM_SETOPTIONS, 0, SLO_LOOP);
    ASSERT_EQ(paint(), 0);
    testsupport::expectMatchesReference(dev::screen(), onScreen(),
                                        "tests/control/ref_imgs/rest_top3_loop.png");
    send(SLM_SETOPTIONS, SLO_LOOP, 0);
    drag(2, -50);
    ASSERT_EQ(paint(), 0);
    testsupport::expectMatchesReference(dev::screen(), onScreen(),
                                        "tests/control/ref_imgs/dragged_minus50.png");
}

TEST_F(PaintTest, ADragWithoutVerticalMovementLooksLikeRest) {
    fillWorked(true);
    send(SLM_SETTOPINDEX, 2);
    ASSERT_EQ(paint(), 0);
    std::vector<uint32_t> rest = listPixels();
    drag(2, 0);
    state()->pointerX = state()->downX + 30;
    // Paint something else first, so that an unchanged screen cannot pass for a match.
    send(SLM_SETCOLOR(SLC_ITEMBK), 0, 0x00FF00);
    ASSERT_EQ(paint(), 0);
    send(SLM_SETCOLOR(SLC_ITEMBK), 0, 0xC06040);
    ASSERT_EQ(paint(), 0);
    EXPECT_EQ(listPixels(), rest);
}

TEST_F(PaintTest, PressedColoursOnlyOnTheCurrentItemsRows) {
    // Two items of 20 in a circular list of 100: item 1 shows twice.
    send(SLM_SETITEMHEIGHT, index(-1), 20);
    add(u"zero");
    add(u"one");
    send(SLM_SETOPTIONS, 0, SLO_LOOP);
    state()->currentIndex = 1;
    struct Case {
        LONG pressed;
        bool dragging;
    };
    for (Case c : {Case{1, false}, Case{0, false}, Case{1, true}}) {
        state()->pressed = c.pressed;
        if (c.dragging) drag(0, -20);  // item 1 now on top: rows 1, 0, 1, 0, 1
        ASSERT_EQ(paint(), 0);
        for (int row = 0; row < 5; ++row) {
            // At rest even rows show item 0; after the drag by one row height they show item 1,
            // hence the added 1.
            LONG shown = (row + (c.dragging ? 1 : 0)) % 2;
            // Being the current item is not enough: the pressed colours also need the pressed
            // flag, and a drag does not take them away.
            bool pressedRow = c.pressed == 1 && shown == 1;
            EXPECT_EQ(background(row * 20 + 5), color(pressedRow ? SLC_PRESSEDBK : SLC_ITEMBK))
                << "row " << row << " pressed " << c.pressed << " dragging " << c.dragging;
            EXPECT_EQ(background(row * 20 + 19), color(pressedRow ? SLC_PRESSEDLINE : SLC_LINE))
                << "row " << row;
        }
    }
    // Back at rest with pressed still 1, item 1 appears highlighted in the second and fourth rows.
    state()->dragging = 0;
    ASSERT_EQ(paint(), 0);
    testsupport::expectMatchesReference(dev::screen(), onScreen(),
                                        "tests/control/ref_imgs/pressed_twice.png");
}

TEST_F(PaintTest, ShadowOnlyWithTheOption) {
    send(SLM_SETITEMHEIGHT, index(-1), 40);
    add(u"Shadowed WWW");
    auto darkPixels = [this] {
        int dark = 0;
        for (int y = 0; y < 39; ++y) {
            for (int x = 0; x < LIST_WIDTH; ++x) {
                COLORREF c = pixel(x, y);
                if (GetRValue(c) < 0x30 && GetGValue(c) < 0x30 && GetBValue(c) < 0x60) ++dark;
            }
        }
        return dark;
    };
    ASSERT_EQ(paint(), 0);
    EXPECT_EQ(darkPixels(), 0);
    send(SLM_SETOPTIONS, 0, SLO_SHADOW);
    ASSERT_EQ(paint(), 0);
    EXPECT_GT(darkPixels(), 0);
    testsupport::expectMatchesReference(dev::screen(), onScreen(),
                                        "tests/control/ref_imgs/shadow.png");
}

TEST_F(PaintTest, StyleBitsMapToTheTextFormatFirstBitOfAPairWinning) {
    struct Case {
        DWORD style;
        UINT format;
    };
    const Case cases[] = {
        {0, 0},
        {SLS_CENTER, DT_CENTER},
        {SLS_RIGHT, DT_RIGHT},
        {SLS_CENTER | SLS_RIGHT, DT_CENTER},
        {SLS_VCENTER | SLS_BOTTOM, DT_VCENTER},
        {SLS_BOTTOM, DT_BOTTOM},
        {SLS_WORDBREAK | SLS_SINGLELINE, DT_WORDBREAK},
        {SLS_SINGLELINE, DT_SINGLELINE},
        {SLS_END_ELLIPSIS | SLS_WORD_ELLIPSIS, DT_END_ELLIPSIS},
        {SLS_WORD_ELLIPSIS, DT_WORD_ELLIPSIS},
        {0xFF, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_END_ELLIPSIS},
        {SLS_RIGHT | SLS_BOTTOM | SLS_SINGLELINE | SLS_WORD_ELLIPSIS,
         DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_WORD_ELLIPSIS},
    };
    const DWORD windowBits = WS_CHILD | WS_VISIBLE;
    for (const Case& c : cases) {
        // SetWindowLongW replaces the whole style, so the child and visible bits are passed along
        // with the bits under test.
        SetWindowLongW(list, GWL_STYLE, static_cast<LONG_PTR>(windowBits | c.style));
        EXPECT_EQ(textFormatFromStyle(list), c.format) << std::hex << c.style;
    }
}

TEST_F(PaintTest, AnAmpersandIsDrawnAsItself) {
    send(SLM_SETITEMHEIGHT, index(-1), 30);
    add(u"ab");
    // Finds the rightmost pixel in the exact text colour; blended edge pixels do not count. It
    // stays -1 when nothing was drawn, which the check on plain rules out.
    auto rightmostInk = [this] {
        int right = -1;
        for (int y = 0; y < 29; ++y) {
            for (int x = 0; x < LIST_WIDTH; ++x) {
                if (pixel(x, y) == color(SLC_TEXT)) right = std::max(right, x);
            }
        }
        return right;
    };
    ASSERT_EQ(paint(), 0);
    int plain = rightmostInk();
    ListItem amp{0, 0, const_cast<WCHAR*>(u"a&b")};
    send(SLM_SETITEM, 0, record(&amp));
    ASSERT_EQ(paint(), 0);
    int withAmpersand = rightmostInk();
    HDC dc = GetDC(list);
    SIZE size{};
    GetTextExtentPoint32W(dc, u"&", 1, &size);
    ReleaseDC(list, dc);
    ASSERT_GT(plain, 0);
    // If the ampersand were taken as a prefix mark, a&b would be as wide as ab. The text has to
    // grow by the width of an ampersand, with 2 pixels of tolerance.
    EXPECT_GE(withAmpersand - plain, size.cx - 2);
}

TEST_F(PaintTest, AFontSetWithSetFontIsUsedFromTheNextPaint) {
    add(u"Hg");
    auto inkLines = [this] {
        int lines = 0;
        for (int y = 0; y < 59; ++y) {
            bool ink = false;
            for (int x = 0; x < LIST_WIDTH / 2 && !ink; ++x) ink = pixel(x, y) == color(SLC_TEXT);
            lines += ink ? 1 : 0;
        }
        return lines;
    };
    send(SLM_SETITEMHEIGHT, index(-1), 60);
    ASSERT_EQ(paint(), 0);
    int plain = inkLines();
    LOGFONTW lf{};
    lf.lfHeight = -40;
    HFONT font = CreateFontIndirectW(&lf);
    send(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // WM_SETFONT has replaced the default height with the font's, so the row is put back to 60
    // lines, the height the scan expects.
    send(SLM_SETITEMHEIGHT, index(-1), 60);
    ASSERT_EQ(paint(), 0);
    EXPECT_GT(inkLines(), plain + 10);
    // Font 0: the back buffer's own font again.
    send(WM_SETFONT, 0, 0);
    send(SLM_SETITEMHEIGHT, index(-1), 60);
    ASSERT_EQ(paint(), 0);
    EXPECT_EQ(inkLines(), plain);
    DeleteObject(font);
}

// The paints' brushes and pens are kept between paints: a colour changed between two paints
// shows in the second, for every colour a row's fill, separator or empty row takes.
TEST_F(PaintTest, AColourChangedBetweenPaintsShowsInTheNext) {
    send(SLM_SETITEMHEIGHT, index(-1), 20);
    add(u"a");  // lines 0 to 19, separator on 19
    add(u"b");  // lines 20 to 39 (pressed), separator on 39; empty rows below
    state()->currentIndex = 1;
    state()->pressed = 1;
    struct Case {
        int slot;
        int line;  // a line that shows the colour
    };
    const Case cases[] = {{SLC_ITEMBK, 10}, {SLC_LINE, 19}, {SLC_PRESSEDBK, 30},
                          {SLC_PRESSEDLINE, 39}, {SLC_EMPTYBK, 45}};
    ASSERT_EQ(paint(), 0);
    for (int round = 1; round <= 2; ++round) {
        for (const Case& c : cases) {
            const COLORREF next = 0x102030u * static_cast<COLORREF>(round) + static_cast<COLORREF>(c.slot);
            send(SLM_SETCOLOR(c.slot), 0, next);
            ASSERT_EQ(paint(), 0);
            EXPECT_EQ(background(c.line), next) << "colour " << c.slot << ", round " << round;
        }
    }
}

// A text slot of the host's that gives the store's own text: the default draw operation then
// runs as a replaceable slot would, through the window, with the pens of the paint.
WCHAR* hostGetText(ItemStore* store, LONG index, UINT format) { return storeGetText(store, index, format); }

// The separators, drawn by the list's own rows as fills and by the default operation through
// the pens when another slot is the host's: the same pixels either way.
TEST_F(PaintTest, SeparatorsLieOnEachItemRowsLastLine) {
    send(SLM_SETITEMHEIGHT, index(-1), 20);
    add(u"a");                       // lines 0 to 19
    add(u"b", SLIF_OWNHEIGHT, 0);    // no lines: its separator falls on line 19
    add(u"c", SLIF_OWNHEIGHT, 1);    // line 20, all separator
    add(u"d");                       // lines 21 to 40
    state()->currentIndex = 1;
    state()->pressed = 1;
    std::vector<uint32_t> own;
    for (const bool hostSlot : {false, true}) {
        if (hostSlot) send(SLM_SETOP, SLOT_GETTEXT, reinterpret_cast<LPARAM>(&hostGetText));
        ASSERT_EQ(paint(), 0);
        EXPECT_EQ(background(18), color(SLC_ITEMBK));
        EXPECT_EQ(background(19), color(SLC_PRESSEDLINE));
        for (int x : {0, 1, LIST_WIDTH / 2, LIST_WIDTH - 1}) EXPECT_EQ(pixel(x, 20), color(SLC_LINE));
        EXPECT_EQ(background(21), color(SLC_ITEMBK));
        EXPECT_EQ(background(40), color(SLC_LINE));
        EXPECT_EQ(background(41), color(SLC_EMPTYBK));
        if (hostSlot) EXPECT_EQ(listPixels(), own);
        else own = listPixels();
    }
}

TEST_F(PaintTest, AFailingDrawOperationLeavesTheWindowsPicture) {
    fillWorked(false);
    recordRows();
    ASSERT_EQ(paint(), 0);
    std::vector<uint32_t> before = listPixels();
    // Taken after the first successful paint, so objects that a paint creates once and keeps are
    // already in the count.
    int objects = dev::liveGdiObjects();

    // With new colours, items 0 and 1, drawn before item 2 fails, would be visible if any of their
    // drawing reached the window.
    send(SLM_SETCOLOR(SLC_ITEMBK), 0, 0x00FF00);
    send(SLM_SETCOLOR(SLC_EMPTYBK), 0, 0x0000FF);
    failAtIndex = 2;
    EXPECT_EQ(paint(), FAIL_RESULT);
    EXPECT_EQ(drawnRows.size(), 3u) << describe(drawnRows);  // no row after the failing one
    EXPECT_EQ(listPixels(), before);
    EXPECT_EQ(dev::liveGdiObjects(), objects);

    // The default draw operation fails when the text copy cannot be made.
    failAtIndex = -1000;
    if (dev::memoryFaultsAvailable()) {
        dev::failAt(dev::Resource::Memory, 1);
        EXPECT_EQ(paint(), SL_ERR_FAIL);
        // Faults end before the screen is read, since collecting its pixels needs memory as well.
        dev::clearFaults();
        EXPECT_EQ(listPixels(), before);
        EXPECT_EQ(dev::liveGdiObjects(), objects);
    }

    // So does an emptied draw slot, or an emptied text slot.
    for (WPARAM slot : {SLOT_DRAWITEM, SLOT_GETTEXT}) {
        // Without SLOT_DRAWITEM there is nothing to draw a row with; without SLOT_GETTEXT the
        // recorder still runs, but the default drawing it calls has no text to fetch.
        ItemOps saved = state()->ops;
        send(SLM_SETOP, slot, 0);
        EXPECT_EQ(paint(), SL_ERR_FAIL) << slot;
        state()->ops = saved;
        EXPECT_EQ(listPixels(), before);
    }
    EXPECT_EQ(dev::liveGdiObjects(), objects);
}

TEST_F(PaintTest, NoItemInViewEndsAGlide) {
    recordRows();
    struct Case {
        int items;
        int clientHeight;
        LONG displacement;
        LONG stopFlick;
    };
    const Case cases[] = {
        {0, 100, -10, 1},   // an empty store
        {3, 100, -200, 1},  // every item carried above the view
        {3, 0, 0, 1},       // no row at all
        {3, 100, -10, 0},
    };
    for (const Case& c : cases) {
        send(SLM_RESETCONTENT);
        for (int i = 0; i < c.items; ++i) add(u"x", SLIF_OWNHEIGHT, 20);
        send(SLM_SETITEMHEIGHT, index(-1), 20);
        MoveWindow(list, 0, 0, LIST_WIDTH, c.clientHeight, FALSE);
        drag(0, c.displacement);
        // 0 is the value during a glide; the paint sets 1 when no item is in view. The three items
        // take 60 lines, so a displacement of -200 carries the last one up to end at -140, while
        // at -10 they still cover the lines up to 50 and the glide goes on.
        state()->stopFlick = 0;
        EXPECT_EQ(paint(), 0);
        EXPECT_EQ(state()->stopFlick, c.stopFlick) << c.items << " items, d " << c.displacement;
    }
}

TEST_F(PaintTest, AClientHeightOfZeroDrawsNoRowAtRest) {
    fillWorked(false);
    recordRows();
    MoveWindow(list, 0, 0, LIST_WIDTH, 0, FALSE);
    EXPECT_EQ(paint(), 0);
    EXPECT_TRUE(drawnRows.empty()) << describe(drawnRows);
}

TEST_F(PaintTest, HeightsThatNeverReachTheBottomStillEndThePaint) {
    recordRows();
    struct Case {
        LONG defaultHeight;
        int zeroItems;
        bool loop;
    };
    // Rows of height 0 or less do not bring the next row any closer to the bottom. The cases get
    // them from the default height, from the items, or from circular items that would repeat
    // forever without advancing, although the default is 20.
    const Case cases[] = {{0, 0, false}, {-5, 0, false}, {0, 2, false}, {20, 3, true},
                          {0, 0, true}};
    for (const Case& c : cases) {
        send(SLM_RESETCONTENT);
        for (int i = 0; i < c.zeroItems; ++i) add(u"x", SLIF_OWNHEIGHT, 0);
        send(SLM_SETITEMHEIGHT, index(-1), c.defaultHeight);
        send(SLM_SETOPTIONS, SLO_LOOP, c.loop ? SLO_LOOP : 0);
        EXPECT_EQ(paint(), 0);
        // What matters is that the paint stops early; 10 is a loose limit, not an exact count of
        // the rows.
        EXPECT_LE(drawnRows.size(), 10u) << describe(drawnRows);
        // What no row covers shows the empty-row colour.
        EXPECT_EQ(background(50), color(SLC_EMPTYBK)) << c.defaultHeight;
    }
}

TEST_F(PaintTest, AClientAreaLargerThanTheBackBufferIsPainted) {
    fillWorked(false);
    recordRows();
    int side = std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    MoveWindow(list, 0, 0, side + 50, side + 60, FALSE);
    EXPECT_EQ(paint(), 0);
    ASSERT_FALSE(drawnRows.empty());
    // The last row starts above the bottom edge and reaches or passes it. With a side of 640 the
    // client is 700 high: the items take 160 lines and 27 empty rows of 20 fill the rest.
    EXPECT_GE(drawnRows.back().bottom, side + 60);
    EXPECT_LT(drawnRows.back().top, side + 60);
}

}  // namespace
