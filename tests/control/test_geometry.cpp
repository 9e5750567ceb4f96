// Row geometry: the row walk and the last-page top over the worked list (default height 20,
// items of 20, 40, 20, 60, 20), plain and circular, and heights of 0 or less.
#include "tests/control/list_window.h"

#include <vector>

namespace {

using listtest::ListWindowTest;

class GeometryTest : public ListWindowTest {
protected:
    // Items: own heights where given, the default height for -1 entries.
    void fill(LONG defaultHeight, const std::vector<LONG>& heights, bool loop = false) {
        send(SLM_RESETCONTENT);
        send(SLM_SETITEMHEIGHT, index(-1), defaultHeight);
        for (LONG h : heights) {
            if (h == -1) {
                add(TEXT("row"));
            } else {
                addOwn(h);
            }
        }
        send(SLM_SETOPTIONS, SLO_LOOP, loop ? SLO_LOOP : 0);
    }
    void fillWorked(bool loop = false) { fill(20, {-1, 40, -1, 60, -1}, loop); }

    struct Walk {
        LONG start, d;
        LONG result, offset;
    };
    void expectWalks(const std::vector<Walk>& walks, const char* what) {
        for (const Walk& w : walks) {
            LONG offset = 12345;
            EXPECT_EQ(walkRows(list, w.start, w.d, &offset), w.result)
                << what << ": start " << w.start << " d " << w.d;
            EXPECT_EQ(offset, w.offset) << what << ": start " << w.start << " d " << w.d;
        }
    }
};

TEST_F(GeometryTest, WorkedExampleInBothModes) {
    const std::vector<Walk> either = {
        {2, 0, 2, 0},      {2, 40, 1, 0},     {2, 50, 0, -10},  {2, -20, 2, -20},
        {2, -50, 3, -30},  {3, -70, 4, -10},
    };
    fillWorked(false);
    expectWalks(either, "plain");
    expectWalks({{2, 70, -1, -10}, {3, -90, 5, -10}}, "plain");
    fillWorked(true);
    expectWalks(either, "circular");
    expectWalks({{2, 70, 4, -10}, {0, 30, 3, -50}, {3, -90, 0, -10}}, "circular");
}

TEST_F(GeometryTest, WalksPastTheEndsOfAPlainList) {
    fillWorked(false);
    expectWalks({
                    {0, 45, -3, -15},    // -1, -2, -3 of the default height
                    {0, 20, -1, 0},      // a boundary on line 0 walking up: the row below it
                    {4, -20, 4, -20},    // walking down: the row above the boundary
                    {4, -45, 6, -5},     // 4, then empty rows 5 and 6
                    {-3, -50, -1, -10},  // empty rows count up to item 0
                    {-1, -30, 0, -10},
                },
                "plain");
}

TEST_F(GeometryTest, CircularListsWrapAtBothEnds) {
    fill(20, {30}, true);
    expectWalks({{0, 100, 0, -20}, {0, -100, 0, -10}, {0, 30, 0, 0}}, "single item");
    fill(20, {}, true);
    expectWalks({{0, 45, -3, -15}, {0, -45, 2, -5}}, "no items");
    // A start left beyond the items after deletions: an empty row of the default height.
    fillWorked(true);
    expectWalks({
                    {7, -10, 7, -10},
                    {7, -30, 0, -10},   // walking down goes on at item 0
                    {7, 30, 5, -10},    // walking up passes the empty rows 6 and 5
                    {7, 70, 3, -50},    // and then item 4 and 3
                },
                "start beyond count");
}

TEST_F(GeometryTest, NegativeOwnHeightsTakeTheDefaultAndZeroCountsAsZero) {
    fill(20, {0, -5, -1});
    expectWalks({{0, -10, 1, -10}, {0, -20, 1, -20}, {2, 20, 1, 0}, {2, 25, -1, -15}},
                "zero and negative");
}

TEST_F(GeometryTest, LastPageTopOverClientHeights) {
    fillWorked();
    struct Case {
        int clientHeight;
        LONG result;
    };
    const Case cases[] = {{100, 3}, {101, 2}, {50, 4}, {15, 4}, {200, 0}};
    for (const Case& c : cases) {
        MoveWindow(list, 0, 0, LIST_WIDTH, c.clientHeight, FALSE);
        EXPECT_EQ(lastPageTop(list, 4), c.result) << c.clientHeight;
    }
    EXPECT_EQ(lastPageTop(list, -1), -1);
    fill(20, {}, false);
    EXPECT_EQ(lastPageTop(list, -1), -1);
}

TEST_F(GeometryTest, NonPositiveHeightsEndTheWalk) {
    // Finite walks keep their results when the default height is not positive.
    fill(0, {30, 30});
    expectWalks({{2, 40, 0, -20}, {5, 40, 0, -20}, {0, -45, 1, -15}}, "default 0, own heights");
    struct Case {
        LONG defaultHeight;
        std::vector<LONG> heights;
        bool loop;
    };
    const Case endless[] = {
        {0, {}, false},      {-5, {}, false},     {0, {}, true},  {0, {30, -1}, false},
        {20, {0, 0, 0}, true}, {0, {-1, -1}, true}, {-5, {0, -1}, true},
    };
    for (const Case& c : endless) {
        fill(c.defaultHeight, c.heights, c.loop);
        for (LONG d : {1000, -1000}) {
            LONG offset = 1;
            LONG row = walkRows(list, 0, d, &offset);
            EXPECT_EQ(offset, 0) << "default " << c.defaultHeight << " d " << d;
            if (c.loop && !c.heights.empty()) {
                EXPECT_GE(row, 0);
                EXPECT_LT(row, static_cast<LONG>(c.heights.size()));
            }
        }
        EXPECT_LE(lastPageTop(list, static_cast<LONG>(c.heights.size()) - 1),
                  static_cast<LONG>(c.heights.size()) - 1);
    }
}

}  // namespace
