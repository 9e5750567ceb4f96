// Window messages in the system's order: what creation, moving, sizing, showing, hiding and
// destruction deliver, each recorded whole and compared with a table row; a mismatch prints
// both sequences by name. Also the records those messages carry and the owner of a pop-up.
#include "platform/backend/headless/message_names.h"
#include "tests/support/device_fixture.h"
#include "tests/support/wm_test_window.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using wmtest::Recorder;

// One delivered message: to which of the case's windows (its index in Windows) and which.
struct Step {
    int who;
    UINT message;
    // Compares both fields, so a row fails when the right message reaches the wrong window as well
    // as when the message differs. EXPECT_EQ on two vectors of steps relies on it.
    bool operator==(const Step&) const = default;
};

using Windows = std::vector<HWND>;

struct SequenceCase {
    const char* name;
    // The windows pushed here take the first indexes, so a window that act then creates gets the
    // next one: with one parent prepared, the new child is 1 in the expected steps.
    std::function<void(Windows&)> prepare;  // makes the windows, before recording starts
    std::function<void(Windows&)> act;      // what is recorded
    std::vector<Step> expected;
};

// One line for each step, such as "  #0 WM_CREATE", for the failure text of the tests below. An
// empty sequence gives an empty string.
std::string describe(const std::vector<Step>& steps) {
    std::string out;
    for (const Step& s : steps) out += "  #" + std::to_string(s.who) + " " + headless::messageName(s.message) + "\n";
    return out;
}

// Turns the log from entry `from` on into steps by looking each handle up in the case's windows.
// Messages to windows that are not in the list are dropped, so a case sees only the windows it
// pushed, and log order is kept.
std::vector<Step> recorded(const Windows& windows, size_t from) {
    std::vector<Step> out;
    // Held for the whole scan, since `log` is a reference into the shared recorder and not a copy.
    std::lock_guard<std::mutex> g(Recorder::get().mutex);
    const auto& log = Recorder::get().log;
    for (size_t i = from; i < log.size(); ++i)
        for (size_t k = 0; k < windows.size(); ++k)
            if (log[i].hwnd == windows[k]) out.push_back(Step{static_cast<int>(k), log[i].message});
    return out;
}

// Needs the test class registered first, as the fixture's SetUp does. The default style leaves the
// pop-up hidden; pass WS_VISIBLE to have it shown, and activated, by its creation. A null owner
// makes an unowned one.
HWND createPopup(HWND owner, DWORD style = 0) {
    return CreateWindowExW(0, u"WmTestWindow", u"popup", WS_POPUP | style, 20, 40, 100, 80, owner,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Creation messages up to the end of CreateWindowExW: the window's handle is learnt from its
// first message, since the call has not returned yet.
void createRecorded(Windows& w, const std::function<HWND()>& make) {
    // Taken before the window is made, so that log[from] is the first message that its creation
    // delivers.
    size_t from = Recorder::get().log.size();
    HWND made = make();
    std::lock_guard<std::mutex> g(Recorder::get().mutex);
    const auto& log = Recorder::get().log;
    // A creation that fails returns null although the window procedure has already heard messages.
    // The handle is then taken from the log, and it is null if nothing was logged. Either way one
    // entry is pushed, so the case's indexes stay as its row expects.
    w.push_back(made ? made : (from < log.size() ? log[from].hwnd : nullptr));
}

// The prepare step of rows whose act makes the first window itself, which then has index 0.
void none(Windows&) {}

// Each row starts from no windows of its own. Two orders are easy to mix up when adding one: a new
// window hears WM_SIZE before WM_MOVE, while a later change of both delivers WM_MOVE first. A
// child or pop-up hears its first pair right after WM_CREATE, an overlapped window only when it is
// first shown.
const std::vector<SequenceCase> CASES = {
    {"overlapped window created visible", none,
     [](Windows& w) { createRecorded(w, [] { return wmtest::createTop(); }); },
     {{0, WM_GETMINMAXINFO}, {0, WM_NCCREATE}, {0, WM_NCCALCSIZE}, {0, WM_CREATE}, {0, WM_SHOWWINDOW},
      {0, WM_WINDOWPOSCHANGING}, {0, WM_ACTIVATEAPP}, {0, WM_NCACTIVATE}, {0, WM_ACTIVATE},
      {0, WM_SETFOCUS}, {0, WM_WINDOWPOSCHANGED}, {0, WM_SIZE}, {0, WM_MOVE}}},
    {"overlapped window created hidden hears its size at its first show", none,
     [](Windows& w) {
         // Passing the style without WS_VISIBLE creates it hidden, so recording covers the
         // creation and the three calls after it as one sequence.
         createRecorded(w, [] { return wmtest::createTop(WS_OVERLAPPEDWINDOW); });
         ShowWindow(w[0], SW_SHOW);
         ShowWindow(w[0], SW_HIDE);
         // This second show ends at WM_WINDOWPOSCHANGED: the size and position were already told
         // at the first show and are not told again.
         ShowWindow(w[0], SW_SHOW);
     },
     {{0, WM_GETMINMAXINFO}, {0, WM_NCCREATE}, {0, WM_NCCALCSIZE}, {0, WM_CREATE}, {0, WM_SHOWWINDOW},
      {0, WM_WINDOWPOSCHANGING}, {0, WM_ACTIVATEAPP}, {0, WM_NCACTIVATE}, {0, WM_ACTIVATE},
      {0, WM_SETFOCUS}, {0, WM_WINDOWPOSCHANGED}, {0, WM_SIZE}, {0, WM_MOVE},
      {0, WM_SHOWWINDOW}, {0, WM_WINDOWPOSCHANGING}, {0, WM_WINDOWPOSCHANGED}, {0, WM_NCACTIVATE},
      {0, WM_ACTIVATE}, {0, WM_ACTIVATEAPP}, {0, WM_KILLFOCUS},
      {0, WM_SHOWWINDOW}, {0, WM_WINDOWPOSCHANGING}, {0, WM_ACTIVATEAPP}, {0, WM_NCACTIVATE},
      {0, WM_ACTIVATE}, {0, WM_SETFOCUS}, {0, WM_WINDOWPOSCHANGED}}},
    {"child shown and hidden in a hidden parent hears WM_SHOWWINDOW only",
     [](Windows& w) { w.push_back(wmtest::createTop(WS_OVERLAPPEDWINDOW)); },
     [](Windows& w) {
         // The parent is hidden, so neither the creation nor the hide delivers a
         // WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED pair. The two WM_SHOWWINDOW in a row are
         // one from each.
         createRecorded(w, [&] { return wmtest::createChild(w[0], 1, RECT{5, 7, 55, 47}); });
         ShowWindow(w[1], SW_HIDE);
         // From (5,7) sized 50 by 40 to (0,0) sized 20 by 20: both change, so WM_MOVE and WM_SIZE
         // are both due even though nothing is visible.
         MoveWindow(w[1], 0, 0, 20, 20, TRUE);
     },
     {{1, WM_NCCREATE}, {1, WM_NCCALCSIZE}, {1, WM_CREATE}, {1, WM_SIZE}, {1, WM_MOVE},
      {1, WM_SHOWWINDOW}, {1, WM_SHOWWINDOW}, {1, WM_WINDOWPOSCHANGING}, {1, WM_NCCALCSIZE},
      {1, WM_WINDOWPOSCHANGED}, {1, WM_MOVE}, {1, WM_SIZE}}},
    {"child created visible", [](Windows& w) { w.push_back(wmtest::createTop()); },
     [](Windows& w) { createRecorded(w, [&] { return wmtest::createChild(w[0], 1, RECT{5, 7, 55, 47}); }); },
     {{1, WM_NCCREATE}, {1, WM_NCCALCSIZE}, {1, WM_CREATE}, {1, WM_SIZE}, {1, WM_MOVE},
      {1, WM_SHOWWINDOW}, {1, WM_WINDOWPOSCHANGING}, {1, WM_WINDOWPOSCHANGED}}},
    {"pop-up created hidden asks no size limits", none,
     [](Windows& w) { createRecorded(w, [] { return createPopup(nullptr); }); },
     {{0, WM_NCCREATE}, {0, WM_NCCALCSIZE}, {0, WM_CREATE}, {0, WM_SIZE}, {0, WM_MOVE}}},
    {"child moved and sized", [](Windows& w) {
         w.push_back(wmtest::createTop());
         w.push_back(wmtest::createChild(w[0], 1, RECT{0, 0, 50, 50}));
     },
     [](Windows& w) { MoveWindow(w[1], 10, 10, 60, 30, TRUE); },
     {{1, WM_WINDOWPOSCHANGING}, {1, WM_NCCALCSIZE}, {1, WM_WINDOWPOSCHANGED}, {1, WM_MOVE}, {1, WM_SIZE}}},
    {"child moved only", [](Windows& w) {
         // SWP_NOSIZE in the act leaves out WM_NCCALCSIZE as well as WM_SIZE, which is the
         // difference from the row above.
         w.push_back(wmtest::createTop());
         w.push_back(wmtest::createChild(w[0], 1, RECT{0, 0, 50, 50}));
     },
     [](Windows& w) { SetWindowPos(w[1], nullptr, 3, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
     {{1, WM_WINDOWPOSCHANGING}, {1, WM_WINDOWPOSCHANGED}, {1, WM_MOVE}}},
    {"overlapped window sized asks its limits", [](Windows& w) { w.push_back(wmtest::createTop()); },
     [](Windows& w) { SetWindowPos(w[0], nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER); },
     {{0, WM_WINDOWPOSCHANGING}, {0, WM_GETMINMAXINFO}, {0, WM_NCCALCSIZE}, {0, WM_WINDOWPOSCHANGED},
      {0, WM_SIZE}}},
    {"position set to where it is", [](Windows& w) {
         // The request repeats the present rectangle without SWP_NOMOVE or SWP_NOSIZE. The frame
         // is still recalculated with WM_NCCALCSIZE, but as nothing ends up different neither
         // WM_MOVE nor WM_SIZE follows.
         w.push_back(wmtest::createTop());
         w.push_back(wmtest::createChild(w[0], 1, RECT{0, 0, 50, 50}));
     },
     [](Windows& w) { SetWindowPos(w[1], nullptr, 0, 0, 50, 50, SWP_NOZORDER); },
     {{1, WM_WINDOWPOSCHANGING}, {1, WM_NCCALCSIZE}, {1, WM_WINDOWPOSCHANGED}}},
    {"frame changed", [](Windows& w) { w.push_back(wmtest::createTop()); },
     [](Windows& w) { SetWindowPos(w[0], nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED); },
     {{0, WM_WINDOWPOSCHANGING}, {0, WM_NCCALCSIZE}, {0, WM_WINDOWPOSCHANGED}}},
    {"child hidden then shown", [](Windows& w) {
         w.push_back(wmtest::createTop());
         w.push_back(wmtest::createChild(w[0], 1, RECT{0, 0, 50, 50}));
     },
     [](Windows& w) {
         // Three calls but six messages: the hide and the show deliver three each, and the
         // repeated hide in between adds none.
         ShowWindow(w[1], SW_HIDE);
         ShowWindow(w[1], SW_HIDE);  // already hidden: nothing
         ShowWindow(w[1], SW_SHOW);
     },
     {{1, WM_SHOWWINDOW}, {1, WM_WINDOWPOSCHANGING}, {1, WM_WINDOWPOSCHANGED},
      {1, WM_SHOWWINDOW}, {1, WM_WINDOWPOSCHANGING}, {1, WM_WINDOWPOSCHANGED}}},
    {"owner destroyed with its child and owned pop-up", [](Windows& w) {
         // Indexes: 0 the top window, 1 its child, 2 the child's child, 3 the pop-up. The pop-up
         // is gone entirely before the top window hears WM_DESTROY. Within the tree WM_DESTROY
         // runs from parent to child (0, 1, 2) and WM_NCDESTROY from child to parent (2, 1, 0).
         w.push_back(wmtest::createTop());
         w.push_back(wmtest::createChild(w[0], 1, RECT{0, 0, 50, 50}));
         w.push_back(wmtest::createChild(w[1], 2, RECT{0, 0, 10, 10}));
         w.push_back(createPopup(w[1]));  // owned by the child's top-level window
     },
     [](Windows& w) { DestroyWindow(w[0]); },
     {{0, WM_WINDOWPOSCHANGING}, {0, WM_WINDOWPOSCHANGED}, {3, WM_DESTROY}, {3, WM_NCDESTROY},
      {0, WM_NCACTIVATE}, {0, WM_ACTIVATE}, {0, WM_ACTIVATEAPP}, {0, WM_KILLFOCUS},
      {0, WM_DESTROY}, {1, WM_DESTROY}, {2, WM_DESTROY}, {2, WM_NCDESTROY}, {1, WM_NCDESTROY},
      {0, WM_NCDESTROY}}},
    // "If this flag is not set, the window is activated" (SWP_NOACTIVATE): between the two
    // messages, as a show activates; MoveWindow does not activate (as under Wine).
    {"inactive window moved is activated", [](Windows& w) {
         // The second window takes the activation as it is created, which leaves window 0 the
         // inactive one that the act moves.
         w.push_back(wmtest::createTop());
         w.push_back(wmtest::createTop());
     },
     [](Windows& w) { SetWindowPos(w[0], nullptr, 5, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
     {{0, WM_WINDOWPOSCHANGING}, {1, WM_NCACTIVATE}, {1, WM_ACTIVATE}, {0, WM_NCACTIVATE}, {0, WM_ACTIVATE},
      {1, WM_KILLFOCUS}, {0, WM_SETFOCUS}, {0, WM_WINDOWPOSCHANGED}, {0, WM_MOVE}}},
    {"inactive window raised is activated", [](Windows& w) {
         // No SWP_NOZORDER in the act: HWND_TOP changes only the order, so the activation comes
         // without a WM_MOVE.
         w.push_back(wmtest::createTop());
         w.push_back(wmtest::createTop());
     },
     [](Windows& w) { SetWindowPos(w[0], HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE); },
     {{0, WM_WINDOWPOSCHANGING}, {1, WM_NCACTIVATE}, {1, WM_ACTIVATE}, {0, WM_NCACTIVATE}, {0, WM_ACTIVATE},
      {1, WM_KILLFOCUS}, {0, WM_SETFOCUS}, {0, WM_WINDOWPOSCHANGED}}},
    {"inactive window moved without activation", [](Windows& w) {
         w.push_back(wmtest::createTop());
         w.push_back(wmtest::createTop());
     },
     [](Windows& w) {
         // Moves without sizing, hence the first three messages; window 1 hears nothing and stays
         // active.
         SetWindowPos(w[0], nullptr, 5, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         // Changes x from 5 to 6 and also the size, so the limits are asked and WM_NCCALCSIZE and
         // WM_SIZE join in.
         MoveWindow(w[0], 6, 30, 200, 200, TRUE);
     },
     {{0, WM_WINDOWPOSCHANGING}, {0, WM_WINDOWPOSCHANGED}, {0, WM_MOVE}, {0, WM_WINDOWPOSCHANGING},
      {0, WM_GETMINMAXINFO}, {0, WM_NCCALCSIZE}, {0, WM_WINDOWPOSCHANGED}, {0, WM_MOVE}, {0, WM_SIZE}}},
    // The shown pop-up is the active window, and a top-level window of the thread.
    {"owner destroyed with its active owned pop-up", [](Windows& w) {
         // The owner is hidden first, then the pop-up. With neither left to activate, no window
         // hears an activating message after that: both hear WM_ACTIVATEAPP, and the pop-up loses
         // the focus before it is destroyed.
         w.push_back(wmtest::createTop());
         w.push_back(createPopup(w[0], WS_VISIBLE));
     },
     [](Windows& w) { DestroyWindow(w[0]); },
     {{0, WM_WINDOWPOSCHANGING}, {0, WM_WINDOWPOSCHANGED}, {1, WM_WINDOWPOSCHANGING},
      {1, WM_WINDOWPOSCHANGED}, {1, WM_NCACTIVATE}, {1, WM_ACTIVATE}, {1, WM_ACTIVATEAPP},
      {0, WM_ACTIVATEAPP}, {1, WM_KILLFOCUS}, {1, WM_DESTROY}, {1, WM_NCDESTROY}, {0, WM_DESTROY},
      {0, WM_NCDESTROY}}},
};

class WmSequences : public testsupport::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        wmtest::registerTestClass();
    }
};

// Runs the rows one after another in the same device. EXPECT_EQ lets the later rows run after a
// mismatch, and the message prints both sequences in full.
TEST_F(WmSequences, EachChangeDeliversTheSystemsSequence) {
    for (const SequenceCase& c : CASES) {
        Windows windows;
        c.prepare(windows);
        // Read after prepare, so the messages from making the starting windows stay out of the
        // comparison.
        size_t from = Recorder::get().log.size();
        c.act(windows);
        // Has to come before the clean-up below, which delivers destruction messages to the same
        // windows.
        std::vector<Step> got = recorded(windows, from);
        EXPECT_EQ(got, c.expected) << c.name << "\nexpected:\n" << describe(c.expected) << "recorded:\n"
                                   << describe(got);
        // Leftover windows would change the next row: WM_ACTIVATEAPP, for one, is expected only
        // where no other window of the program is active. Some rows have destroyed their windows
        // already, and the call then just fails.
        for (HWND h : windows) DestroyWindow(h);
        ASSERT_TRUE(dev::runUntilIdle());
    }
}

// A window that refuses WM_NCCREATE is never made: the call answers null, the window hears
// only WM_NCDESTROY after it, and nothing of it is left.
TEST_F(WmSequences, RefusedNcCreateFailsTheCreation) {
    int before = dev::liveWindows();
    // An answer with a value becomes the result of the message; nullopt leaves the message to its
    // usual handling. FALSE for WM_NCCREATE is how a window procedure stops its own creation.
    Recorder::get().answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_NCCREATE) return FALSE;
        return std::nullopt;
    };
    Windows windows;
    // CreateWindowExW returns null here, so the handle comes from the logged WM_NCCREATE.
    // WS_VISIBLE is asked for to show that a refused window gets no show messages either.
    createRecorded(windows, [] { return createPopup(nullptr, WS_VISIBLE); });
    EXPECT_EQ(recorded(windows, 0), (std::vector<Step>{{0, WM_NCCREATE}, {0, WM_NCDESTROY}}))
        << describe(recorded(windows, 0));
    EXPECT_FALSE(IsWindow(windows[0]));
    // The count of live windows catches a window that stays allocated although its handle no
    // longer answers.
    EXPECT_EQ(dev::liveWindows(), before);
}

// A window that destroys itself again while its destruction hides it is destroyed once.
TEST_F(WmSequences, DestroyedAgainWhileBeingHidden) {
    HWND top = wmtest::createTop();
    HWND child = wmtest::createChild(top, 1, RECT{0, 0, 50, 50});
    Recorder::get().answer = [](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Destroying a visible window hides it first, which delivers these two messages. The
        // nested calls therefore arrive while the outer DestroyWindow is still at work, and they
        // must report success without starting a second destruction.
        if (msg == WM_WINDOWPOSCHANGING || msg == WM_WINDOWPOSCHANGED) {
            EXPECT_TRUE(DestroyWindow(h));
        }
        return std::nullopt;
    };
    EXPECT_TRUE(DestroyWindow(child));
    Recorder::get().answer = nullptr;
    EXPECT_FALSE(IsWindow(child));
    // One of each in this order, however many times DestroyWindow was entered.
    EXPECT_EQ(Recorder::get().messages(child, {WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
}

// The records: WINDOWPOS as the window asked and as it ended, WM_MOVE with the client origin
// (below the caption of a captioned window), WM_SIZE with the client size, and a window's own
// answers (its size limits, a changed request) honoured.
TEST_F(WmSequences, PositionRecordsAndTheWindowsAnswers) {
    // The caption matters: it puts the client origin below the window's top edge, which the
    // WM_MOVE and WM_SIZE checks on this window measure.
    HWND top = wmtest::createTop(WS_VISIBLE | WS_CAPTION);
    HWND child = wmtest::createChild(top, 1, RECT{0, 0, 50, 50});
    Recorder::get().reset();
    wmtest::registerTestClass();
    // Declared before `unanswer`, so destroyed after it: locals go in reverse order, and the
    // answer that writes to these vectors is dropped while they still exist.
    std::vector<WINDOWPOS> changing, changed;
    struct Unanswer {
        ~Unanswer() { Recorder::get().reset(); }  // the answer sees this test's locals
    } unanswer;
    Recorder::get().answer = [&](HWND h, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == WM_WINDOWPOSCHANGING) {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
            // Copied before the line below edits the record, so `changing` keeps the 77 that was
            // asked for and `changed` shows the 70 that came of it.
            changing.push_back(*pos);
            // The message passes a pointer to the system's own record, so writing to it changes
            // the size the window ends up with.
            if (h == child && pos->cx == 77) pos->cx = 70;  // the window narrows its new size
        }
        if (msg == WM_WINDOWPOSCHANGED) changed.push_back(*reinterpret_cast<WINDOWPOS*>(lp));
        if (msg == WM_GETMINMAXINFO) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lp);
            // These limits bind only windows that are asked for them. The child is not sent
            // WM_GETMINMAXINFO when it is moved, so its 70 by 30 stands although it is below 120
            // by 90.
            info->ptMinTrackSize = POINT{120, 90};
            info->ptMaxTrackSize = POINT{200, 200};
        }
        return std::nullopt;
    };
    MoveWindow(child, 5, 6, 77, 30, TRUE);
    // ASSERT and not EXPECT, because the element is read next and an empty vector must stop the
    // test here.
    ASSERT_EQ(changing.size(), 1u);
    EXPECT_EQ(changing[0].x, 5);
    EXPECT_EQ(changing[0].cx, 77);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].hwnd, child);
    EXPECT_EQ(changed[0].cx, 70);
    EXPECT_EQ(changed[0].cy, 30);
    EXPECT_EQ(Recorder::get().of(WM_MOVE).back().lParam, MAKELPARAM(5, 6));
    EXPECT_EQ(Recorder::get().of(WM_SIZE).back().lParam, MAKELPARAM(70, 30));

    // Asked for 50 by 500: the width is raised to the minimum of 120 and the height cut to the
    // maximum of 200.
    SetWindowPos(top, nullptr, 10, 30, 50, 500, SWP_NOZORDER);  // outside the limits both ways
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 200);
    // x is the window's own 10, as there is no side frame; y is 30 plus the caption's height.
    EXPECT_EQ(Recorder::get().of(WM_MOVE).back().lParam, MAKELPARAM(10, 30 + GetSystemMetrics(SM_CYCAPTION)));
    EXPECT_EQ(Recorder::get().of(WM_SIZE).back().lParam,
              MAKELPARAM(120, 200 - GetSystemMetrics(SM_CYCAPTION)));

    // The same limits hold from creation on.
    HWND small = CreateWindowExW(0, u"WmTestWindow", u"small", WS_OVERLAPPED, 0, 30, 10, 10, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    // Asked for 10 by 10, the window comes out at the minimum in both directions, 120 by 90.
    GetWindowRect(small, &r);
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 90);
}

// A pop-up created with a parent is owned by that parent's top-level window, not its child:
// GetParent and GW_OWNER answer the owner, GetAncestor walks parents and owners apart.
TEST_F(WmSequences, OwnedPopupAnswersItsOwner) {
    HWND top = wmtest::createTop();
    HWND child = wmtest::createChild(top, 1, RECT{0, 0, 50, 50});
    // The child is passed as the owner, yet the checks below expect its top-level window to be the
    // one recorded.
    HWND popup = createPopup(child, WS_VISIBLE);
    HWND plain = createPopup(nullptr);
    EXPECT_EQ(GetParent(popup), top);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), top);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetWindow(child, GW_OWNER), nullptr);
    EXPECT_EQ(GetParent(plain), nullptr);
    // For the pop-up the three flags give three answers: its parent is the desktop, its root is
    // itself, and only GA_ROOTOWNER follows the owner up to `top`. An unknown flag or a null
    // window gives null.
    const struct {
        HWND hwnd;
        UINT flags;
        HWND expected;
    } ANCESTORS[] = {
        {child, GA_PARENT, top},         {child, GA_ROOT, top},       {child, GA_ROOTOWNER, top},
        {popup, GA_PARENT, GetDesktopWindow()}, {popup, GA_ROOT, popup}, {popup, GA_ROOTOWNER, top},
        {top, GA_PARENT, GetDesktopWindow()},   {plain, GA_ROOTOWNER, plain},
        {popup, 99, nullptr},            {nullptr, GA_ROOT, nullptr},
    };
    for (const auto& a : ANCESTORS) EXPECT_EQ(GetAncestor(a.hwnd, a.flags), a.expected) << a.flags;

    // Destroying the owner takes the owned pop-up with it, while the unowned one lives on.
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_TRUE(IsWindow(plain));
}

// ---- activation and focus -----------------------------------------------------------------

// Only these are compared below; top-level windows' messages, and the focus of any window.
const std::set<UINT> ACTIVATION_MESSAGES = {WM_SHOWWINDOW,  WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                                            WM_ACTIVATEAPP, WM_NCACTIVATE,        WM_ACTIVATE,
                                            WM_KILLFOCUS,   WM_SETFOCUS,          WM_ENABLE,
                                            WM_CANCELMODE,  WM_INITDIALOG,        WM_DESTROY};

struct Heard {
    HWND hwnd;
    UINT message;
    // Stored as text at that moment because a dialog or its button no longer exists when the
    // labels are made.
    std::string window;  // as described when it heard the message: class and #id
};

struct ActivationCase {
    const char* name;
    std::function<void(Windows&)> prepare;
    std::function<void(Windows&)> act;
    // "WHO MESSAGE": WHO is A, B, C... for the case's windows in order, else the window's
    // class (and #id for a child).
    std::vector<std::string> expected;
};

// A window of the case becomes its letter, index 0 "A" and index 1 "B". Another is named by its
// description up to the first space, which gives labels such as "BUTTON#1"; a description with no
// space is kept whole.
std::string label(const Heard& h, const Windows& windows) {
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i] == h.hwnd) return std::string(1, static_cast<char>('A' + i));
    return h.window.substr(0, h.window.find(' '));
}

HWND hiddenTop() { return wmtest::createTop(WS_OVERLAPPEDWINDOW); }

std::vector<std::string> steps(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

// A dialog of one button, built in the caller's memory, that its procedure closes with IDOK
// once its loop runs.
INT_PTR CALLBACK closingDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    // Posted, not sent: the command waits in the queue until the dialog's loop takes it, by which
    // time the dialog has been activated and shown. Ending it here would leave those messages out
    // of the sequence.
    if (msg == WM_INITDIALOG) PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) EndDialog(dialog, IDOK);
    // TRUE for WM_INITDIALOG asks the system to give the focus to the first tab stop, hence the
    // button's WM_SETFOCUS. For other messages, FALSE leaves them to the dialog's default
    // handling.
    return msg == WM_INITDIALOG;
}

INT_PTR runOneButtonDialog(HWND owner) {
    // The template must start on a DWORD boundary. Zero filling supplies every field and
    // terminator that is not set below, so the menu, class and title words read as absent or
    // empty.
    alignas(4) WORD t[64] = {};
    DLGTEMPLATE* head = reinterpret_cast<DLGTEMPLATE*>(t);
    head->style = WS_POPUP | WS_CAPTION;
    head->cdit = 1;
    head->cx = 100;
    head->cy = 50;
    WORD* p = t + sizeof(DLGTEMPLATE) / 2 + 3;  // no menu, the default class, no title
    // Each item must start on a DWORD boundary, so an odd WORD offset is rounded up by one. With
    // an 18-byte DLGTEMPLATE the offset is 9 + 3 = 12, already even, and nothing is added.
    DLGITEMTEMPLATE* item = reinterpret_cast<DLGITEMTEMPLATE*>(p + ((p - t) & 1));
    item->style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    item->cx = 40;
    item->cy = 14;
    item->id = IDOK;
    p = reinterpret_cast<WORD*>(item + 1);
    // 0xFFFF announces that the next word is a predefined class number rather than the first
    // letter of a class name.
    p[0] = 0xFFFF;
    p[1] = 0x0080;  // BUTTON; then no title and no creation data
    // Blocks in the dialog's own loop and returns the value given to EndDialog, which the case
    // checks against IDOK.
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), head, owner, closingDialogProc, 0);
}

// Runs from the message box's own loop, when the box is the active window; IDOK is the command its
// OK button would send.
void CALLBACK closeActiveBox(HWND, UINT, UINT_PTR id, DWORD) {
    // A timer repeats until killed. It was set without a window, so the system chose its id, and
    // that id is known here from the parameter.
    KillTimer(nullptr, id);
    PostMessageW(GetActiveWindow(), WM_COMMAND, IDOK, 0);
}

// A, then B in front of it with the activation and the focus; and A's taking them back.
void twoTops(Windows& w) {
    w.push_back(wmtest::createTop());
    w.push_back(wmtest::createTop());
}
// The order for a switch between two windows of one program: the old one is deactivated, the new
// one activated, and only then does the focus move. No WM_ACTIVATEAPP, since the program stays
// active throughout.
const std::vector<std::string> BACK_TO_A = steps({"B WM_NCACTIVATE", "B WM_ACTIVATE", "A WM_NCACTIVATE",
                                                  "A WM_ACTIVATE", "B WM_KILLFOCUS", "A WM_SETFOCUS"});

const std::vector<ActivationCase> ACTIVATION_CASES = {
    {"the first window shown activates the program", none,
     [](Windows& w) { w.push_back(wmtest::createTop()); },
     steps({"A WM_SHOWWINDOW", "A WM_WINDOWPOSCHANGING", "A WM_ACTIVATEAPP", "A WM_NCACTIVATE",
            "A WM_ACTIVATE", "A WM_SETFOCUS", "A WM_WINDOWPOSCHANGED"})},
    {"a second window shown takes the activation and the focus",
     [](Windows& w) {
         w.push_back(wmtest::createTop());
         w.push_back(hiddenTop());
     },
     [](Windows& w) { ShowWindow(w[1], SW_SHOW); },
     steps({"B WM_SHOWWINDOW", "B WM_WINDOWPOSCHANGING", "A WM_NCACTIVATE", "A WM_ACTIVATE",
            "B WM_NCACTIVATE", "B WM_ACTIVATE", "A WM_KILLFOCUS", "B WM_SETFOCUS",
            "B WM_WINDOWPOSCHANGED"})},
    {"SetActiveWindow", twoTops, [](Windows& w) { SetActiveWindow(w[0]); }, BACK_TO_A},
    {"SetForegroundWindow", twoTops, [](Windows& w) { SetForegroundWindow(w[0]); }, BACK_TO_A},
    {"the focus set in an inactive window's child activates that window first",
     [](Windows& w) {
         // C is B's child, and activating A again leaves B inactive. SetFocus(C) then moves the
         // focus twice: activating B gives it to B, and the call passes it on to C.
         twoTops(w);
         w.push_back(wmtest::createChild(w[1], 9, RECT{0, 0, 10, 10}));
         SetActiveWindow(w[0]);
     },
     [](Windows& w) { SetFocus(w[2]); },
     steps({"A WM_NCACTIVATE", "A WM_ACTIVATE", "B WM_NCACTIVATE", "B WM_ACTIVATE", "A WM_KILLFOCUS",
            "B WM_SETFOCUS", "B WM_KILLFOCUS", "C WM_SETFOCUS"})},
    {"hiding the active window activates the one below",
     twoTops,
     [](Windows& w) { ShowWindow(w[1], SW_HIDE); },
     steps({"B WM_SHOWWINDOW", "B WM_WINDOWPOSCHANGING", "B WM_WINDOWPOSCHANGED", "B WM_NCACTIVATE",
            "B WM_ACTIVATE", "A WM_NCACTIVATE", "A WM_ACTIVATE", "B WM_KILLFOCUS", "A WM_SETFOCUS"})},
    {"destroying the active window activates the one below before its WM_DESTROY",
     twoTops,
     [](Windows& w) { DestroyWindow(w[1]); },
     steps({"B WM_WINDOWPOSCHANGING", "B WM_WINDOWPOSCHANGED", "B WM_NCACTIVATE", "B WM_ACTIVATE",
            "A WM_NCACTIVATE", "A WM_ACTIVATE", "B WM_KILLFOCUS", "A WM_SETFOCUS", "B WM_DESTROY"})},
    {"hiding the program's only window deactivates the program",
     [](Windows& w) { w.push_back(wmtest::createTop()); },
     [](Windows& w) { ShowWindow(w[0], SW_HIDE); },
     steps({"A WM_SHOWWINDOW", "A WM_WINDOWPOSCHANGING", "A WM_WINDOWPOSCHANGED", "A WM_NCACTIVATE",
            "A WM_ACTIVATE", "A WM_ACTIVATEAPP", "A WM_KILLFOCUS"})},
    // The owner loses the focus as it is disabled; as the dialog ends, its control gives the
    // focus to the dialog, which hands it on to the owner with the activation.
    {"a modal dialog takes the activation from its owner and gives it back",
     [](Windows& w) { w.push_back(wmtest::createTop()); },
     [](Windows& w) { EXPECT_EQ(runOneButtonDialog(w[0]), IDOK); },
     steps({"A WM_CANCELMODE", "A WM_KILLFOCUS", "A WM_ENABLE", "#32770 WM_INITDIALOG", "A WM_NCACTIVATE",
            "A WM_ACTIVATE", "#32770 WM_NCACTIVATE", "#32770 WM_ACTIVATE", "BUTTON#1 WM_SETFOCUS",
            "#32770 WM_SHOWWINDOW", "#32770 WM_WINDOWPOSCHANGING", "#32770 WM_WINDOWPOSCHANGED",
            "A WM_ENABLE", "BUTTON#1 WM_KILLFOCUS", "#32770 WM_SETFOCUS", "#32770 WM_WINDOWPOSCHANGING",
            "#32770 WM_WINDOWPOSCHANGED", "#32770 WM_NCACTIVATE", "#32770 WM_ACTIVATE", "A WM_NCACTIVATE",
            "A WM_ACTIVATE", "#32770 WM_KILLFOCUS", "A WM_SETFOCUS", "#32770 WM_DESTROY"})},
    {"a message box takes the activation from its owner and gives it back",
     [](Windows& w) { w.push_back(wmtest::createTop()); },
     [](Windows& w) {
         // Set before the call, because MessageBoxW does not return until the box is closed and
         // its loop is what delivers the timer.
         SetTimer(nullptr, 0, 10, closeActiveBox);
         EXPECT_EQ(MessageBoxW(w[0], u"text", u"caption", MB_OK), IDOK);
     },
     steps({"A WM_CANCELMODE", "A WM_KILLFOCUS", "A WM_ENABLE", "MessageBox WM_INITDIALOG",
            "A WM_NCACTIVATE", "A WM_ACTIVATE", "MessageBox WM_NCACTIVATE", "MessageBox WM_ACTIVATE",
            "BUTTON#1 WM_SETFOCUS", "MessageBox WM_SHOWWINDOW", "MessageBox WM_WINDOWPOSCHANGING",
            "MessageBox WM_WINDOWPOSCHANGED", "A WM_ENABLE", "BUTTON#1 WM_KILLFOCUS",
            "MessageBox WM_SETFOCUS", "MessageBox WM_WINDOWPOSCHANGING", "MessageBox WM_WINDOWPOSCHANGED",
            "MessageBox WM_NCACTIVATE", "MessageBox WM_ACTIVATE", "A WM_NCACTIVATE", "A WM_ACTIVATE",
            "MessageBox WM_KILLFOCUS", "A WM_SETFOCUS", "MessageBox WM_DESTROY"})},
};

std::string lines(const std::vector<std::string>& steps) {
    std::string out;
    for (const auto& s : steps) out += "  " + s + "\n";
    return out;
}

// Unlike the test above, this one listens through a message hook, so it also hears windows that
// are not of the recording class: the dialog, the message box and their buttons.
TEST_F(WmSequences, ActivationAndFocusInTheSystemsOrder) {
    for (const ActivationCase& c : ACTIVATION_CASES) {
        Windows windows;
        c.prepare(windows);
        std::mutex mutex;
        std::vector<Heard> heard;
        dev::MessageHook hook;
        hook.enter = [&](const dev::MessageEvent& e) {
            if (!ACTIVATION_MESSAGES.count(e.message)) return;
            bool focus = e.message == WM_SETFOCUS || e.message == WM_KILLFOCUS;
            // Children count for the focus alone. That is why BUTTON#1 appears with WM_SETFOCUS
            // and WM_KILLFOCUS but with no show or destroy messages.
            if (!focus && (GetWindowLongW(e.hwnd, GWL_STYLE) & WS_CHILD)) return;
            std::string window = dev::describeWindow(e.hwnd);
            std::lock_guard<std::mutex> g(mutex);
            heard.push_back(Heard{e.hwnd, e.message, window});
        };
        // Added after prepare and removed right after act, so only the act is heard. The removal
        // must also come before this pass ends, since the hook refers to the pass's own `mutex`
        // and `heard`.
        int id = dev::addMessageHook(hook);
        c.act(windows);
        dev::removeMessageHook(id);
        std::vector<std::string> got;
        // Labels are made only now because a window created by act is pushed after its creation
        // messages have been heard; labelled on arrival, it would not yet have its letter.
        for (const Heard& h : heard) got.push_back(label(h, windows) + " " + headless::messageName(h.message));
        EXPECT_EQ(got, c.expected) << c.name << "\nexpected:\n" << lines(c.expected) << "recorded:\n" << lines(got);
        for (HWND h : windows) DestroyWindow(h);
        // Work left pending would deliver its messages into the next case, so the test stops here
        // if the device does not settle.
        ASSERT_TRUE(dev::runUntilIdle());
    }
}

}  // namespace
