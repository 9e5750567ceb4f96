// The paint that scrolls the last picture must show exactly what a paint of every row shows:
// random drags, glides and taps on a list of mixed heights, wrapped texts and the shadow, on
// the virtual and on the real clock. Every frame the list painted is recorded with the state it
// showed, then painted again from that state with every row drawn, and the two compared.
#include "tests/control/test_flick_fixture.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using glidetest::ListTest;

// What a frame showed and the state it was painted from.
struct Frame {
    uint64_t pixels;  // a hash of the list's client pixels on the screen
    LONG topIndex, pointerY, downY, dragging, pressed, currentIndex;
    DWORD options;
};

uint64_t hashClient(HWND list) {
    RECT client{};
    GetClientRect(list, &client);
    POINT o{0, 0};
    ClientToScreen(list, &o);
    const dev::Frame screen = dev::screen();
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            h ^= screen.pixels[(o.y + y) * screen.width + o.x + x];
            h *= 1099511628211ull;
        }
    return h;
}

constexpr int LIST_LINES = 400;

class ScrollPaintTest : public ListTest, public ::testing::WithParamInterface<bool> {
protected:
    dev::Config deviceConfig() override {
        dev::Config c = ListTest::deviceConfig();
        c.virtualClock = GetParam();
        return c;
    }

    void SetUp() override {
        ListTest::SetUp();
        SendMessageW(list, SLM_RESETCONTENT, 0, 0);
        static const char16_t* const texts[] = {
            u"short", u"a text long enough to wrap onto a second line of the row",
            u"R&D: kept as it is", u"several words that wrap on this narrow list, twice or more",
            u"x"};
        // A list of 400 lines on the 640-line screen: its back buffer has 240 spare lines, and
        // rows taller than that, reaching far out of the view, are left to the full paint.
        MoveWindow(list, 0, 0, glidetest::LIST_WIDTH, LIST_LINES, TRUE);
        for (int i = 0; i < 23; ++i) {
            const LONG height = i % 5 == 2 ? 180 + (i * 13) % 150 : 13 + (i * 7) % 37;
            ListItem item{i % 4 == 3 ? 0u : static_cast<DWORD>(SLIF_OWNHEIGHT), height,
                          const_cast<WCHAR*>(texts[i % 5])};
            SendMessageW(list, SLM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
        }
        SetWindowLongW(list, GWL_STYLE, GetWindowLongW(list, GWL_STYLE) | SLS_WORDBREAK);
        SendMessageW(list, SLM_SETOPTIONS, SLO_SHADOW, SLO_SHADOW);
        dev::MessageHook hook;
        hook.leave = [this](const dev::MessageEvent& e) {
            if (e.hwnd != list || e.message != WM_PAINT || e.result != 0) return;
            SwipeListState* s = state();
            // On the real clock the glide's worker moves on while the hook runs: take what the
            // paint remembers having drawn. A drag painted at an offset of 0 is the picture at rest.
            const PaintMemo& m = s->lastPaint;
            if (m.valid)
                frames.push_back(Frame{hashClient(list), m.topIndex, m.displacement, 0, 1,
                                       m.pressed, m.currentIndex, m.options});
            else
                frames.push_back(Frame{hashClient(list), s->topIndex.load(), s->pointerY.load(),
                                       s->downY.load(), s->dragging.load(), s->pressed,
                                       s->currentIndex, s->options.load()});
        };
        hookId = dev::addMessageHook(hook);
    }

    void TearDown() override {
        dev::removeMessageHook(hookId);
        setScrollPaint(true);
        ListTest::TearDown();
    }

    // A drag of random strokes from a random point, released with or without a glide; the
    // glide then runs to its end or is stopped by a press after a while (always on the real
    // clock, where a whole glide takes its four seconds).
    void gesture(std::mt19937& random) {
        auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        int x = between(10, glidetest::LIST_WIDTH - 10);
        int y = between(10, LIST_LINES - 10);
        down(x, y);
        const int strokes = between(2, 8);
        for (int i = 0; i < strokes; ++i) {
            dev::advance(static_cast<uint32_t>(between(8, 30)));
            y = std::clamp(y + between(-60, 60), 5, LIST_LINES - 5);
            x += between(-3, 3);
            move(x, y);
        }
        dev::advance(static_cast<uint32_t>(between(5, 20)));
        up(x, y);
        if (between(0, 2) == 0 || !GetParam()) {
            // Let it run a while, then stop it with a tap.
            dev::advance(static_cast<uint32_t>(between(40, 400)));
            down(x, y);
            dev::advance(10);
            up(x, y);
        }
        // The glide's end, on either clock.
        while (state()->flickThread.load() != nullptr) dev::advance(FLICK_STEP_MS);
        dev::runUntilIdle();
    }

    // Every recorded frame painted again from its state with every row drawn.
    void expectEveryFrameAsAFullPaint() {
        setScrollPaint(false);
        const std::vector<Frame> shown = frames;
        SwipeListState* s = state();
        for (size_t i = 0; i < shown.size(); ++i) {
            const Frame& f = shown[i];
            s->topIndex.store(f.topIndex);
            s->pointerY.store(f.pointerY);
            s->downY.store(f.downY);
            s->dragging.store(f.dragging);
            s->pressed = f.pressed;
            s->currentIndex = f.currentIndex;
            SendMessageW(list, SLM_SETOPTIONS, ~DWORD{0}, f.options);
            InvalidateRect(list, nullptr, FALSE);
            UpdateWindow(list);
            ASSERT_EQ(hashClient(list), f.pixels)
                << "frame " << i << " of " << shown.size() << ": top " << f.topIndex
                << ", offset " << f.pointerY - f.downY << ", dragging " << f.dragging
                << ", pressed " << f.pressed << " at " << f.currentIndex;
        }
        s->dragging.store(0);
    }

    int hookId = 0;
    std::vector<Frame> frames;
};

TEST_P(ScrollPaintTest, EveryFrameOfRandomGesturesIsTheFullPaint) {
    std::mt19937 random(20261218);
    const int gestures = GetParam() ? 24 : 6;  // real-clock glides take their real time
    for (int i = 0; i < gestures; ++i) {
        // Half the gestures on a circular list, whose rows come round again.
        if (i == gestures / 2) SendMessageW(list, SLM_SETOPTIONS, SLO_LOOP, SLO_LOOP);
        gesture(random);
    }
    const unsigned long scrolled = state()->lastPaint.scrolled;
    ASSERT_GT(scrolled, frames.size() / 3) << "frames of a drag or glide scroll";
    expectEveryFrameAsAFullPaint();
    EXPECT_EQ(state()->lastPaint.scrolled, scrolled) << "the switch turns scrolling off";
}

INSTANTIATE_TEST_SUITE_P(Clocks, ScrollPaintTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? std::string("Virtual") : std::string("Real");
                         });

// A draw operation put in after scrolled paints may leave its rows as the last paint left them:
// they show that picture where it was on the screen.
LONG drawNothing(HWND, UINT, WPARAM, DrawItemInfo*) { return 0; }

TEST_F(ListTest, ReplacedDrawOperationSeesTheLastPictureInPlace) {
    down(100, 80);
    for (int y = 73; y > 20; y -= 7) {
        dev::advance(10);
        move(100, y);
    }
    ASSERT_GT(state()->lastPaint.scrolled, 0u);
    ASSERT_NE(state()->lastPaint.ringTop, 0);
    const uint64_t shown = hashClient(list);
    SendMessageW(list, SLM_SETOP, SLOT_DRAWITEM, reinterpret_cast<LPARAM>(&drawNothing));
    InvalidateRect(list, nullptr, FALSE);
    UpdateWindow(list);
    EXPECT_EQ(hashClient(list), shown);
    up(100, 20);
    dev::runUntilIdle();
}

// What the paint decides besides drawing is decided on both paths: a glide past the end of a
// plain list stops once no item row is in view, and snaps to the last page.
TEST_F(ListTest, ScrollingPaintStillEndsAGlidePastEveryItem) {
    for (bool scrolling : {true, false}) {
        SCOPED_TRACE(scrolling ? "scrolling" : "full paints");
        setScrollPaint(scrolling);
        SendMessageW(list, SLM_SETTOPINDEX, 0, 0);
        InvalidateRect(list, nullptr, FALSE);
        dev::pump();
        notes.clear();
        const unsigned long before = state()->lastPaint.scrolled;
        ASSERT_EQ(glideFrom(0, -300, 100), 0);
        dev::runUntilIdle();
        EXPECT_EQ(state()->topIndex.load(), glidetest::LAST_PAGE_TOP);
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_LT(notes[1].time - notes[0].time, 201u * FLICK_STEP_MS) << "stopped before the step limit";
        if (scrolling) {
            EXPECT_GT(state()->lastPaint.scrolled, before);
        }
    }
    setScrollPaint(true);
}

// A drag moves the window's pixels on the screen instead of copying the whole picture, as long
// as the screen still shows the last one: a window above part of the list, its removal (the
// exposure erases), and the drag going on over and after it must show what a paint of every row
// shows.
TEST_F(ListTest, ScrollingOnTheScreenRepairsWhatAWindowAboveCovered) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = u"ScrollPaintCover";
    ASSERT_NE(RegisterClassW(&wc), 0);
    POINT o{0, 0};
    ClientToScreen(list, &o);

    int y = 90;
    auto dragAndCompare = [&](const char* phase) {
        SCOPED_TRACE(phase);
        const unsigned long scrolled = state()->lastPaint.scrolled;
        for (int step = 0; step < 4; ++step) {
            dev::advance(10);
            y -= 7;
            move(100, y);
            dev::pump();
            const uint64_t shown = hashClient(list);
            setScrollPaint(false);
            InvalidateRect(list, nullptr, FALSE);
            UpdateWindow(list);
            setScrollPaint(true);
            ASSERT_EQ(hashClient(list), shown) << "step " << step;
        }
        EXPECT_GE(state()->lastPaint.scrolled - scrolled, 3u) << "the drag's paints scroll";
    };
    down(100, y);
    dragAndCompare("uncovered");
    HWND cover = CreateWindowExW(0, u"ScrollPaintCover", u"", WS_POPUP | WS_VISIBLE, o.x + 30,
                                 o.y + 20, 120, 40, nullptr, nullptr, GetModuleHandleW(nullptr),
                                 nullptr);
    ASSERT_NE(cover, nullptr);
    dev::pump();
    dragAndCompare("covered");
    // The exposure joins an update of the whole list (a glide's step) before its paint.
    InvalidateRect(list, nullptr, FALSE);
    DestroyWindow(cover);
    dragAndCompare("exposed");
    up(100, y);
    dev::runUntilIdle();
}

}  // namespace
