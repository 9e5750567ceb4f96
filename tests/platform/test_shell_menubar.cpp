// The soft-key menu bar and the tap-and-hold recogniser: the bar built from its data, its keys
// sending their commands, the pop-up with its check mark and a chosen item, and the hold
// decided by device time, releases and moves beyond the drag threshold.
#include "platform/shell/shell_private.h"
#include "tests/platform/test_shell_support.h"
#include "tests/support/wm_test_window.h"

namespace {

using namespace shelltest;
using MenuBar = ShellTest;

constexpr UINT WM_TEST_POKE = WM_APP + 2;

HWND createBar(HWND owner) {
    SHMENUBARINFO mb{};
    mb.cbSize = sizeof(mb);
    mb.hwndParent = owner;
    mb.nToolBarId = IDR_BAR;
    mb.hInstRes = GetModuleHandleW(nullptr);
    EXPECT_TRUE(SHCreateMenuBar(&mb));
    return mb.hwndMB;
}

std::vector<WPARAM> commandsTo(HWND hwnd) {
    std::vector<WPARAM> out;
    for (auto& r : wmtest::Recorder::get().of(WM_COMMAND))
        if (r.hwnd == hwnd) out.push_back(r.wParam);
    return out;
}

TEST_F(MenuBar, DockedAtTheBottomAndTheLeftKeySendsItsCommand) {
    wmtest::registerTestClass();
    HWND owner = wmtest::createTop();
    HWND bar = createBar(owner);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetForegroundWindow(), owner);  // the bar does not take the foreground
    RECT r;
    GetWindowRect(bar, &r);
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(r.bottom - r.top, 26);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));

    dev::softKey(1);
    dev::pump();
    EXPECT_EQ(commandsTo(owner), std::vector<WPARAM>{MAKEWPARAM(IDM_OK, 0)});
    wmtest::Recorder::get().log.clear();
    dev::pointerDown(10, r.top + 5);  // a tap on the left key
    dev::pointerUp(10, r.top + 5);
    dev::keyDown(VK_F1);              // and its hardware key
    dev::keyUp(VK_F1);
    dev::pump();
    EXPECT_EQ(commandsTo(owner), (std::vector<WPARAM>{MAKEWPARAM(IDM_OK, 0), MAKEWPARAM(IDM_OK, 0)}));
}

// While the pop-up runs its loop: look at the check column of its first item, then tap the
// item the test asks for.
int tapItem = 0;
int checkInk = -1;
HWND ownerWindow = nullptr;

int inkIn(const RECT& r) {
    dev::Frame f = dev::screen();
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.top)); y < r.bottom && y < f.height; ++y)
        for (int x = std::max(0, static_cast<int>(r.left)); x < r.right && x < f.width; ++x) {
            uint32_t p = f.pixels[y * f.width + x];
            n += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128;
        }
    return n;
}

TEST_F(MenuBar, RightKeyOpensThePopupWithItsCheckMarkAndSendsTheChoice) {
    wmtest::registerTestClass();
    HWND owner = wmtest::createTop();
    ownerWindow = owner;
    HWND bar = createBar(owner);
    HMENU popup = reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, IDM_MENU));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GetMenuItemCount(popup), 2);
    EXPECT_EQ(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, IDM_OK), 0);

    wmtest::Recorder::get().answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_TEST_POKE) return std::nullopt;
        dev::runUntilIdle();  // the pop-up paints
        HWND shown = GetCapture();
        RECT r;
        EXPECT_TRUE(GetWindowRect(shown, &r));
        EXPECT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN) - shell::menuBarHeight());  // above the bar
        int rowHeight = (r.bottom - r.top) / 2;
        checkInk = inkIn(RECT{r.left + 2, r.top + 2, r.left + 18, r.top + rowHeight - 2});
        int y = r.top + rowHeight * tapItem + rowHeight / 2;
        dev::pointerDown(r.right - 10, y);
        dev::pointerUp(r.right - 10, y);
        return 0;
    };
    struct Case {
        UINT check;
        int item;
        UINT command;
        bool inked;
    } cases[] = {{MF_CHECKED, 1, IDM_ABOUT, true}, {MF_UNCHECKED, 0, IDM_LOOP, false}};
    for (const Case& c : cases) {
        CheckMenuItem(popup, IDM_LOOP, c.check);
        tapItem = c.item;
        wmtest::Recorder::get().log.clear();
        dev::softKey(2);
        PostMessageW(owner, WM_TEST_POKE, 0, 0);
        dev::runUntilIdle();
        EXPECT_EQ(checkInk > 0, c.inked);
        EXPECT_EQ(commandsTo(owner), std::vector<WPARAM>{MAKEWPARAM(c.command, 0)});
        EXPECT_EQ(GetForegroundWindow(), owner);
    }
    // A tap outside closes it without a command.
    wmtest::Recorder::get().answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_TEST_POKE) return std::nullopt;
        dev::pointerDown(5, 60);
        dev::pointerUp(5, 60);
        return 0;
    };
    wmtest::Recorder::get().log.clear();
    dev::softKey(2);
    PostMessageW(owner, WM_TEST_POKE, 0, 0);
    dev::runUntilIdle();
    EXPECT_TRUE(commandsTo(owner).empty());
    // Escape closes it without a command too; the pop-up is gone and the owner in front.
    static HWND shownPopup = nullptr;
    wmtest::Recorder::get().answer = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_TEST_POKE) return std::nullopt;
        shownPopup = GetCapture();
        dev::keyDown(VK_ESCAPE);
        dev::keyUp(VK_ESCAPE);
        return 0;
    };
    wmtest::Recorder::get().log.clear();
    dev::softKey(2);
    PostMessageW(owner, WM_TEST_POKE, 0, 0);
    dev::runUntilIdle();
    EXPECT_NE(shownPopup, nullptr);
    EXPECT_FALSE(IsWindow(shownPopup));
    EXPECT_TRUE(commandsTo(owner).empty());
    EXPECT_EQ(GetForegroundWindow(), owner);
    EXPECT_TRUE(DestroyWindow(bar));
    EXPECT_EQ(GetMenuItemCount(popup), -1);  // the bar's menu goes with it
}

TEST_F(MenuBar, MissingDataOrOwnerFails) {
    wmtest::registerTestClass();
    HWND owner = wmtest::createTop();
    SHMENUBARINFO mb{};
    mb.cbSize = sizeof(mb);
    mb.hwndParent = owner;
    mb.nToolBarId = 999;
    EXPECT_FALSE(SHCreateMenuBar(&mb));
    mb.nToolBarId = IDR_BAR;
    mb.hwndParent = reinterpret_cast<HWND>(0x1234);
    EXPECT_FALSE(SHCreateMenuBar(&mb));
    EXPECT_FALSE(SHCreateMenuBar(nullptr));
}

// The hold recogniser, asked from a window's press handler as the demo's list asks it.
struct Hold {
    DWORD result = 12345;
    DWORD elapsed = 0;  // device ms
};
Hold hold;

TEST_F(MenuBar, HoldIsRecognisedOnlyWhenThePointerStaysPut) {
    wmtest::registerTestClass();
    HWND top = wmtest::createTop();
    wmtest::Recorder::get().answer = [](HWND hwnd, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg != WM_LBUTTONDOWN) return std::nullopt;
        SetCapture(hwnd);
        SHRGINFO info{sizeof(SHRGINFO), hwnd, {LOWORD(lParam), HIWORD(lParam)}, SHRG_RETURNCMD};
        DWORD start = GetTickCount();
        hold.result = SHRecognizeGesture(&info);
        hold.elapsed = GetTickCount() - start;
        return 0;
    };
    const int x = 100, y = 150, threshold = 320 / 50;
    struct Case {
        const char* name;
        int moveBy;     // a move before the wait, 0 for none
        bool release;   // a release queued right after the press
        DWORD result;
        UINT follows;   // the pointer message the window still receives afterwards
    } cases[] = {
        {"hold", 0, false, GN_CONTEXTMENU, 0},
        {"small move, hold", threshold - 1, false, GN_CONTEXTMENU, 0},
        {"release first", 0, true, 0, WM_LBUTTONUP},
        {"move beyond", threshold, false, 0, WM_MOUSEMOVE},
    };
    for (const Case& c : cases) {
        wmtest::Recorder::get().log.clear();
        dev::pointerDown(x, y);
        if (c.moveBy) dev::pointerMove(x, y + c.moveBy);
        if (c.release) dev::pointerUp(x, y);
        dev::pump();
        EXPECT_EQ(hold.result, c.result) << c.name;
        if (c.result == GN_CONTEXTMENU) {
            EXPECT_GE(hold.elapsed, 500u) << c.name;
            EXPECT_LE(hold.elapsed, 520u) << c.name;
        } else {
            EXPECT_EQ(hold.elapsed, 0u) << c.name;
            EXPECT_FALSE(wmtest::Recorder::get().of(c.follows).empty()) << c.name;
        }
        if (!c.release) dev::pointerUp(x, y);
        dev::pump();
        ReleaseCapture();
    }
    (void)top;
}

}  // namespace
