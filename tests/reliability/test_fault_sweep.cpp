// Fault-injection sweeps over the core scenarios of the list (create, add, insert, set, get,
// find, delete, paint, press, drag, flick, destroy) and over the program's start-up and
// shut-down: every acquisition of every resource made to fail, once and from then on. A list
// request that fails leaves the items and texts as they were; nothing is left behind.
#include "app/app.h"
#include "control/swipelist_private.h"
#include "tests/reliability/fault_sweep.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using reliability::sweep;

// With a virtual clock, time moves when the scenario advances it, so glides do not depend on the
// speed of the machine.
dev::Config virtualDevice() {
    dev::Config c;
    c.virtualClock = true;
    return c;
}

// What the test expects of one stored item. It owns its text, so it can be compared with the
// list's copy at any later time.
struct Item {
    DWORD flags;
    LONG height;
    std::u16string text;
};

// Globals, because the window procedure has no link to the scenario. Each run of the list scenario
// sets them back to zero.
long notesStarted = 0, notesEnded = 0;

LRESULT CALLBACK parentProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == SLN_SCROLLSTART) ++notesStarted;
    if (msg == SLN_SCROLLEND) ++notesEnded;
    return DefWindowProcW(w, msg, wParam, lParam);
}

// The list scenario on one device; every store request either succeeds and changes the model,
// or fails with SL_ERR_FAIL and changes nothing.
class ListScenario {
public:
    explicit ListScenario(const std::string& point) : point_(point) {}

    void run() {
        notesStarted = notesEnded = 0;
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW wc{};
        wc.lpfnWndProc = parentProc;
        wc.hInstance = instance;
        wc.lpszClassName = u"SweepParent";
        // Nothing countable exists yet, so there is nothing to undo. A class that did get
        // registered goes with the device, which is fresh for each run.
        if (RegisterClassW(&wc) == 0 || registerSwipeListClass(instance) == 0) return;
        HWND parent = CreateWindowExW(0, u"SweepParent", u"sweep", WS_POPUP | WS_VISIBLE,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                      nullptr, nullptr, instance, nullptr);
        if (parent == nullptr) return;  // the sweep's checks still apply
        list_ = CreateWindowExW(0, SWIPELIST_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 0, 0, 200,
                                120, parent, nullptr, instance, nullptr);
        LOGFONTW lf{};
        lf.lfHeight = -14;
        HFONT font = CreateFontIndirectW(&lf);  // null when fonts fail: the default then
        if (list_ != nullptr) {
            // A list that could be created must have its state: a failure to set it up has to fail
            // the creation, not leave a window without state.
            EXPECT_NE(listState(list_), nullptr) << point_;
            SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
            edits();
            gestures();
        }
        // The list goes with its parent. If its creation failed, list_ is null and the IsWindow
        // check holds as well.
        EXPECT_TRUE(DestroyWindow(parent)) << point_;
        EXPECT_FALSE(IsWindow(list_)) << point_;
        // Deleted only after the list is destroyed, since the list was told to draw with it.
        if (font != nullptr) DeleteObject(font);
        // Lets a glide cut short by the destruction finish, so that each start notification has
        // had its end before the two counts are compared.
        EXPECT_TRUE(dev::runUntilIdle(60000)) << point_;
        EXPECT_EQ(notesStarted, notesEnded) << point_;
    }

private:
    LRESULT send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(list_, msg, wParam, lParam);
    }

    void put(UINT msg, LONG index, const char16_t* text, DWORD flags = 0, LONG height = 0) {
        // The text handed over dies with this call, so the store must keep a copy of its own, or
        // the checks after later requests would read freed text.
        std::u16string copy = text;
        ListItem item{flags, height, copy.data()};
        LRESULT r = send(msg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        ASSERT_TRUE(r == 0 || r == SL_ERR_FAIL) << point_ << ": result " << r;
        // The model follows only a request that succeeded. After SL_ERR_FAIL it stays as it was,
        // and expectModel then proves that the store did too.
        if (r == 0) {
            Item m{flags, height, text};
            if (msg == SLM_ADDITEM) model_.push_back(m);
            if (msg == SLM_INSERTITEM) model_.insert(model_.begin() + index, m);
            if (msg == SLM_SETITEM) model_[static_cast<size_t>(index)] = m;
        }
        expectModel();
    }

    void expectModel() {
        // Reads the control's own store instead of asking by message, so a half-finished change
        // shows up directly.
        const ItemStore& store = listState(list_)->store;
        // This must stop the check on a mismatch, as the loop uses the store's count to index the
        // model.
        ASSERT_EQ(store.count, static_cast<LONG>(model_.size())) << point_;
        ASSERT_LE(store.count, store.capacity) << point_;
        for (LONG i = 0; i < store.count; ++i) {
            const ListItem& it = store.items[i];
            const Item& m = model_[static_cast<size_t>(i)];
            EXPECT_EQ(it.flags, m.flags) << point_ << " item " << i;
            EXPECT_EQ(it.height, m.height) << point_ << " item " << i;
            ASSERT_NE(it.text, nullptr) << point_ << " item " << i;
            EXPECT_EQ(std::u16string(it.text), m.text) << point_ << " item " << i;
        }
    }

    void edits() {
        const char16_t* const WORDS[] = {u"alpha", u"beta", u"gamma", u"delta", u"epsilon",
                                         u"zeta", u"eta", u"theta"};
        // Any of these may fail, so the model can hold fewer than eight items afterwards. Without
        // faults the three steps give alpha, inserted, replaced, gamma and so on to theta, nine
        // items.
        for (const char16_t* w : WORDS) put(SLM_ADDITEM, 0, w);
        put(SLM_INSERTITEM, 1, u"inserted", SLIF_OWNHEIGHT, 40);
        put(SLM_SETITEM, 2, u"replaced");
        // With every request failed there is no first or last item for the steps below to use.
        if (model_.empty()) return;

        ListItem out{};
        LRESULT r = send(SLM_GETITEM, 0, reinterpret_cast<LPARAM>(&out));
        if (r == 0) {
            ASSERT_NE(out.text, nullptr) << point_;
            EXPECT_EQ(std::u16string(out.text), model_[0].text) << point_;
        } else {
            EXPECT_EQ(r, SL_ERR_FAIL) << point_;
        }
        // Sent after a failed SLM_GETITEM too. The record started out zeroed.
        send(SLM_FREEITEM, 0, reinterpret_cast<LPARAM>(&out));

        // The search starts before the first item, at -1, and looks for the last text, so it has
        // to pass all the others: with nine items the answer is 8. It must succeed even while a
        // fault is armed.
        ListItem key{0, 0, const_cast<WCHAR*>(model_.back().text.c_str())};
        EXPECT_EQ(send(SLM_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&key)),
                  static_cast<LRESULT>(model_.size() - 1)) << point_;

        if (send(SLM_DELETEITEM, 0) == 0) model_.erase(model_.begin());
        expectModel();
    }

    void gestures() {
        // Invalidating and updating paints at once, so the drawing objects are acquired at a fixed
        // place in the run.
        InvalidateRect(list_, nullptr, FALSE);
        UpdateWindow(list_);
        send(WM_LBUTTONDOWN, 0, MAKELPARAM(20, 30));  // a press, highlighted
        UpdateWindow(list_);
        send(WM_LBUTTONUP, 0, MAKELPARAM(20, 30));
        dev::pump();
        send(WM_LBUTTONDOWN, 0, MAKELPARAM(20, 100));  // a drag, then a flick
        // The moves go to y 85, 70, 55, 40 and 25, one every 10 ticks of the clock, and the
        // release comes at the last point without a pause, so the list is still moving when let
        // go.
        for (int k = 1; k <= 5; ++k) {
            dev::advance(10);
            send(WM_MOUSEMOVE, 0, MAKELPARAM(20, 100 - 15 * k));
        }
        send(WM_LBUTTONUP, 0, MAKELPARAM(20, 25));
        dev::advance(200);  // the list is destroyed mid-glide
        expectModel();
    }

    std::string point_;
    HWND list_ = nullptr;
    std::vector<Item> model_;
};

class FaultSweep : public ::testing::TestWithParam<dev::Resource> {
protected:
    void SetUp() override { dev::start(virtualDevice()); }
    void TearDown() override {
        // Faults go first, so that none is still armed while the device stops.
        dev::clearFaults();
        dev::stop();
    }
    static void report(const char* scenario, const reliability::SweepFigures& f) {
        std::printf("[ sweep    ] %s, %s: %ld acquisitions reached, %ld runs with a fault\n",
                    scenario, reliability::resourceName(GetParam()), f.reached, f.runs);
    }
};

TEST_P(FaultSweep, ListScenarioKeepsItsItemsAndLeavesNothing) {
    if (GetParam() == dev::Resource::Memory && !dev::memoryFaultsAvailable()) {
        GTEST_SKIP() << "this runtime keeps the allocation operators";
    }
    // Each run builds a new ListScenario, so its model starts empty like the list on the fresh
    // device.
    auto f = sweep(GetParam(), virtualDevice(), [](const std::string& point) { ListScenario(point).run(); });
    report("list", f);
    if (GetParam() != dev::Resource::Window) {
        // Without a single acquisition the sweep would have no faults to inject and would pass
        // without testing anything.
        EXPECT_GT(f.reached, 0);
    }
}

TEST_P(FaultSweep, ProgramStartsOrEndsQuietlyAndLeavesNothing) {
    if (GetParam() == dev::Resource::Memory && !dev::memoryFaultsAvailable()) {
        GTEST_SKIP() << "this runtime keeps the allocation operators";
    }
    auto f = sweep(GetParam(), virtualDevice(), [](const std::string& point) {
        // The program keeps its state in globals, which outlive a device, so handles from the
        // previous run must be cleared before it starts again.
        resetAppGlobals();
        HINSTANCE instance = GetModuleHandleW(nullptr);
        // A refused start is a valid outcome under a fault. What counts then is that the checks
        // after this block still find nothing left.
        if (initInstance(instance, SW_SHOW)) {
            ASSERT_NE(mainWindow, nullptr) << point;
            EXPECT_TRUE(dev::runUntilIdle(60000)) << point;
            if (listWindow != nullptr) {
                // A flick through the program's list, then the program is closed mid-glide.
                POINT p{20, 150};
                ClientToScreen(listWindow, &p);
                // The first move is queued with the press, so the press is never a hold.
                dev::pointerDown(p.x, p.y);
                dev::pointerMove(p.x, p.y - 20);
                // Starts at 2 because the first move already went 20 up. The stylus passes 40, 60,
                // 80 and 100 above the press and is lifted there.
                for (int k = 2; k <= 5; ++k) {
                    dev::advance(10);
                    dev::pointerMove(p.x, p.y - 20 * k);
                }
                dev::pointerUp(p.x, p.y - 100);
                dev::advance(100);
            }
            PostMessageW(mainWindow, WM_CLOSE, 0, 0);
        }
        // Outside the condition, so that a failed start also gets its pending messages handled
        // before the sweep counts what is left.
        EXPECT_TRUE(dev::runUntilIdle(60000)) << point;
        resetAppGlobals();
    });
    report("program", f);
}

INSTANTIATE_TEST_SUITE_P(Resources, FaultSweep,
                         ::testing::Values(dev::Resource::Memory, dev::Resource::DC,
                                           dev::Resource::Bitmap, dev::Resource::Brush,
                                           dev::Resource::Pen, dev::Resource::Font,
                                           dev::Resource::Thread, dev::Resource::Window),
                         [](const ::testing::TestParamInfo<dev::Resource>& info) {
                             // Test names may hold only letters, digits and underscores, which
                             // these resource names satisfy.
                             return std::string(reliability::resourceName(info.param));
                         });

}  // namespace
