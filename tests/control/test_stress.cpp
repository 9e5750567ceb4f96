// Glides in real time against everything the window's thread may do meanwhile: presses at
// random moments, items added, deleted and given new heights, the top index and the options
// changed, keys, resizes, and lists destroyed mid-glide. Run under ThreadSanitizer and
// AddressSanitizer; every glide must tell its parent exactly one start and one end.
#include "control/swipelist_private.h"
#include "tests/support/device_fixture.h"

#include <array>
#include <random>
#include <string>

namespace {

constexpr int LISTS = 8;
constexpr int CYCLES = 8000;

class GlideStressTest : public testsupport::DeviceTest {
protected:
    struct Slot {
        HWND parent = nullptr;
        HWND list = nullptr;
        long started = 0;  // glides the window's thread started
        long starts = 0;   // SLN_SCROLLSTART handled
        long ends = 0;     // SLN_SCROLLEND handled
        bool endBeforeStart = false;
    };

    dev::Config deviceConfig() override {
        dev::Config c;
        c.virtualClock = false;  // real threads in parallel, so the sanitizers see every race
        c.screenWidth = 480;
        c.screenHeight = 640;
        return c;
    }

    void SetUp() override {
        DeviceTest::SetUp();
        current = this;
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW wc{};
        wc.lpfnWndProc = parentProc;
        wc.hInstance = instance;
        wc.lpszClassName = u"GlideStressParent";
        ASSERT_NE(RegisterClassW(&wc), 0);
        ASSERT_NE(registerSwipeListClass(instance), 0);
        for (Slot& slot : slots) {
            slot.parent = CreateWindowExW(0, u"GlideStressParent", u"", WS_POPUP | WS_VISIBLE,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                          CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
            ASSERT_NE(slot.parent, nullptr);
            slot.list = makeList(slot.parent);
            ASSERT_NE(slot.list, nullptr);
        }
    }

    void TearDown() override {
        current = nullptr;
        DeviceTest::TearDown();
    }

    static HWND makeList(HWND parent) {
        HWND w = CreateWindowExW(0, SWIPELIST_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 0, 0, 240,
                                 100, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (w == nullptr) return nullptr;
        SendMessageW(w, SLM_SETITEMHEIGHT, static_cast<WPARAM>(-1), 20);
        for (int i = 0; i < 12; ++i) addItem(w, i);
        return w;
    }

    static void addItem(HWND w, int index) {
        ListItem item{0, 0, const_cast<WCHAR*>(u"stress")};
        if (index >= 0 && index < SendMessageW(w, SLM_GETCOUNT, 0, 0)) {
            SendMessageW(w, SLM_INSERTITEM, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(&item));
        } else {
            SendMessageW(w, SLM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
        }
    }

    static LRESULT CALLBACK parentProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
        if ((msg == SLN_SCROLLSTART || msg == SLN_SCROLLEND) && current != nullptr) {
            for (Slot& slot : current->slots) {
                if (slot.parent != w) continue;
                if (msg == SLN_SCROLLSTART) {
                    ++slot.starts;
                } else if (++slot.ends > slot.starts) {
                    slot.endBeforeStart = true;
                }
            }
            return 0;
        }
        return DefWindowProcW(w, msg, wParam, lParam);
    }

    // Press, drag and release as the finger would; the release starts a glide exactly when no
    // worker runs and the drag is on, which no other thread can change at that point.
    void gesture(Slot& slot, int y, int drag, bool direct, LONG dy, LONG dt) {
        SendMessageW(slot.list, WM_LBUTTONDOWN, 0, MAKELPARAM(10, y));
        SendMessageW(slot.list, WM_MOUSEMOVE, 0, MAKELPARAM(10, y + drag));
        SwipeListState* s = listState(slot.list);
        const bool ready = s->flickThread.load() == nullptr && s->dragging.load() == 1;
        if (ready && direct) {
            // A chosen segment, so that glides of many steps run against the edits.
            ASSERT_EQ(startFlick(slot.list, 0, dy, dt), 0);
            ++slot.started;
        } else if (ready) {
            ++slot.started;
        }
        SendMessageW(slot.list, WM_LBUTTONUP, 0, MAKELPARAM(10, y + drag));
    }

    static inline GlideStressTest* current = nullptr;
    std::array<Slot, LISTS> slots;
};

TEST_F(GlideStressTest, GlidesSurviveEverythingTheWindowThreadDoes) {
    std::mt19937 random(20240611u);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int cycle = 0; cycle < CYCLES; ++cycle) {
        Slot& slot = slots[static_cast<size_t>(pick(0, LISTS - 1))];
        HWND list = slot.list;
        const LONG count = static_cast<LONG>(SendMessageW(list, SLM_GETCOUNT, 0, 0));
        const int action = pick(0, 99);
        if (action < 55) {
            const int drag = pick(0, 1) ? pick(12, 60) : -pick(12, 60);
            gesture(slot, pick(0, 99), drag, pick(0, 2) != 0, pick(-40, 40), pick(-2, 200));
        } else if (action < 62) {
            addItem(list, pick(-1, count));
        } else if (action < 68) {
            if (count > 0) SendMessageW(list, SLM_DELETEITEM, static_cast<WPARAM>(pick(0, count - 1)), 0);
        } else if (action < 75) {
            if (count > 0) {
                const WPARAM index = static_cast<WPARAM>(pick(0, count - 1));
                SendMessageW(list, SLM_SETITEMHEIGHT, index, pick(5, 45));
                SendMessageW(list, SLM_SETITEMFLAGS, index, pick(0, 1) ? SLIF_OWNHEIGHT : 0);
            }
        } else if (action < 81) {
            SendMessageW(list, SLM_SETTOPINDEX, static_cast<WPARAM>(pick(-1, count)), 0);
        } else if (action < 86) {
            SendMessageW(list, SLM_SETOPTIONS, SLO_LOOP | SLO_SHADOW,
                         static_cast<LPARAM>(pick(0, 1) ? SLO_LOOP : 0) |
                             (pick(0, 1) ? SLO_SHADOW : 0));
        } else if (action < 91) {
            static constexpr WPARAM KEYS[] = {VK_END, VK_HOME, VK_UP, VK_DOWN};
            SendMessageW(list, WM_KEYDOWN, KEYS[pick(0, 3)], 0);
        } else if (action < 95) {
            MoveWindow(list, 0, 0, 240, pick(40, 200), TRUE);
        } else if (action < 98) {
            if (count > 0) SendMessageW(list, SLM_SETITEMHEIGHT, static_cast<WPARAM>(-1), pick(10, 30));
        } else {
            ASSERT_TRUE(DestroyWindow(list));  // often in the middle of a glide
            slot.list = makeList(slot.parent);
            ASSERT_NE(slot.list, nullptr);
        }
        // Paints (which may end glides) and the notifications run between the actions.
        if (cycle % 4 == 0) dev::advance(1);
    }

    for (Slot& slot : slots) {
        SendMessageW(slot.list, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
        SendMessageW(slot.list, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    }
    ASSERT_TRUE(dev::runUntilIdle(60000));

    long total = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        SCOPED_TRACE("list " + std::to_string(i));
        EXPECT_EQ(listState(slot.list)->flickThread.load(), nullptr);
        EXPECT_EQ(slot.starts, slot.started);
        EXPECT_EQ(slot.ends, slot.started);
        EXPECT_FALSE(slot.endBeforeStart);
        total += slot.started;
    }
    EXPECT_GT(total, CYCLES / 20);  // the run did glide, whatever the timing
    EXPECT_EQ(dev::liveThreads(), 0);
}

}  // namespace
