// The behaviours the program adds to its list: a tap toggles an item's height, a hold shows the
// item's index in a message box, and the status label follows the glides.
#include "tests/app/navuro_fixture.h"

#include <algorithm>

using namespace navurotest;

namespace {

class BehaviourTest : public NavuroTest {
protected:
    int expandedCount() {
        int n = 0;
        for (LONG i = 0; i < 100; ++i) {
            n += expanded(i) ? 1 : 0;
        }
        return n;
    }
};

TEST_F(BehaviourTest, TapExpandsAnItemToSixLinesAndASecondTapCollapsesIt) {
    startProgram();
    const LONG h = defaultHeight();
    tapRow(1);
    EXPECT_TRUE(expanded(1));
    EXPECT_EQ(list(SLM_GETITEMHEIGHT, 1), 3 * h);
    // Redrawn at once: the separator of the taller row lies three rows further down.
    EXPECT_EQ(listPixel(1, 4 * h - 1), 0xF08080u);
    EXPECT_EQ(listPixel(1, 2 * h - 1), 0x402020u);

    POINT p = toScreen(listWindow, 20, h + h / 2);
    tapScreen(p);
    ASSERT_TRUE(dev::runUntilIdle());
    EXPECT_FALSE(expanded(1));
    EXPECT_EQ(list(SLM_GETITEMHEIGHT, 1), h);
    EXPECT_EQ(listPixel(1, 2 * h - 1), 0xF08080u);
    EXPECT_EQ(expandedCount(), 0);
}

TEST_F(BehaviourTest, TwoItemsKeepTheirOwnStates) {
    startProgram();
    const LONG h = defaultHeight();
    tapRow(0);
    // Item 2 now begins below the tall item 0 and item 1.
    tapScreen(toScreen(listWindow, 20, 4 * h + h / 2));
    ASSERT_TRUE(dev::runUntilIdle());
    EXPECT_TRUE(expanded(0));
    EXPECT_TRUE(expanded(2));
    tapRow(0);
    EXPECT_FALSE(expanded(0));
    EXPECT_TRUE(expanded(2));
    EXPECT_EQ(expandedCount(), 1);
}

TEST_F(BehaviourTest, TapBelowTheLastItemChangesNothing) {
    startProgram();
    showFrom(99);
    tapRow(2);
    EXPECT_EQ(expandedCount(), 0);
    EXPECT_EQ(defaultHeight(), list(SLM_GETITEMHEIGHT, 99));
}

TEST_F(BehaviourTest, CircularTapOnARepeatedRowTogglesTheItemShownThere) {
    startProgram();
    SendMessageW(mainWindow, WM_COMMAND, IDM_LOOP, 0);
    showFrom(98);
    tapRow(3);  // rows 98, 99, then items 0 and 1 again
    EXPECT_TRUE(expanded(1));
    EXPECT_EQ(expandedCount(), 1);
}

TEST_F(BehaviourTest, FlickShowsScrollingThenTheNewTopIndex) {
    startProgram();
    std::u16string duringGlide;
    dev::MessageHook hook;
    hook.leave = [&duringGlide](const dev::MessageEvent& e) {
        if (e.message == SLN_SCROLLSTART && e.hwnd == mainWindow) {
            duringGlide = windowText(statusLabel);
        }
    };
    int id = dev::addMessageHook(hook);
    flickUp(4, 120, 6);
    ASSERT_TRUE(dev::runUntilIdle());
    dev::removeMessageHook(id);
    EXPECT_EQ(duringGlide, u"scrolling");
    EXPECT_FALSE(list(SLM_ISDRAGGING));
    EXPECT_GT(topIndex(), 0);
    WCHAR top[16];
    wsprintfW(top, u"%d", static_cast<int>(topIndex()));
    EXPECT_EQ(windowText(statusLabel), top);
    EXPECT_EQ(expandedCount(), 0) << "a flick is no tap";
}

TEST_F(BehaviourTest, HoldOnItemTwelveShowsItsIndexAndLeavesNoHighlight) {
    startProgram();
    showFrom(10);
    POINT hold = rowPoint(2);
    PopupWatcher watcher(u"debug", [hold](const PopupWatcher::Seen& s) {
        dev::pointerUp(hold.x, hold.y);
        PopupWatcher::tapOk(s);
    });
    dev::pointerDown(hold.x, hold.y);
    ASSERT_TRUE(dev::runUntilIdle());
    ASSERT_EQ(watcher.seen().size(), 1u);
    const auto& texts = watcher.seen()[0].texts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"TnH tap:12"), texts.end());
    EXPECT_FALSE(IsWindow(watcher.seen()[0].hwnd));
    EXPECT_EQ(GetCapture(), nullptr);
    // The row of item 12 is drawn in the item ground again, not the pressed white.
    EXPECT_EQ(listPixel(1, 2 * defaultHeight() + 1), 0x402020u);
}

// The stopping press holds long enough for the glide to come to rest before its release; the
// release must not toggle the item that the flick's own press had found.
TEST_F(BehaviourTest, PressThatStopsAGlideStartsNoHoldAndTogglesNothing) {
    startProgram();
    PopupWatcher watcher(u"debug", [](const PopupWatcher::Seen& s) { PopupWatcher::tapOk(s); });
    flickUp(4, 150, 5);
    dev::advance(60);
    ASSERT_TRUE(list(SLM_ISDRAGGING)) << "the glide runs";
    POINT p = rowPoint(2);
    dev::pointerDown(p.x, p.y);
    dev::advance(2000);
    dev::pointerUp(p.x, p.y);
    ASSERT_TRUE(dev::runUntilIdle());
    EXPECT_TRUE(watcher.seen().empty());
    EXPECT_EQ(expandedCount(), 0);
    tapRow(0);
    EXPECT_TRUE(expanded(topIndex())) << "the next tap is a tap again";
}

}  // namespace
