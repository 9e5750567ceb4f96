// Message sequences: what the list and its parent receive, recorded through the device's
// message hook and compared as a whole with a table; a mismatch prints the whole recording.
// Paints are folded (a run of WM_PAINT counts once) since their number follows the clock.
#include "app/app.h"
#include "control/swipelist_private.h"
#include "platform/device.h"
#include "tests/support/device_fixture.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Seen {
    bool toList;  // else to the parent
    UINT message;
};

// Every message any window receives, in order, with the window and the nesting depth.
struct Event {
    HWND hwnd;
    UINT message;
    int depth;
    WPARAM wParam;
    LPARAM lParam;
};

std::string messageName(UINT message) {
    static const struct {
        UINT message;
        const char* name;
    } NAMES[] = {{WM_CREATE, "WM_CREATE"},           {WM_DESTROY, "WM_DESTROY"},
                 {WM_NCCREATE, "WM_NCCREATE"},       {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
                 {WM_NCDESTROY, "WM_NCDESTROY"},     {WM_MOVE, "WM_MOVE"},
                 {WM_SHOWWINDOW, "WM_SHOWWINDOW"},   {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
                 {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
                 {WM_SIZE, "WM_SIZE"},               {WM_PAINT, "WM_PAINT"},
                 {WM_ERASEBKGND, "WM_ERASEBKGND"},
                 {WM_SETFOCUS, "WM_SETFOCUS"},       {WM_KILLFOCUS, "WM_KILLFOCUS"},
                 {WM_SETTEXT, "WM_SETTEXT"},         {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
                 {WM_MOUSEMOVE, "WM_MOUSEMOVE"},     {WM_LBUTTONUP, "WM_LBUTTONUP"},
                 {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"}, {SLN_SCROLLSTART, "SLN_SCROLLSTART"},
                 {SLN_SCROLLEND, "SLN_SCROLLEND"}, {SLN_ITEMTAP, "SLN_ITEMTAP"},
                 {SLN_TOPCHANGED, "SLN_TOPCHANGED"}};
    for (const auto& n : NAMES) {
        if (n.message == message) return n.name;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", message);
    return hex;
}

std::string text(const std::vector<Seen>& v) {
    std::string out;
    for (const Seen& s : v) out += std::string(s.toList ? "  list   " : "  parent ") + messageName(s.message) + "\n";
    return out;
}

bool same(const std::vector<Seen>& a, const std::vector<Seen>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].toList != b[i].toList || a[i].message != b[i].message) return false;
    }
    return true;
}

// Records, while it lives, every message the device delivers; a run of paints to one window
// is kept once.
class Recorder {
public:
    Recorder() {
        dev::MessageHook hook;
        hook.enter = [this](const dev::MessageEvent& e) {
            if (e.message == WM_PAINT && !events.empty() && events.back().message == WM_PAINT &&
                events.back().hwnd == e.hwnd) {
                return;
            }
            events.push_back({e.hwnd, e.message, e.depth, e.wParam, e.lParam});
        };
        id_ = dev::addMessageHook(hook);
    }
    ~Recorder() { dev::removeMessageHook(id_); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // What list and parent received; the parent's messages only when delivered from outside
    // (depth 0) unless nested is set, as a parent's own nested traffic is its business.
    // Events from the index from on.
    std::vector<Seen> between(HWND list, HWND parent, bool nested = false, size_t from = 0) const {
        std::vector<Seen> out;
        for (size_t i = from; i < events.size(); ++i) {
            const Event& e = events[i];
            if (e.hwnd != list && !(e.hwnd == parent && (nested || e.depth == 0))) continue;
            const Seen s{e.hwnd == list, e.message};
            if (s.message == WM_PAINT && !out.empty() && out.back().message == WM_PAINT &&
                out.back().toList == s.toList) {
                continue;
            }
            out.push_back(s);
        }
        return out;
    }

    std::vector<Event> events;

private:
    int id_ = 0;
};

class SequenceTest : public testsupport::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        instance = GetModuleHandleW(nullptr);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = instance;
        wc.lpszClassName = u"SequenceParent";
        ASSERT_NE(RegisterClassW(&wc), 0);
        ASSERT_NE(registerSwipeListClass(instance), 0);
        parent = CreateWindowExW(0, u"SequenceParent", u"", WS_POPUP | WS_VISIBLE, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                 instance, nullptr);
        list = makeList();
        ASSERT_NE(list, nullptr);
        SendMessageW(list, SLM_SETITEMHEIGHT, static_cast<WPARAM>(-1), 20);
        for (int i = 0; i < 20; ++i) {
            ListItem item{0, 0, const_cast<WCHAR*>(u"row")};
            SendMessageW(list, SLM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
        }
        ASSERT_TRUE(dev::runUntilIdle());
        recorder = std::make_unique<Recorder>();
    }
    void TearDown() override {
        recorder.reset();
        DeviceTest::TearDown();
    }

    HWND makeList() {
        return CreateWindowExW(0, SWIPELIST_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 120,
                               parent, nullptr, instance, nullptr);
    }

    std::vector<Seen> seen(size_t from = 0) const { return recorder->between(list, parent, false, from); }

    // The recorded messages of the given kinds, from event index from on.
    std::vector<Seen> only(const std::vector<UINT>& kinds, size_t from = 0) const {
        std::vector<Seen> out;
        for (const Seen& s : seen(from)) {
            for (UINT k : kinds) {
                if (s.message == k && (out.empty() || !(k == WM_PAINT && out.back().message == WM_PAINT &&
                                                        out.back().toList == s.toList))) {
                    out.push_back(s);
                }
            }
        }
        return out;
    }
    void expectSequence(const std::vector<Seen>& got, const std::vector<Seen>& expected) {
        EXPECT_TRUE(same(got, expected)) << "expected:\n" << text(expected) << "recorded:\n" << text(seen());
    }
    void flick() {
        SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 110));
        for (int k = 1; k <= 4; ++k) {
            dev::advance(10);
            SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(10, 110 - 20 * k));
        }
        SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(10, 30));
    }

    HINSTANCE instance = nullptr;
    HWND parent = nullptr, list = nullptr;
    std::unique_ptr<Recorder> recorder;
};

const std::vector<UINT> GLIDE_KINDS = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_PAINT,
                                       SLN_SCROLLSTART, SLN_SCROLLEND, WM_DESTROY};

// Within CreateWindowExW the list gets the creation messages, its first WM_SIZE and WM_MOVE,
// then the messages of being shown; its first paint follows once its thread runs, its
// BeginPaint asking for the background first; the parent hears nothing of it.
TEST_F(SequenceTest, CreationGivesCreateThenSizeThenThePaint) {
    HWND second = makeList();
    ASSERT_NE(second, nullptr);
    std::vector<Seen> within = recorder->between(second, parent, true);
    ASSERT_TRUE(dev::runUntilIdle());
    std::vector<Seen> all = recorder->between(second, parent, true);
    const std::vector<Seen> expectedWithin = {
        {true, WM_NCCREATE}, {true, WM_NCCALCSIZE},        {true, WM_CREATE},
        {true, WM_SIZE},     {true, WM_MOVE},              {true, WM_SHOWWINDOW},
        {true, WM_WINDOWPOSCHANGING}, {true, WM_WINDOWPOSCHANGED}};
    EXPECT_TRUE(same(within, expectedWithin)) << "expected within the call:\n" << text(expectedWithin)
                                              << "recorded:\n" << text(all);
    std::vector<Seen> expected = expectedWithin;
    expected.insert(expected.end(), {{true, WM_PAINT}, {true, WM_ERASEBKGND}});
    EXPECT_TRUE(same(all, expected)) << "expected:\n" << text(expected) << "recorded:\n" << text(all);
    ASSERT_NE(listState(second), nullptr);
    DestroyWindow(second);
}

TEST_F(SequenceTest, PressAndReleaseWithoutMovePaintsOnceEach) {
    SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
    dev::pump();
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    ASSERT_TRUE(dev::runUntilIdle());
    expectSequence(only(GLIDE_KINDS),
                   {{true, WM_LBUTTONDOWN}, {true, WM_PAINT}, {true, WM_LBUTTONUP}, {true, WM_PAINT}});
}

// A drag: a move within the threshold changes nothing and asks no paint; every move beyond it
// moves the rows and is painted before the next one arrives.
TEST_F(SequenceTest, DragPaintsAfterEveryMoveBeyondTheThreshold) {
    SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 100));
    dev::pump();
    SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 99));  // within the threshold
    dev::pump();
    for (int y : {80, 60}) {
        SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, y));
        dev::pump();
    }
    EXPECT_EQ(SendMessageW(list, SLM_ISDRAGGING, 0, 0), 1);
    expectSequence(only(GLIDE_KINDS), {{true, WM_LBUTTONDOWN},
                                       {true, WM_PAINT},
                                       {true, WM_MOUSEMOVE},
                                       {true, WM_MOUSEMOVE},
                                       {true, WM_PAINT},
                                       {true, WM_MOUSEMOVE},
                                       {true, WM_PAINT}});
}

TEST_F(SequenceTest, ReleaseThatGlidesTellsStartPaintsThenEnd) {
    flick();
    ASSERT_TRUE(dev::runUntilIdle());
    // Paints of the drag may fall between the moves: compare from the release on.
    std::vector<Seen> tail;
    bool released = false;
    for (const Seen& s : only(GLIDE_KINDS)) {
        released = released || s.message == WM_LBUTTONUP;
        if (released) tail.push_back(s);
    }
    expectSequence(tail, {{true, WM_LBUTTONUP},
                          {true, WM_PAINT},  // the release's own, before the worker has run
                          {false, SLN_SCROLLSTART},
                          {true, WM_PAINT},
                          {false, SLN_SCROLLEND},
                          {true, WM_PAINT}});
}

// A press that meets a glide only stops it: the glide ends (its snap paints, the parent hears
// the end), and nothing else follows, no hold and no new glide, though the press stays down
// for a long time.
TEST_F(SequenceTest, PressThatStopsAGlideEndsItAndStartsNothing) {
    flick();
    dev::advance(60);
    ASSERT_NE(listState(list)->flickThread.load(), nullptr) << "the glide should still run";
    const size_t pressAt = recorder->events.size();
    POINT p{10, 50};
    ClientToScreen(list, &p);
    dev::pointerDown(p.x, p.y);
    dev::advance(1000);
    dev::pointerUp(p.x, p.y);
    ASSERT_TRUE(dev::runUntilIdle());
    // Everything from the press on, so that a hold or a second glide would show. The press
    // itself paints nothing; the snap's paint comes after the posted end.
    EXPECT_TRUE(same(seen(pressAt), {{true, WM_LBUTTONDOWN}, {false, SLN_SCROLLEND},
                                     {true, WM_PAINT}, {true, WM_LBUTTONUP},
                                     {true, WM_CAPTURECHANGED}, {true, WM_PAINT}}))
        << "recorded from the press:\n" << text(seen(pressAt)) << "whole recording:\n" << text(seen());
}

TEST_F(SequenceTest, DestructionDuringGlideDeliversNothingAfterwards) {
    flick();
    dev::advance(100);
    ASSERT_NE(listState(list)->flickThread.load(), nullptr) << "the glide should still run";
    ASSERT_TRUE(DestroyWindow(list));
    const size_t atDestroy = seen().size();
    ASSERT_TRUE(dev::runUntilIdle());
    const std::vector<Seen> all = seen();
    for (size_t i = atDestroy; i < all.size(); ++i) {
        EXPECT_FALSE(all[i].toList) << "recorded:\n" << text(all);
    }
    expectSequence(only({SLN_SCROLLSTART, SLN_SCROLLEND, WM_DESTROY}),
                   {{false, SLN_SCROLLSTART}, {true, WM_DESTROY}, {false, SLN_SCROLLEND}});
}

// ---- item notifications ------------------------------------------------------------------------

// One notification the parent received: SLN_ITEMTAP with the item and the point, or
// SLN_TOPCHANGED with the new top (x and y 0).
struct Note {
    UINT message;
    LONG value;
    int x, y;
    bool operator==(const Note&) const = default;
};

std::string text(const std::vector<Note>& v) {
    std::string out;
    for (const Note& n : v) {
        out += "  " + messageName(n.message) + " " + std::to_string(n.value) + " (" +
               std::to_string(n.x) + ", " + std::to_string(n.y) + ")\n";
    }
    return out;
}

class NotifyTest : public SequenceTest {
protected:
    std::vector<Note> notes() const {
        std::vector<Note> out;
        for (const Event& e : recorder->events) {
            if (e.hwnd != parent || (e.message != SLN_ITEMTAP && e.message != SLN_TOPCHANGED)) continue;
            const bool tap = e.message == SLN_ITEMTAP;
            out.push_back({e.message, static_cast<LONG>(e.wParam), tap ? GET_X_LPARAM(e.lParam) : 0,
                           tap ? GET_Y_LPARAM(e.lParam) : 0});
        }
        return out;
    }

public:
    // For the table's actions.
    using SequenceTest::flick;
    using SequenceTest::list;
    void press(int x, int y) { SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y)); }
    void release(int x, int y) { SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    void key(UINT vk) { SendMessageW(list, WM_KEYDOWN, vk, 0); }
};

Note tapped(LONG index, int x, int y) { return {SLN_ITEMTAP, index, x, y}; }
Note top(LONG index) { return {SLN_TOPCHANGED, index, 0, 0}; }

struct NotifyCase {
    const char* name;
    void (*act)(NotifyTest&);
    std::vector<Note> expected;  // with SLO_NOTIFY; without it, nothing
};

// The list has 20 rows of 20 pixels in 120: its last page starts at item 15 (rows that fill
// the height exactly do not fit), at 200 pixels at item 11. The flick ends at the last page.
const NotifyCase NOTIFY_CASES[] = {
    {"a tap names the item under it and the release point",
     [](NotifyTest& t) {
         t.press(10, 30);
         dev::pump();
         t.release(12, 31);
     },
     {tapped(1, 12, 31)}},
    {"a press released after a hold was cancelled is no tap",
     [](NotifyTest& t) {
         t.press(10, 30);
         SendMessageW(t.list, SLM_CANCELPRESS, 0, 0);
         t.release(10, 30);
     },
     {}},
    {"a glide's rest tells the new top once, a later tap counts from it",
     [](NotifyTest& t) {
         t.flick();
         ASSERT_TRUE(dev::runUntilIdle());
         t.press(10, 30);
         t.release(10, 30);
     },
     {top(15), tapped(16, 10, 30)}},
    {"a press that stops a glide is no tap, though the glide has ended at its release",
     [](NotifyTest& t) {
         t.flick();
         dev::advance(60);
         t.press(10, 50);
         ASSERT_TRUE(dev::runUntilIdle());
         t.release(10, 50);
         ASSERT_TRUE(dev::runUntilIdle());
     },
     {top(9)}},
    {"a drag that comes back to rest where it began tells nothing",
     [](NotifyTest& t) {
         t.press(10, 100);
         SendMessageW(t.list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 60));
         SendMessageW(t.list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 100));
         dev::advance(500);
         t.release(10, 100);
         ASSERT_TRUE(dev::runUntilIdle());
     },
     {}},
    {"keys tell each move, and nothing where the top stays",
     [](NotifyTest& t) {
         for (UINT vk : {VK_UP, VK_DOWN, VK_DOWN, VK_END, VK_END, VK_HOME, VK_HOME}) t.key(vk);
     },
     {top(1), top(2), top(15), top(0)}},
    {"SLM_SETTOPINDEX tells a change only, and nothing for a refused index",
     [](NotifyTest& t) {
         SendMessageW(t.list, SLM_SETTOPINDEX, 5, 0);
         SendMessageW(t.list, SLM_SETTOPINDEX, 5, 0);
         SendMessageW(t.list, SLM_SETTOPINDEX, 99, 0);
     },
     {top(5)}},
    {"a resize that clamps the top tells the new one",
     [](NotifyTest& t) {
         SendMessageW(t.list, SLM_SETTOPINDEX, 19, 0);
         SetWindowPos(t.list, nullptr, 0, 0, 200, 200, SWP_NOZORDER);
     },
     {top(19), top(11)}},
};

class NotifyCases : public NotifyTest, public ::testing::WithParamInterface<std::tuple<size_t, bool>> {};

TEST_P(NotifyCases, ParentHearsExactlyThis) {
    const auto [row, on] = GetParam();
    const NotifyCase& c = NOTIFY_CASES[row];
    SendMessageW(list, SLM_SETOPTIONS, SLO_NOTIFY, on ? SLO_NOTIFY : 0);
    c.act(*this);
    ASSERT_TRUE(dev::runUntilIdle());
    const std::vector<Note> expected = on ? c.expected : std::vector<Note>{};
    EXPECT_EQ(notes(), expected) << c.name << (on ? "" : ", without SLO_NOTIFY") << "\nexpected:\n"
                                 << text(expected) << "recorded:\n" << text(notes());
}

INSTANTIATE_TEST_SUITE_P(Table, NotifyCases,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(NOTIFY_CASES)),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return "case" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "_notify" : "_plain");
                         });

// The glide's own notifications keep their order around the new one: the rest is told before
// the end, so a parent reading SLM_GETTOPINDEX at SLN_SCROLLEND agrees with what it was told.
TEST_F(NotifyTest, GlideTellsTopBeforeItsEnd) {
    SendMessageW(list, SLM_SETOPTIONS, 0, SLO_NOTIFY);
    flick();
    ASSERT_TRUE(dev::runUntilIdle());
    expectSequence(only({SLN_SCROLLSTART, SLN_TOPCHANGED, SLN_SCROLLEND}),
                   {{false, SLN_SCROLLSTART}, {false, SLN_TOPCHANGED}, {false, SLN_SCROLLEND}});
}

// A list with no parent has no one to tell: nothing fails, and nothing lands in its thread's
// queue (a post to no window would).
TEST_F(NotifyTest, ListWithoutParentTellsNoOne) {
    HWND alone = CreateWindowExW(0, SWIPELIST_CLASSNAME, u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 120,
                                 nullptr, nullptr, instance, nullptr);
    ASSERT_NE(alone, nullptr);
    SendMessageW(alone, SLM_SETITEMHEIGHT, static_cast<WPARAM>(-1), 20);
    for (int i = 0; i < 20; ++i) {
        ListItem item{0, 0, const_cast<WCHAR*>(u"row")};
        SendMessageW(alone, SLM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(alone, SLM_SETOPTIONS, 0, SLO_NOTIFY);
    SendMessageW(alone, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 30));
    SendMessageW(alone, WM_LBUTTONUP, 0, MAKELPARAM(10, 30));
    SendMessageW(alone, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessageW(alone, SLM_SETTOPINDEX, 4, 0), 0);
    MSG msg{};
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, SLN_ITEMTAP, SLN_TOPCHANGED, PM_REMOVE));
    EXPECT_EQ(SendMessageW(alone, SLM_GETTOPINDEX, 0, 0), 4);
    ASSERT_TRUE(DestroyWindow(alone));
}

}  // namespace
