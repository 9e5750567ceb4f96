// Message sequences: what the list and its parent receive, recorded through the device's
// message hook and compared as a whole with a table; a mismatch prints the whole recording.
// Paints are folded (a run of WM_PAINT counts once) since their number follows the clock.
#include "control/swipelist_private.h"
#include "platform/device.h"
#include "tests/support/device_fixture.h"

#include <string>
#include <vector>

namespace {

struct Seen {
    bool toList;  // else to the parent
    UINT message;
};

class SequenceTest : public testsupport::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = instance;
        wc.lpszClassName = u"SequenceParent";
        ASSERT_NE(RegisterClassW(&wc), 0);
        ASSERT_NE(registerSwipeListClass(instance), 0);
        parent = CreateWindowExW(0, u"SequenceParent", u"", WS_POPUP | WS_VISIBLE, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                 instance, nullptr);
        list = CreateWindowExW(0, SWIPELIST_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 120,
                               parent, nullptr, instance, nullptr);
        ASSERT_NE(list, nullptr);
        SendMessageW(list, SLM_SETITEMHEIGHT, static_cast<WPARAM>(-1), 20);
        for (int i = 0; i < 20; ++i) {
            ListItem item{0, 0, const_cast<WCHAR*>(u"row")};
            SendMessageW(list, SLM_ADDITEM, 0, reinterpret_cast<LPARAM>(&item));
        }
        ASSERT_TRUE(dev::runUntilIdle());
        dev::MessageHook hook;
        hook.enter = [this](const dev::MessageEvent& e) {
            if (e.hwnd != list && e.hwnd != parent) return;
            if (e.message == WM_PAINT && !seen.empty() && seen.back().message == WM_PAINT &&
                seen.back().toList == (e.hwnd == list)) {
                return;
            }
            if (e.depth == 0 || e.hwnd == list) seen.push_back({e.hwnd == list, e.message});
        };
        hookId = dev::addMessageHook(hook);
    }
    void TearDown() override {
        dev::removeMessageHook(hookId);
        DeviceTest::TearDown();
    }

    // The list's messages of the given kinds, and every message of the parent's of those kinds.
    std::vector<Seen> only(const std::vector<UINT>& kinds) const {
        std::vector<Seen> out;
        for (const Seen& s : seen) {
            for (UINT k : kinds) {
                if (s.message == k && (out.empty() || !(k == WM_PAINT && out.back().message == WM_PAINT &&
                                                        out.back().toList == s.toList))) {
                    out.push_back(s);
                }
            }
        }
        return out;
    }
    static std::string text(const std::vector<Seen>& v) {
        std::string out;
        for (const Seen& s : v) out += std::string(s.toList ? "list " : "parent ") + std::to_string(s.message) + "\n";
        return out;
    }
    void expectSequence(const std::vector<UINT>& kinds, const std::vector<Seen>& expected) {
        std::vector<Seen> got = only(kinds);
        bool same = got.size() == expected.size();
        for (size_t i = 0; same && i < got.size(); ++i) {
            same = got[i].toList == expected[i].toList && got[i].message == expected[i].message;
        }
        EXPECT_TRUE(same) << "expected:\n" << text(expected) << "recorded:\n" << text(seen);
    }
    void flick() {
        SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 110));
        for (int k = 1; k <= 4; ++k) {
            dev::advance(10);
            SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(10, 110 - 20 * k));
        }
        SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(10, 30));
    }

    HWND parent = nullptr, list = nullptr;
    std::vector<Seen> seen;
    int hookId = 0;
};

const std::vector<UINT> GLIDE_KINDS = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_PAINT,
                                       SLN_SCROLLSTART, SLN_SCROLLEND, WM_DESTROY};

TEST_F(SequenceTest, PressAndReleaseWithoutMovePaintsOnceEach) {
    SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
    dev::pump();
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    ASSERT_TRUE(dev::runUntilIdle());
    expectSequence(GLIDE_KINDS, {{true, WM_LBUTTONDOWN}, {true, WM_PAINT}, {true, WM_LBUTTONUP}, {true, WM_PAINT}});
}

TEST_F(SequenceTest, ReleaseThatGlidesTellsStartPaintsThenEnd) {
    flick();
    ASSERT_TRUE(dev::runUntilIdle());
    std::vector<Seen> expected = {{true, WM_LBUTTONDOWN}};
    for (int k = 0; k < 4; ++k) expected.push_back({true, WM_MOUSEMOVE});
    expected.push_back({true, WM_LBUTTONUP});
    expected.push_back({true, WM_PAINT});  // the release's own, before the worker has run
    expected.push_back({false, SLN_SCROLLSTART});
    expected.push_back({true, WM_PAINT});
    expected.push_back({false, SLN_SCROLLEND});
    expected.push_back({true, WM_PAINT});
    // Paints of the drag may fall between the moves: compare from the release on.
    std::vector<Seen> got = only(GLIDE_KINDS);
    std::vector<Seen> tail;
    bool released = false;
    for (const Seen& s : got) {
        released = released || s.message == WM_LBUTTONUP;
        if (released) tail.push_back(s);
    }
    std::vector<Seen> expectedTail(expected.begin() + 5, expected.end());
    bool same = tail.size() == expectedTail.size();
    for (size_t i = 0; same && i < tail.size(); ++i) same = tail[i].message == expectedTail[i].message && tail[i].toList == expectedTail[i].toList;
    EXPECT_TRUE(same) << "recorded:\n" << text(seen);
}

TEST_F(SequenceTest, DestructionDuringGlideDeliversNothingAfterwards) {
    flick();
    dev::advance(100);
    ASSERT_NE(listState(list)->flickThread.load(), nullptr) << "the glide should still run";
    ASSERT_TRUE(DestroyWindow(list));
    size_t atDestroy = seen.size();
    ASSERT_TRUE(dev::runUntilIdle());
    for (size_t i = 0; i < seen.size(); ++i) {
        if (i >= atDestroy) {
            EXPECT_FALSE(seen[i].toList) << "recorded:\n" << text(seen);
        }
    }
    std::vector<Seen> got = only({SLN_SCROLLSTART, SLN_SCROLLEND, WM_DESTROY});
    std::vector<Seen> expected = {{false, SLN_SCROLLSTART}, {true, WM_DESTROY}, {false, SLN_SCROLLEND}};
    bool same = got.size() == expected.size();
    for (size_t i = 0; same && i < got.size(); ++i) same = got[i].message == expected[i].message && got[i].toList == expected[i].toList;
    EXPECT_TRUE(same) << "recorded:\n" << text(seen);
}

}  // namespace
