// Window menus: the strip under the caption counted in the non-client area, class menus by
// number and by name, the menu loop driven by the stylus and by the keys (Alt, F10, Alt with
// a mnemonic, the arrows, Escape, Alt+Space, Alt+F4) with the owner's notifications in order,
// owner-drawn and bitmap items, TrackPopupMenu's placement, and the look (reference images).
#include "tests/platform/resources/test_resource_ids.h"
#include "tests/support/device_fixture.h"
#include "tests/support/refimage.h"
#include "tests/support/wm_test_window.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using WindowMenus = testsupport::DeviceTest;

constexpr UINT WM_TEST_POKE = WM_APP + 11;
constexpr DWORD FRAME_STYLE = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

HINSTANCE instance() { return GetModuleHandleW(nullptr); }

// A window of a class whose menu is named by lpszMenuName (null for none).
HWND createWithClassMenu(LPCWSTR menuName, DWORD style = FRAME_STYLE, HMENU menu = nullptr) {
    static int serial = 0;
    static std::u16string name;
    name = u"MenuTest" + std::u16string(1, static_cast<char16_t>(u'A' + serial++ % 26));
    WNDCLASSW wc{};
    wc.lpfnWndProc = wmtest::recordingProc;
    wc.hInstance = instance();
    wc.lpszClassName = name.c_str();
    wc.lpszMenuName = menuName;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&wc);
    return CreateWindowExW(0, name.c_str(), u"Menus", style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, nullptr, menu, instance(), nullptr);
}

void press(UINT vk) {
    dev::keyDown(vk);
    dev::keyUp(vk);
}
void withAlt(UINT vk) {
    dev::keyDown(VK_MENU);
    press(vk);
    dev::keyUp(VK_MENU);
}
void tapAt(const RECT& r) {
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    dev::pointerDown(x, y);
    dev::pointerUp(x, y);
}

engine::Surface copyOfScreen() {
    dev::Frame f = dev::screen();
    engine::Surface s(f.width, f.height);
    std::copy_n(f.pixels, s.pixels.size(), s.pixels.data());
    return s;
}

// The program's own loop: keys are translated, so that Alt and a letter makes its WM_SYSCHAR.
void runTranslated() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    dev::runUntilIdle();
}

std::vector<WPARAM> commands(HWND hwnd, UINT message = WM_COMMAND) {
    std::vector<WPARAM> out;
    for (auto& r : wmtest::Recorder::get().of(message))
        if (r.hwnd == hwnd) out.push_back(r.wParam);
    return out;
}

// Runs act once a pop-up of the menu loop is up (on the first WM_INITMENUPOPUP the loop's
// next turn is poked).
std::function<void(HWND owner)> whenOpen;
void pokeWhenOpen(std::function<void(HWND)> act) {
    whenOpen = std::move(act);
    wmtest::Recorder::get().answer = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_INITMENUPOPUP && whenOpen) PostMessageW(hwnd, WM_TEST_POKE, 0, 0);
        if (msg != WM_TEST_POKE || !whenOpen) return std::nullopt;
        auto act = std::move(whenOpen);
        whenOpen = nullptr;
        act(hwnd);
        return 0;
    };
}

TEST_F(WindowMenus, StripIsCountedAboveTheClientArea) {
    wmtest::registerTestClass();
    int caption = GetSystemMetrics(SM_CYCAPTION), strip = GetSystemMetrics(SM_CYMENU);
    ASSERT_GT(strip, 0);
    struct Case {
        LPCWSTR classMenu;
        DWORD style;
        int frame;  // px above the client area
    } cases[] = {
        {MAKEINTRESOURCEW(IDM_WINDOW), FRAME_STYLE, caption + strip},
        {u"WindowMenu", FRAME_STYLE, caption + strip},
        {u"windowmenu", WS_POPUP | WS_VISIBLE, strip},  // resource names ignore case
        {nullptr, FRAME_STYLE, caption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame);
        HWND hwnd = createWithClassMenu(c.classMenu, c.style);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(GetMenu(hwnd) != nullptr, c.classMenu != nullptr);
        RECT window, client;
        GetWindowRect(hwnd, &window);
        GetClientRect(hwnd, &client);
        EXPECT_EQ(window.bottom - window.top - client.bottom, c.frame);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        EXPECT_EQ(origin.y, window.top + c.frame);
        // AdjustWindowRect gives back the window for the client, with the menu counted.
        RECT adjusted = client;
        EXPECT_TRUE(AdjustWindowRect(&adjusted, c.style, GetMenu(hwnd) != nullptr));
        EXPECT_EQ(adjusted.bottom - adjusted.top, window.bottom - window.top);
        // A press on the strip is a non-client press on the menu.
        RECT r;
        if (GetMenu(hwnd)) {
            ASSERT_TRUE(GetMenuItemRect(hwnd, GetMenu(hwnd), 0, &r));
            EXPECT_EQ(r.top, window.top + c.frame - strip);
            EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(r.left + 2, r.top + 2)), HTMENU);
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(WindowMenus, SetMenuChangesTheClientAreaAndTheWindowTakesItsMenuAlong) {
    wmtest::registerTestClass();
    HWND hwnd = createWithClassMenu(nullptr);
    RECT before, after;
    GetClientRect(hwnd, &before);
    HMENU menu = LoadMenuW(instance(), MAKEINTRESOURCEW(IDM_WINDOW));
    wmtest::Recorder::get().log.clear();
    ASSERT_TRUE(SetMenu(hwnd, menu));
    EXPECT_EQ(GetMenu(hwnd), menu);
    GetClientRect(hwnd, &after);
    EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
    auto sizes = wmtest::Recorder::get().of(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(HIWORD(sizes[0].lParam), after.bottom);
    EXPECT_FALSE(wmtest::Recorder::get().of(WM_NCCALCSIZE).empty());
    // Taken off, the menu stays the program's; on the window it goes with the window.
    ASSERT_TRUE(SetMenu(hwnd, nullptr));
    GetClientRect(hwnd, &after);
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_TRUE(IsMenu(menu));
    ASSERT_TRUE(SetMenu(hwnd, menu));
    HMENU file = GetSubMenu(menu, 0);
    DestroyWindow(hwnd);
    EXPECT_FALSE(IsMenu(menu));
    EXPECT_FALSE(IsMenu(file));
    // A child window has no menu: its hMenu is its id.
    HWND top = wmtest::createTop();
    HWND child = wmtest::createChild(top, 7, RECT{0, 0, 20, 20});
    HMENU spare = CreateMenu();
    SetLastError(0);
    EXPECT_FALSE(SetMenu(child, spare));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CHILD_WINDOW_MENU));
    EXPECT_EQ(GetDlgCtrlID(child), 7);
}

// The stylus: a tap on a title opens its pop-up and keeps it open, a tap on an item chooses
// it; the owner hears the loop's notifications in order, then the command is posted.
TEST_F(WindowMenus, StylusOpensATitleAndChoosesAnItem) {
    wmtest::registerTestClass();
    HWND hwnd = createWithClassMenu(MAKEINTRESOURCEW(IDM_WINDOW));
    HMENU bar = GetMenu(hwnd), file = GetSubMenu(bar, 0);
    dev::runUntilIdle();
    RECT title;
    ASSERT_TRUE(GetMenuItemRect(hwnd, bar, 0, &title));
    wmtest::Recorder::get().log.clear();
    static HMENU fileMenu;
    static BOOL nested;
    static DWORD nestedError;
    fileMenu = file;
    pokeWhenOpen([](HWND owner) {
        dev::runUntilIdle();
        // One loop a thread: a pop-up from inside this one is refused.
        SetLastError(0);
        nested = TrackPopupMenu(fileMenu, 0, 10, 10, 0, owner, nullptr);
        nestedError = GetLastError();
        RECT exit;
        ASSERT_TRUE(GetMenuItemRect(owner, fileMenu, 3, &exit));
        tapAt(exit);
    });
    tapAt(title);
    runTranslated();
    EXPECT_FALSE(nested);
    EXPECT_EQ(nestedError, static_cast<DWORD>(ERROR_POPUP_ALREADY_ACTIVE));
    EXPECT_EQ(commands(hwnd), std::vector<WPARAM>{IDM_QUIT});
    std::vector<UINT> expected{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_UNINITMENUPOPUP,
                               WM_EXITMENULOOP, WM_COMMAND};
    EXPECT_EQ(wmtest::Recorder::get().messages(hwnd, expected), expected);
    auto selects = wmtest::Recorder::get().of(WM_MENUSELECT);
    ASSERT_GE(selects.size(), 3u);
    EXPECT_EQ(selects[0].wParam, MAKEWPARAM(0, MF_POPUP | MF_HILITE | MF_MOUSESELECT));  // File
    EXPECT_EQ(selects[0].lParam, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(selects.back().wParam, MAKEWPARAM(0, 0xFFFF));  // the menu closed
    EXPECT_EQ(selects.back().lParam, 0);
    auto init = wmtest::Recorder::get().of(WM_INITMENUPOPUP);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].wParam, reinterpret_cast<WPARAM>(file));
    EXPECT_EQ(init[0].lParam, MAKELPARAM(0, FALSE));

    // A tap beside the menu closes it, and is the menu's: no command, no press for the window.
    wmtest::Recorder::get().log.clear();
    pokeWhenOpen([](HWND) {
        dev::runUntilIdle();
        tapAt(RECT{200, 280, 202, 282});
    });
    tapAt(title);
    runTranslated();
    EXPECT_TRUE(commands(hwnd).empty());
    EXPECT_TRUE(wmtest::Recorder::get().of(WM_LBUTTONDOWN).empty());
}

struct KeyCase {
    const char* name;
    std::function<void()> keys;
    std::vector<WPARAM> commands;  // WM_COMMAND's wParams, in order
    UINT systemCommand;            // WM_SYSCOMMAND posted or sent (0 for none)
    bool focusInChild;             // the keys go to a child window with the focus
};

void typed(std::initializer_list<UINT> keys) {
    for (UINT k : keys) press(k);
}

// File: New, Recent (One, Two), a separator, Exit; Edit: Cut, Copy (grayed); About.
const KeyCase KEY_CASES[] = {
    {"alt+f enter", [] { withAlt('F'); typed({VK_RETURN}); }, {IDM_NEW}, 0, false},
    {"alt+f down down enter skips the separator", [] { withAlt('F'); typed({VK_DOWN, VK_DOWN, VK_RETURN}); }, {IDM_QUIT}, 0, false},
    {"alt+f up wraps", [] { withAlt('F'); typed({VK_UP, VK_RETURN}); }, {IDM_QUIT}, 0, false},
    {"into the nested pop-up", [] { withAlt('F'); typed({VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}); }, {IDM_RECENT2}, 0, false},
    {"mnemonics all the way", [] { withAlt('F'); typed({'R', 'T'}); }, {IDM_RECENT2}, 0, false},
    {"alt alone then the arrows", [] { typed({VK_MENU, VK_RIGHT, VK_DOWN, VK_RETURN}); }, {IDM_EDIT_CUT}, 0, false},
    {"alt held (repeating) then the arrows", [] {
         dev::keyDown(VK_MENU);
         dev::keyDown(VK_MENU);
         dev::keyUp(VK_MENU);
         typed({VK_RIGHT, VK_DOWN, VK_RETURN});
     }, {IDM_EDIT_CUT}, 0, false},
    {"f10 left wraps to a command on the strip", [] { typed({VK_F10, VK_LEFT, VK_RETURN}); }, {IDM_ABOUT_BOX}, 0, false},
    {"right from a plain item opens the next title", [] { withAlt('F'); typed({VK_RIGHT, VK_RETURN}); }, {IDM_EDIT_CUT}, 0, false},
    {"left closes the nested pop-up only", [] { withAlt('F'); typed({VK_DOWN, VK_RIGHT, VK_LEFT, VK_DOWN, VK_DOWN, VK_RETURN}); }, {IDM_NEW}, 0, false},
    {"a grayed item is not chosen", [] { withAlt('E'); typed({VK_DOWN, VK_RETURN}); }, {}, 0, false},
    {"escape twice leaves", [] { withAlt('F'); typed({VK_ESCAPE, VK_ESCAPE, VK_RETURN}); }, {}, 0, false},
    {"alt leaves at once", [] { withAlt('F'); typed({VK_MENU, VK_RETURN}); }, {}, 0, false},
    {"alt with no mnemonic asks the owner", [] { withAlt('Q'); }, {}, 0, false},
    {"alt+a chooses the strip's command", [] { withAlt('A'); }, {IDM_ABOUT_BOX}, 0, false},
    {"a letter in the pop-up", [] { withAlt('F'); typed({'X'}); }, {IDM_QUIT}, 0, false},
    {"from a child with the focus", [] { withAlt('F'); typed({VK_RETURN}); }, {IDM_NEW}, 0, true},
    {"alt+f4 closes", [] { withAlt(VK_F4); }, {}, SC_CLOSE, true},
    {"alt+space opens the system menu", [] { withAlt(VK_SPACE); typed({'C'}); }, {}, SC_CLOSE, false},
};

TEST_F(WindowMenus, KeysOpenMoveAndChoose) {
    for (const KeyCase& c : KEY_CASES) {
        SCOPED_TRACE(c.name);
        wmtest::registerTestClass();
        HWND hwnd = createWithClassMenu(MAKEINTRESOURCEW(IDM_WINDOW));
        if (c.focusInChild) SetFocus(wmtest::createChild(hwnd, 5, RECT{0, 0, 50, 50}));
        dev::runUntilIdle();
        wmtest::Recorder::get().log.clear();
        c.keys();
        typed({VK_ESCAPE, VK_ESCAPE, VK_ESCAPE});  // whatever is still open closes
        runTranslated();
        EXPECT_EQ(commands(hwnd), c.commands);
        auto system = commands(hwnd, WM_SYSCOMMAND);
        bool sawSystem = false;
        for (WPARAM w : system) sawSystem = sawSystem || w == c.systemCommand;
        EXPECT_EQ(sawSystem, c.systemCommand != 0);
        if (c.systemCommand == SC_CLOSE) {
            EXPECT_FALSE(IsWindow(hwnd));  // WM_CLOSE came of it
        }
        if (std::string(c.name).starts_with("alt with no")) {
            auto asked = wmtest::Recorder::get().of(WM_MENUCHAR);
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(LOWORD(asked[0].wParam), u'q');
        }
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
}

// Owner-drawn items are measured and drawn by the owner; a bitmap item is as tall as its
// bitmap; TPM_RETURNCMD gives the choice back instead of posting it.
TEST_F(WindowMenus, OwnerDrawnAndBitmapItems) {
    wmtest::registerTestClass();
    HWND owner = wmtest::createTop();
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 40, 30);
    ReleaseDC(nullptr, screen);
    static HMENU menu;
    menu = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(menu, MF_OWNERDRAW, 10, reinterpret_cast<LPCWSTR>(0x1234)));
    ASSERT_TRUE(AppendMenuW(menu, MF_BITMAP, 11, reinterpret_cast<LPCWSTR>(picture)));
    ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 12, u"Text"));
    static RECT rows[3];
    static DRAWITEMSTRUCT drawn;
    whenOpen = nullptr;
    wmtest::Recorder::get().answer = [](HWND hwnd, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_MEASUREITEM) {
            auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            mi->itemWidth = 60;
            mi->itemHeight = 33;
            return TRUE;
        }
        if (msg == WM_DRAWITEM) {
            drawn = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            return TRUE;
        }
        if (msg == WM_INITMENUPOPUP) PostMessageW(hwnd, WM_TEST_POKE, 0, 0);
        if (msg == WM_TEST_POKE) {
            dev::runUntilIdle();
            for (UINT i = 0; i < 3; ++i) GetMenuItemRect(hwnd, menu, i, &rows[i]);
            typed({VK_DOWN, VK_RETURN});
            return 0;
        }
        return std::nullopt;
    };
    UINT chosen = static_cast<UINT>(TrackPopupMenuEx(menu, TPM_RETURNCMD, 30, 60, owner, nullptr));
    EXPECT_EQ(chosen, 10u);
    EXPECT_EQ(rows[0].bottom - rows[0].top, 33);
    EXPECT_GE(rows[1].bottom - rows[1].top, 30);
    auto measured = wmtest::Recorder::get().of(WM_MEASUREITEM);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(drawn.CtlType, static_cast<UINT>(ODT_MENU));
    EXPECT_EQ(reinterpret_cast<HMENU>(drawn.hwndItem), menu);
    EXPECT_EQ(drawn.itemData, 0x1234u);
    EXPECT_EQ(drawn.itemID, 10u);
    EXPECT_EQ(drawn.rcItem.bottom - drawn.rcItem.top, 33);
    EXPECT_TRUE(commands(owner).empty());
    DestroyMenu(menu);
    DeleteObject(picture);
}

// Where TrackPopupMenu puts its pop-up: the alignment flags at the point, the screen's edges,
// and the rectangle TPMPARAMS excludes.
TEST_F(WindowMenus, PopupPlacement) {
    wmtest::registerTestClass();
    HWND owner = wmtest::createTop();
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, u"First item");
    AppendMenuW(menu, MF_STRING, 2, u"Second");
    static RECT shown;
    wmtest::Recorder::get().answer = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_INITMENUPOPUP) PostMessageW(hwnd, WM_TEST_POKE, 0, 0);
        if (msg != WM_TEST_POKE) return std::nullopt;
        GetWindowRect(GetCapture(), &shown);
        press(VK_ESCAPE);
        return 0;
    };
    int sw = GetSystemMetrics(SM_CXSCREEN);
    struct Case {
        UINT flags;
        int x, y;
        const RECT* exclude;
        std::function<bool(const RECT&)> placed;
    };
    static const RECT excluded{40, 90, 120, 200};
    const Case cases[] = {
        {TPM_LEFTALIGN | TPM_TOPALIGN, 50, 100, nullptr, [](const RECT& r) { return r.left == 50 && r.top == 100; }},
        {TPM_RIGHTALIGN, 200, 100, nullptr, [](const RECT& r) { return r.right == 200 && r.top == 100; }},
        {TPM_CENTERALIGN | TPM_VCENTERALIGN, 120, 160, nullptr,
         [](const RECT& r) { return std::abs((r.left + r.right) / 2 - 120) <= 1 && std::abs((r.top + r.bottom) / 2 - 160) <= 1; }},
        {TPM_BOTTOMALIGN, 50, 300, nullptr, [](const RECT& r) { return r.bottom == 300; }},
        {TPM_LEFTALIGN, 230, 100, nullptr, [sw](const RECT& r) { return r.right == sw; }},
        {TPM_LEFTALIGN, 50, 100, &excluded, [](const RECT& r) { return r.left == 120; }},
        {TPM_LEFTALIGN | TPM_VERTICAL, 50, 100, &excluded, [](const RECT& r) { return r.top == 200; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags << " at " << std::dec << c.x << "," << c.y);
        TPMPARAMS params{sizeof(TPMPARAMS), c.exclude ? *c.exclude : RECT{}};
        shown = RECT{};
        EXPECT_EQ(TrackPopupMenuEx(menu, c.flags | TPM_RETURNCMD, c.x, c.y, owner, c.exclude ? &params : nullptr), 0);
        EXPECT_TRUE(c.placed(shown)) << shown.left << "," << shown.top << "," << shown.right << "," << shown.bottom;
    }
    DestroyMenu(menu);
}

// The strip as it is drawn, closed and with File's pop-up open (Recent's nested one too).
TEST_F(WindowMenus, LooksClosedAndOpen) {
    wmtest::registerTestClass();
    HWND hwnd = createWithClassMenu(MAKEINTRESOURCEW(IDM_WINDOW));
    dev::runUntilIdle();
    RECT area{0, 0, 240, 140};
    testsupport::expectMatchesReference(dev::screen(), area, "tests/platform/ref_imgs/menu_strip_96.png");
    static engine::Surface open;
    pokeWhenOpen([](HWND) {
        dev::runUntilIdle();
        press(VK_DOWN);  // Recent, which opens its pop-up to the right
        press(VK_RIGHT);
        pokeWhenOpen([](HWND) {
            dev::runUntilIdle();
            open = copyOfScreen();
            press(VK_MENU);  // leaves the menu
        });
    });
    withAlt('F');
    runTranslated();
    testsupport::expectMatchesReference(open, RECT{0, 0, 240, 200}, "tests/platform/ref_imgs/menu_open_96.png");
    EXPECT_TRUE(commands(hwnd).empty());
}

}  // namespace
