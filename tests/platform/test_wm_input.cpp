// Injected input: pointer routing to the window under the point or to the capture, client
// coordinates (negative outside a captured window), focus routing of keys and the key state.
#include "tests/support/device_fixture.h"
#include "tests/support/wm_test_window.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using wmtest::Recorder;

class WmInput : public testsupport::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        wmtest::registerTestClass();
        top = wmtest::createTop();
        child = wmtest::createChild(top, 1, RECT{40, 40, 140, 90});
        dev::pump();
        Recorder::get().reset();
    }
    HWND top = nullptr, child = nullptr;
};

TEST_F(WmInput, PointerGoesUnderThePointThenToTheCapture) {
    const int originY = 26 + 40;  // work area top + child top
    dev::pointerDown(50, originY + 5);
    dev::pump();
    auto downs = Recorder::get().of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, child);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 10);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 5);
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);

    EXPECT_EQ(SetCapture(child), nullptr);
    dev::pointerMove(5, 30);  // left of and above the child, over the parent
    dev::pointerUp(5, 30);
    dev::pump();
    auto moves = Recorder::get().of(WM_MOUSEMOVE);
    auto ups = Recorder::get().of(WM_LBUTTONUP);
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(moves[0].hwnd, child);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), -35);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), 30 - originY);
    EXPECT_EQ(moves[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(ups[0].hwnd, child);
    EXPECT_EQ(ups[0].wParam, 0u);

    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(Recorder::get().messages(child, {WM_CAPTURECHANGED}).size(), 1u);
    dev::pointerDown(5, 30);
    dev::pump();
    EXPECT_EQ(Recorder::get().of(WM_LBUTTONDOWN).back().hwnd, top);
}

TEST_F(WmInput, DisabledWindowsLetThePointerFallToTheirParentOrDropIt) {
    EnableWindow(child, FALSE);
    dev::pointerDown(50, 70);
    dev::pump();
    auto downs = Recorder::get().of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, top);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 70 - 26);
    EnableWindow(top, FALSE);
    dev::pointerUp(50, 70);
    dev::pump();
    EXPECT_TRUE(Recorder::get().of(WM_LBUTTONUP).empty());
}

TEST_F(WmInput, KeysGoToTheFocusWindowAndKeepState) {
    SetFocus(child);
    EXPECT_EQ(Recorder::get().messages(child, {WM_SETFOCUS}).size(), 1u);
    // GetAsyncKeyState follows the keys as they happen; GetKeyState follows the key
    // messages the thread has retrieved, so Ctrl pressed before a letter counts for it.
    dev::keyDown(VK_DOWN);
    EXPECT_LT(GetAsyncKeyState(VK_DOWN), 0);
    EXPECT_EQ(GetKeyState(VK_DOWN), 0);
    dev::pump();
    EXPECT_LT(GetKeyState(VK_DOWN), 0);
    dev::keyUp(VK_DOWN);
    EXPECT_EQ(GetAsyncKeyState(VK_DOWN), 0);
    EXPECT_LT(GetKeyState(VK_DOWN), 0);
    dev::pump();
    EXPECT_EQ(GetKeyState(VK_DOWN), 0);
    auto keys = Recorder::get().messages(child, {WM_KEYDOWN, WM_KEYUP});
    EXPECT_EQ(keys, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    EXPECT_EQ(Recorder::get().of(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>(VK_DOWN));
    EXPECT_EQ(SetFocus(top), child);
    EXPECT_EQ(Recorder::get().messages(child, {WM_KILLFOCUS}).size(), 1u);
    DestroyWindow(top);
    EXPECT_EQ(GetFocus(), nullptr);
    dev::keyDown(VK_UP);  // nobody to take it
    dev::pump();
}

struct KeyMessage {
    UINT message;
    WPARAM wParam;
    DWORD lParam;
    bool operator==(const KeyMessage& o) const {
        return message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};

std::ostream& operator<<(std::ostream& out, const KeyMessage& m) {
    return out << std::hex << "{0x" << m.message << " 0x" << m.wParam << " 0x" << m.lParam << "}" << std::dec;
}

// Key messages' lParam as the reference gives it: repeat count 1, the scan code and extended
// bit (24), the context code (29: Alt down, system keys only), the previous state (30: down
// before, so 1 on a held key's repeats) and the transition (31: released); TranslateMessage's
// characters carry their key's. With no focus, keys go to the active window as system keys
// with context 0.
TEST_F(WmInput, KeyMessagesCarryTheBitsTheReferenceGives) {
    struct Key {
        UINT vk;
        bool down;
    };
    struct Case {
        const char* name;
        bool focused;
        std::vector<Key> keys;
        std::vector<KeyMessage> expected;
    };
    const Case cases[] = {
        {"a letter", true, {{'A', true}, {'A', false}},
         {{WM_KEYDOWN, 'A', 0x001E0001}, {WM_CHAR, 'a', 0x001E0001}, {WM_KEYUP, 'A', 0xC01E0001}}},
        {"a held arrow repeats", true, {{VK_LEFT, true}, {VK_LEFT, true}, {VK_LEFT, false}},
         {{WM_KEYDOWN, VK_LEFT, 0x014B0001}, {WM_KEYDOWN, VK_LEFT, 0x414B0001}, {WM_KEYUP, VK_LEFT, 0xC14B0001}}},
        {"a held letter repeats its character", true, {{'A', true}, {'A', true}, {'A', false}},
         {{WM_KEYDOWN, 'A', 0x001E0001}, {WM_CHAR, 'a', 0x001E0001}, {WM_KEYDOWN, 'A', 0x401E0001},
          {WM_CHAR, 'a', 0x401E0001}, {WM_KEYUP, 'A', 0xC01E0001}}},
        {"Alt alone", true, {{VK_MENU, true}, {VK_MENU, false}},
         {{WM_SYSKEYDOWN, VK_MENU, 0x20380001}, {WM_SYSKEYUP, VK_MENU, 0xC0380001}}},
        {"Alt and a letter", true, {{VK_MENU, true}, {'X', true}, {'X', false}, {VK_MENU, false}},
         {{WM_SYSKEYDOWN, VK_MENU, 0x20380001}, {WM_SYSKEYDOWN, 'X', 0x202D0001}, {WM_SYSCHAR, 'x', 0x202D0001},
          {WM_SYSKEYUP, 'X', 0xE02D0001}, {WM_SYSKEYUP, VK_MENU, 0xC0380001}}},
        {"F10", true, {{VK_F10, true}, {VK_F10, false}},
         {{WM_SYSKEYDOWN, VK_F10, 0x00440001}, {WM_SYSKEYUP, VK_F10, 0xC0440001}}},
        {"Control and Alt make no system keys and no character", true,
         {{VK_CONTROL, true}, {VK_MENU, true}, {'X', true}, {'X', false}, {VK_MENU, false}, {VK_CONTROL, false}},
         {{WM_KEYDOWN, VK_CONTROL, 0x001D0001}, {WM_KEYDOWN, VK_MENU, 0x00380001}, {WM_KEYDOWN, 'X', 0x002D0001},
          {WM_KEYUP, 'X', 0xC02D0001}, {WM_KEYUP, VK_MENU, 0xC0380001}, {WM_KEYUP, VK_CONTROL, 0xC01D0001}}},
        {"no focus: system keys to the active window", false, {{'Q', true}, {'Q', false}},
         {{WM_SYSKEYDOWN, 'Q', 0x00100001}, {WM_SYSCHAR, 'q', 0x00100001}, {WM_SYSKEYUP, 'Q', 0xC0100001}}},
    };
    // The default procedure's menu keys are not under test.
    auto swallowSystemKeys = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP || msg == WM_SYSCHAR) return 0;
        return std::nullopt;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFocus(c.focused ? child : nullptr);
        Recorder::get().reset();
        Recorder::get().answer = swallowSystemKeys;
        for (const Key& k : c.keys) {
            if (k.down) dev::keyDown(k.vk);
            else dev::keyUp(k.vk);
        }
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        std::vector<KeyMessage> got;
        for (const wmtest::Received& r : Recorder::get().log) {
            bool key = r.message == WM_KEYDOWN || r.message == WM_KEYUP || r.message == WM_CHAR ||
                       r.message == WM_SYSKEYDOWN || r.message == WM_SYSKEYUP || r.message == WM_SYSCHAR;
            if (!key) continue;
            EXPECT_EQ(r.hwnd, c.focused ? child : top);
            got.push_back(KeyMessage{r.message, r.wParam, static_cast<DWORD>(r.lParam)});
        }
        EXPECT_EQ(got, c.expected);
    }
}

// Every key a script or a back end gives (but the soft keys) carries the scan code MapVirtualKey gives for it,
// which maps back to the key and which GetKeyNameText names; the keypad's scan codes without
// the extended bit are the keypad's.
TEST_F(WmInput, ScanCodesMapBackAndNameTheirKeys) {
    SetFocus(child);
    std::vector<UINT> keys{VK_TAB, VK_RETURN, VK_ESCAPE, VK_BACK, VK_SPACE, VK_DELETE, VK_INSERT, VK_LEFT,
                           VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_SHIFT, VK_CONTROL, VK_MENU};
    for (UINT vk = VK_F3; vk <= VK_F12; ++vk) keys.push_back(vk);  // F1 and F2 are the soft keys
    for (UINT vk = 'A'; vk <= 'Z'; ++vk) keys.push_back(vk);
    for (UINT vk = '0'; vk <= '9'; ++vk) keys.push_back(vk);
    Recorder::get().answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP) return 0;
        return std::nullopt;
    };
    for (UINT vk : keys) {
        SCOPED_TRACE(vk);
        Recorder::get().log.clear();
        dev::keyDown(vk);
        dev::keyUp(vk);
        dev::pump();
        auto downs = Recorder::get().of(vk == VK_MENU || vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN);
        ASSERT_EQ(downs.size(), 1u);
        UINT scan = (static_cast<DWORD>(downs[0].lParam) >> 16) & 0xFF;
        EXPECT_NE(scan, 0u);
        EXPECT_EQ(scan, MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        EXPECT_EQ(MapVirtualKeyW(scan, MAPVK_VSC_TO_VK), vk);
        WCHAR name[32] = {};
        EXPECT_GT(GetKeyNameTextW(static_cast<LONG>(downs[0].lParam), name, 32), 0);
    }
    struct Named {
        DWORD lParam;
        std::u16string name;
    };
    const Named names[] = {
        {0x014B0001, u"Left"},      {0x004B0001, u"Num 4"},  {0x01530001, u"Delete"}, {0x00530001, u"Num Del"},
        {0x001C0001, u"Enter"},     {0x011C0001, u"Num Enter"}, {0x001D0001, u"Ctrl"}, {0x011D0001, u"Right Ctrl"},
        {0x00380001, u"Alt"},       {0x01380001, u"Right Alt"}, {0x002A0001, u"Shift"}, {0x00360001, u"Right Shift"},
        {0x00370001, u"Num *"},     {0x01350001, u"Num /"},  {0x001E0001, u"A"},      {0x00390001, u"Space"},
    };
    for (const Named& n : names) {
        WCHAR name[32] = {};
        GetKeyNameTextW(static_cast<LONG>(n.lParam), name, 32);
        EXPECT_EQ(std::u16string(name), n.name) << std::hex << n.lParam;
    }
    WCHAR cut[4];
    EXPECT_EQ(GetKeyNameTextW(0x011C0001, cut, 4), 3) << "a name longer than the buffer is cut";
    EXPECT_EQ(std::u16string(cut), u"Num");
}

// Input is addressed when the program takes it, not when it was typed: eight keys typed ahead,
// of which the first moves the focus, go seven of them to the window that has the focus then;
// a release queued behind a press that takes the capture goes to the capture.
TEST_F(WmInput, InputGoesWhereTheFocusAndCaptureAreWhenItIsTaken) {
    HWND second = wmtest::createChild(top, 2, RECT{0, 0, 30, 30});
    SetFocus(child);
    Recorder::get().reset();
    Recorder::get().answer = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == child && msg == WM_KEYDOWN) SetFocus(second);
        if (h == child && msg == WM_LBUTTONDOWN) SetCapture(second);
        return std::nullopt;
    };
    for (UINT vk = 'A'; vk < 'A' + 8; ++vk) dev::keyDown(vk);
    dev::pump();
    auto downs = Recorder::get().of(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 8u);
    EXPECT_EQ(downs[0].hwnd, child);
    for (size_t i = 1; i < downs.size(); ++i) EXPECT_EQ(downs[i].hwnd, second) << i;

    const int originY = 26 + 40;  // work area top + the child's top
    dev::pointerDown(50, originY + 5);
    dev::pointerUp(50, originY + 5);
    dev::pump();
    Recorder::get().answer = nullptr;
    auto ups = Recorder::get().of(WM_LBUTTONUP);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].hwnd, second);
    EXPECT_EQ(GET_X_LPARAM(ups[0].lParam), 50);  // in the capture's client coordinates
    EXPECT_EQ(GET_Y_LPARAM(ups[0].lParam), 45);
}

TEST_F(WmInput, CloseForegroundPostsClose) {
    EXPECT_TRUE(dev::closeForeground());
    dev::pump();
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(dev::closeForeground());
}

// The right button as the left one: client coordinates, its MK_ flag while it is down (moves
// included), its key state as of the retrieved messages.
TEST_F(WmInput, RightButtonPressesMovesAndReleases) {
    const int originY = 26 + 40;
    dev::rightButtonDown(50, originY + 5);
    dev::pointerMove(52, originY + 6);
    dev::pump();
    EXPECT_LT(GetKeyState(VK_RBUTTON), 0);
    dev::rightButtonUp(52, originY + 6);
    dev::pump();
    EXPECT_EQ(GetKeyState(VK_RBUTTON), 0);
    EXPECT_EQ(Recorder::get().messages(child, {WM_RBUTTONDOWN, WM_MOUSEMOVE, WM_RBUTTONUP}),
              (std::vector<UINT>{WM_RBUTTONDOWN, WM_MOUSEMOVE, WM_RBUTTONUP}));
    auto down = Recorder::get().of(WM_RBUTTONDOWN).at(0);
    EXPECT_EQ(down.lParam, MAKELPARAM(10, 5));
    EXPECT_EQ(down.wParam, static_cast<WPARAM>(MK_RBUTTON));
    EXPECT_EQ(Recorder::get().of(WM_MOUSEMOVE).at(0).wParam, static_cast<WPARAM>(MK_RBUTTON));
    EXPECT_EQ(Recorder::get().of(WM_RBUTTONUP).at(0).wParam, 0u);
}

// The wheel goes to the focus window with its delta, the keys held and the pointer in screen
// coordinates; a window that leaves it to the default procedure passes it to its parent.
TEST_F(WmInput, WheelGoesToTheFocusThenUpToTheParent) {
    SetFocus(child);
    bool childTakes = false;
    struct Unanswer {
        ~Unanswer() { Recorder::get().reset(); }  // the answer sees this test's locals
    } unanswer;
    Recorder::get().answer = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_MOUSEWHEEL && h == child && childTakes) return 0;
        return std::nullopt;
    };
    dev::keyDown(VK_SHIFT);
    dev::wheel(200, 300, -2 * WHEEL_DELTA);  // outside the focus window: it goes there all the same
    dev::pump();
    auto wheels = Recorder::get().of(WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].hwnd, child);
    EXPECT_EQ(wheels[1].hwnd, top);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -240);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(wheels[0].wParam), MK_SHIFT);
    EXPECT_EQ(GET_X_LPARAM(wheels[0].lParam), 200);
    EXPECT_EQ(GET_Y_LPARAM(wheels[0].lParam), 300);
    EXPECT_EQ(wheels[1].wParam, wheels[0].wParam);

    childTakes = true;
    dev::wheel(60, 80, WHEEL_DELTA);
    dev::pump();
    EXPECT_EQ(Recorder::get().of(WM_MOUSEWHEEL).size(), 3u);
}

// Double clicks: only for a class with CS_DBLCLKS, the same button, soon enough and near
// enough; the press after a double click starts afresh.
TEST_F(WmInput, SecondPressBecomesADoubleClickOnlyWhenItShould) {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = wmtest::recordingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = u"WmDoubleClicks";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND clicks = CreateWindowExW(0, u"WmDoubleClicks", u"", WS_CHILD | WS_VISIBLE, 0, 100, 100, 100, top,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    struct Press {
        bool right;
        DWORD waitMs;  // before the press
        int dx;        // from the first press, pixels
    };
    const struct {
        const char* name;
        HWND hwnd;
        std::vector<Press> presses;
        std::vector<UINT> expected;
    } CASES[] = {
        {"left twice", clicks, {{false, 0, 0}, {false, 200, 1}}, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
        {"right twice", clicks, {{true, 0, 0}, {true, 500, 0}}, {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}},
        {"too late", clicks, {{false, 0, 0}, {false, 501, 0}}, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
        {"too far", clicks, {{false, 0, 0}, {false, 100, 3}}, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
        {"other button", clicks, {{false, 0, 0}, {true, 100, 0}}, {WM_LBUTTONDOWN, WM_RBUTTONDOWN}},
        {"three presses", clicks, {{false, 0, 0}, {false, 100, 0}, {false, 100, 0}},
         {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}},
        {"class without CS_DBLCLKS", child, {{false, 0, 0}, {false, 100, 0}}, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
    };
    // The cases' times and distances are about these limits.
    ASSERT_EQ(GetDoubleClickTime(), 500u);
    ASSERT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
    const std::vector<UINT> presses = {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK};
    for (const auto& c : CASES) {
        RECT r;
        GetWindowRect(c.hwnd, &r);
        dev::advance(1000);  // well apart from the case before
        Recorder::get().reset();
        for (const Press& p : c.presses) {
            dev::advance(p.waitMs);
            int x = r.left + 10 + p.dx, y = r.top + 10;
            if (p.right) dev::rightButtonDown(x, y), dev::rightButtonUp(x, y);
            else dev::pointerDown(x, y), dev::pointerUp(x, y);
            dev::pump();
        }
        EXPECT_EQ(Recorder::get().messages(c.hwnd, presses), c.expected) << c.name;
    }
}

}  // namespace
