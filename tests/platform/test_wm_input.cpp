// Injected input: pointer routing to the window under the point or to the capture, client
// coordinates (negative outside a captured window), focus routing of keys and the key state.
#include "tests/support/device_fixture.h"
#include "tests/support/wm_test_window.h"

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

TEST_F(WmInput, CloseForegroundPostsClose) {
    EXPECT_TRUE(dev::closeForeground());
    dev::pump();
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(dev::closeForeground());
}

}  // namespace
