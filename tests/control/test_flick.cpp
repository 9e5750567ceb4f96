// The glide on the virtual clock: the path step by step, the ways it ends, the snap, the two
// notifications against the state, the failures of its start and a list destroyed mid-glide.
#include "tests/control/test_flick_fixture.h"

#include <numeric>

namespace glidetest {
namespace {

using FlickTest = ListTest;

std::string joined(const std::vector<LONG>& values) {
    std::string out;
    for (LONG v : values) out += std::to_string(v) + " ";
    return out;
}

TEST_F(FlickTest, PathFollowsTheDecelerationStepByStep) {
    struct Row {
        LONG dy, dt;
        size_t steps;
        std::vector<LONG> first, last;
        bool hasTotal;
        LONG total;
    };
    const Row rows[] = {
        {100, 100, 100, {19, 20, 20, 19, 19}, {1, 1, 0, 0, 0}, true, 999},
        {50, 100, 50, {9, 10, 10, 9, 9}, {1, 1, 0, 0, 0}, true, 249},
        {200, 100, 200, {39, 40, 40, 39, 39}, {1, 1, 0, 0, 0}, false, 0},
        {300, 100, 201, {59, 60, 60, 59, 59}, {21, 20, 20, 20, 20}, false, 0},
        {-300, 100, 201, {-59, -60, -60, -59, -59}, {-21, -20, -20, -20, -20}, false, 0},
        {1, 1000, 1, {0}, {0}, true, 0},
    };
    setLoop(true);  // every row is an item row, so no paint ends the glide early
    for (const Row& row : rows) {
        SCOPED_TRACE("dy " + std::to_string(row.dy) + ", dt " + std::to_string(row.dt));
        notes.clear();
        const uint32_t start = dev::now();
        ASSERT_EQ(glideFrom(0, row.dy, row.dt), 0);
        const std::vector<LONG> changes = traceGlide();
        ASSERT_EQ(changes.size(), row.steps) << joined(changes);
        const std::vector<LONG> first(changes.begin(), changes.begin() + row.first.size());
        const std::vector<LONG> last(changes.end() - row.last.size(), changes.end());
        EXPECT_EQ(first, row.first) << joined(changes);
        EXPECT_EQ(last, row.last) << joined(changes);
        if (row.hasTotal) {
            EXPECT_EQ(std::accumulate(changes.begin(), changes.end(), 0L), row.total);
        }
        expectOneGlide(start, start + static_cast<uint32_t>(row.steps) * FLICK_STEP_MS);
        EXPECT_EQ(notes[1].topIndex, state()->topIndex.load());
    }
}

// Glides that take no step still post both notifications and snap from where the rows are.
TEST_F(FlickTest, GlideWithoutStepsSnapsFromTheReleasePosition) {
    struct Row {
        const char* name;
        LONG dy, dt;
        bool pressFirst;  // a press reaches the list before the worker's first check
    };
    const Row rows[] = {
        {"no displacement", 0, 100, false},
        {"no duration", 100, 0, false},
        {"negative duration", 100, -5, false},
        {"stop before the first check", 300, 100, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        notes.clear();
        state()->topIndex.store(0);
        const uint32_t start = dev::now();
        ASSERT_EQ(glideFrom(-50, row.dy, row.dt), 0);
        if (row.pressFirst) SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
        ASSERT_TRUE(dev::runUntilIdle());
        expectOneGlide(start, start);
        EXPECT_EQ(state()->pointerY.load(), 0);  // downY 50, displaced by -50, no step
        EXPECT_EQ(state()->topIndex.load(), 2);  // the row cut by the top edge, lines -10..9
        EXPECT_EQ(state()->flickThread.load(), nullptr);
        SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    }
}

// Speeds whose stop time lies beyond the 32-bit range end by the paint like any other glide.
TEST_F(FlickTest, HugeSpeedIsCarriedWithoutOverflow) {
    const uint32_t start = dev::now();
    ASSERT_EQ(glideFrom(0, 2000000, 1), 0);
    ASSERT_TRUE(dev::runUntilIdle());
    ASSERT_EQ(notes.size(), 2u) << notesText();
    EXPECT_LT(notes[1].time, start + 201 * FLICK_STEP_MS) << notesText();
    EXPECT_EQ(state()->topIndex.load(), 0);
}

TEST_F(FlickTest, PressDuringGlideEndsItAfterTheStepInProgress) {
    setLoop(true);
    const uint32_t start = dev::now();
    ASSERT_EQ(glideFrom(0, 300, 100), 0);
    dev::advance(4 * FLICK_STEP_MS + FLICK_STEP_MS / 2);  // five steps taken, in the fifth sleep
    SwipeListState* s = state();
    const LONG pressedBefore = s->pressed, currentBefore = s->currentIndex;
    const LONG downBefore = s->downY.load();
    const DWORD anchorBefore = s->anchorTick;
    const LONG pointerAtPress = s->pointerY.load();
    EXPECT_EQ(pointerAtPress, 50 + 59 + 60 + 60 + 59 + 59);

    down(10, 30);
    EXPECT_EQ(s->stopFlick.load(), 1);
    EXPECT_EQ(GetCapture(), list);
    EXPECT_EQ(s->pressed, pressedBefore);
    EXPECT_EQ(s->currentIndex, currentBefore);
    EXPECT_EQ(s->downY.load(), downBefore);
    EXPECT_EQ(s->anchorTick, anchorBefore);

    ASSERT_TRUE(dev::runUntilIdle());
    expectOneGlide(start, start + 5 * FLICK_STEP_MS);
    EXPECT_EQ(s->pointerY.load(), pointerAtPress);  // no step after the press
    // 297 pixels down from row 0 of a circular list: 15 rows up, less 3 pixels.
    EXPECT_EQ(s->topIndex.load(), 5);

    move(10, 80);  // the press was only a stop request: it never becomes a drag
    EXPECT_EQ(s->dragging.load(), 0);
    EXPECT_EQ(s->pointerY.load(), pointerAtPress);
    up(10, 80);
    EXPECT_EQ(s->pressed, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_TRUE(dev::runUntilIdle());
    EXPECT_EQ(notes.size(), 2u) << notesText();
}

// Each glide starts from a drag displaced by `displacement` from row `top` and takes no step,
// so the snap alone decides where it rests.
TEST_F(FlickTest, SnapBringsAWholeRowToTheTop) {
    struct Row {
        bool loop;
        LONG top, displacement, expected;
    };
    const Row rows[] = {
        {false, 0, -170, LAST_PAGE_TOP},  // row 8 at the top: held at the last page
        {true, 0, -170, 8},               // a circular list rests beyond the last page
        {false, 0, -60, 2},               // a boundary on the top edge: the row above it
        {false, 3, 30, 1},
        {false, 0, 50, 0},                // above the first row
        {true, 0, 50, 7},                 // circular: the rows above row 0 are the last ones
        {false, 2, 0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("loop " + std::to_string(row.loop) + ", top " + std::to_string(row.top) +
                     ", displacement " + std::to_string(row.displacement));
        notes.clear();
        setLoop(row.loop);
        state()->topIndex.store(row.top);
        ASSERT_EQ(glideFrom(row.displacement, 0, 100), 0);
        ASSERT_TRUE(dev::runUntilIdle());
        EXPECT_EQ(state()->topIndex.load(), row.expected);
        ASSERT_EQ(notes.size(), 2u) << notesText();
        EXPECT_EQ(notes[1].topIndex, row.expected);
    }
}

TEST_F(FlickTest, EmptyListRestsAtZero) {
    SendMessageW(list, SLM_RESETCONTENT, 0, 0);
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "circular" : "straight");
        setLoop(loop);
        state()->topIndex.store(4);  // left over from items since deleted
        ASSERT_EQ(glideFrom(-30, 100, 100), 0);
        ASSERT_TRUE(dev::runUntilIdle());
        EXPECT_EQ(state()->topIndex.load(), 0);
        EXPECT_EQ(state()->dragging.load(), 0);
    }
}

// Without SLO_LOOP the paint ends a glide once no item row is in view, long before the limit.
TEST_F(FlickTest, GlidePastAnEndStopsAndSnapsToThatEnd) {
    struct Row {
        LONG dy;
        LONG expected;
    };
    const Row rows[] = {{-300, LAST_PAGE_TOP}, {300, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE("dy " + std::to_string(row.dy));
        notes.clear();
        state()->topIndex.store(0);
        const uint32_t start = dev::now();
        ASSERT_EQ(glideFrom(0, row.dy, 100), 0);
        ASSERT_TRUE(dev::runUntilIdle());
        ASSERT_EQ(notes.size(), 2u) << notesText();
        EXPECT_LT(notes[1].time, start + 20 * FLICK_STEP_MS) << notesText();
        EXPECT_EQ(state()->topIndex.load(), row.expected);
    }
}

// A start that fails posts nothing and leaves the rows displaced until the next press.
TEST_F(FlickTest, FailedStartLeavesTheDragUntilTheNextPress) {
    struct Row {
        dev::Resource resource;
        LONG result;
        LONG stopAfter;  // stopFlick after the failure
    };
    const Row rows[] = {
        {dev::Resource::Memory, SL_ERR_NOMEM, 1},
        {dev::Resource::Thread, SL_ERR_NOTHREAD, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.result);
        if (row.resource == dev::Resource::Memory && !dev::memoryFaultsAvailable()) continue;
        notes.clear();
        state()->stopFlick.store(1);
        dev::failAt(row.resource, 1);
        EXPECT_EQ(glideFrom(-30, 100, 100), row.result);
        EXPECT_EQ(state()->stopFlick.load(), row.stopAfter);
        EXPECT_EQ(state()->flickThread.load(), nullptr);
        if (row.resource == dev::Resource::Memory) {
            EXPECT_EQ(dev::acquisitions(dev::Resource::Thread), 0);
        }
        dev::clearFaults();

        // The same failure met by a real release.
        down(10, 20);
        move(10, 50);
        ASSERT_EQ(state()->dragging.load(), 1);
        dev::failAt(row.resource, 1);
        up(10, 60);
        dev::clearFaults();
        ASSERT_TRUE(dev::runUntilIdle());
        EXPECT_TRUE(notes.empty()) << notesText();
        EXPECT_EQ(state()->dragging.load(), 1);
        EXPECT_EQ(state()->pointerY.load() - state()->downY.load(), 40);
        EXPECT_EQ(dev::liveThreads(), 0);
        down(10, 20);
        EXPECT_EQ(state()->dragging.load(), 0);
        up(10, 20);
    }
}

// Destruction waits for the worker, which ends without touching the released state (the
// sanitizer builds catch any use of freed memory).
TEST_F(FlickTest, DestroyDuringGlideWaitsForTheWorker) {
    struct Row {
        const char* name;
        uint32_t after;  // device time between the start and the destruction, ms
        bool parentToo;  // destroy the parent, which takes the list with it
    };
    const Row rows[] = {
        {"before the first step", 0, false},
        {"mid-glide", 3 * FLICK_STEP_MS + FLICK_STEP_MS / 2, false},
        {"with its parent", 3 * FLICK_STEP_MS + FLICK_STEP_MS / 2, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        notes.clear();
        setLoop(true);
        ASSERT_EQ(glideFrom(0, 300, 100), 0);
        if (row.after > 0) dev::advance(row.after);
        ASSERT_TRUE(DestroyWindow(row.parentToo ? parent : list));
        EXPECT_FALSE(IsWindow(list));
        ASSERT_TRUE(dev::runUntilIdle());
        EXPECT_EQ(dev::liveThreads(), 0);
        if (!row.parentToo) {
            ASSERT_EQ(notes.size(), 2u) << notesText();
            EXPECT_EQ(notes[0].code, static_cast<UINT>(SLN_SCROLLSTART));
            EXPECT_EQ(notes[1].code, static_cast<UINT>(SLN_SCROLLEND));
            list = makeList(parent);
        } else {
            parent = makeParent();
            list = makeList(parent);
        }
        ASSERT_NE(list, nullptr);
    }
}

}  // namespace
}  // namespace glidetest
