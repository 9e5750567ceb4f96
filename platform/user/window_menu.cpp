// A window's menu as the window manager keeps it: the handle, the height of its strip in the
// non-client area, the hooks by which the menus room above draws the strip and runs the menu
// loop, and the default procedure's part in the system keys (Alt or F10 alone, Alt with a
// letter, Alt+Space, Alt+F4) and in WM_SYSCOMMAND.
#include "platform/user/wm_internal.h"
#include "platform/user/wm_state.h"

#include <atomic>
#include <cstdio>
#include <set>
#include <string>

namespace wm {

namespace {

struct Hooks {
    std::atomic<bool (*)(HMENU)> isMenu{nullptr};
    std::atomic<HMENU (*)(HINSTANCE, LPCWSTR)> loadMenu{nullptr};
    std::atomic<int (*)(HWND, HMENU, int)> stripHeight{nullptr};
    std::atomic<void (*)(HWND)> paintStrip{nullptr};
    std::atomic<void (*)(HWND, WPARAM, LPARAM)> track{nullptr};
    std::atomic<void (*)(HWND, HMENU)> windowGone{nullptr};
};
Hooks& hooks() {
    static Hooks h;
    return h;
}

// Alt went down and no other key since: its release enters the menu (per thread, as the keys
// of one thread's windows come in one order).
thread_local bool menuKeyAlone = false;

constexpr LPARAM ALT_HELD = LPARAM{1} << 29;  // the context bit of a key message's lParam
constexpr WPARAM SYSTEM_COMMAND_MASK = 0xFFF0;  // the low four bits are the system's own

// A class menu that cannot be loaded is said once per name on standard error: a window whose
// menu never shows would otherwise leave its commands out of reach without a word.
void reportMissingClassMenu(const WndClass& c) {
    static std::mutex mutex;
    static std::set<std::string> said;
    std::string name = IS_INTRESOURCE(c.wc.lpszMenuName)
                           ? "#" + std::to_string(reinterpret_cast<uintptr_t>(c.wc.lpszMenuName))
                           : utf8(c.menuName);
    std::lock_guard<std::mutex> g(mutex);
    if (!said.insert(utf8(c.name) + "/" + name).second) return;
    std::fprintf(stderr,
                 "device: the menu %s of window class %s is not among the program's resources; "
                 "its windows have no menu\n",
                 name.c_str(), utf8(c.name).c_str());
}

HWND rootOf(HWND hwnd) {
    std::unique_lock<std::mutex> lk(device().lock);
    return topLevelOf(hwnd);
}

}  // namespace

void setMenuHooks(const MenuHooks& h) {
    Hooks& k = hooks();
    k.isMenu.store(h.isMenu);
    k.loadMenu.store(h.loadMenu);
    k.stripHeight.store(h.stripHeight);
    k.paintStrip.store(h.paintStrip);
    k.track.store(h.track);
    k.windowGone.store(h.windowGone);
}

int menuStripHeightFor(HWND hwnd, int windowWidth) {
    auto height = hooks().stripHeight.load();
    auto w = findWnd(hwnd);
    if (!height || !w) return 0;
    HMENU menu;
    {
        std::unique_lock<std::mutex> lk(device().lock);
        menu = w->menu;
    }
    return menu ? height(hwnd, menu, windowWidth) : 0;
}

bool assignCreationMenu(Wnd& w, HMENU given) {
    HMENU menu = given;
    if (menu) {
        auto isMenu = hooks().isMenu.load();
        if (isMenu && !isMenu(menu)) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return false;
        }
    } else if (w.cls->wc.lpszMenuName) {
        if (auto load = hooks().loadMenu.load()) {
            menu = load(w.cls->wc.hInstance, w.cls->wc.lpszMenuName);
            if (!menu) reportMissingClassMenu(*w.cls);
        }
    }
    if (!menu) return true;
    int width;
    {
        std::unique_lock<std::mutex> lk(device().lock);
        w.menu = menu;
        width = w.rect.right - w.rect.left;
    }
    int height = menuStripHeightFor(w.hwnd, width);
    std::unique_lock<std::mutex> lk(device().lock);
    w.menuHeight = height;
    return true;
}

bool setWindowMenu(HWND hwnd, HMENU menu) {
    auto w = callerWnd(hwnd);
    if (!w) return false;
    {
        std::unique_lock<std::mutex> lk(device().lock);
        if (w->style & WS_CHILD) {
            SetLastError(ERROR_CHILD_WINDOW_MENU);
            return false;
        }
        w->menu = menu;
    }
    // The strip's new height is taken as a frame change: WM_NCCALCSIZE, and WM_SIZE when the
    // client area changed; the window repaints, its strip with it.
    reposition(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    std::unique_lock<std::mutex> lk(device().lock);
    invalidateLocked(*w, nullptr, true);
    return true;
}

HMENU windowMenu(HWND hwnd) {
    auto w = findWnd(hwnd);
    if (!w) return nullptr;
    std::unique_lock<std::mutex> lk(device().lock);
    return (w->style & WS_CHILD) ? nullptr : w->menu;
}

bool menuStripRect(HWND hwnd, RECT* screenRect) {
    auto w = findWnd(hwnd);
    if (!w) return false;
    std::unique_lock<std::mutex> lk(device().lock);
    if (!w->menu || w->menuHeight <= 0) return false;
    RECT s = screenRectLocked(*w);
    int top = s.top + captionHeight(*w);
    if (screenRect) *screenRect = RECT{s.left, top, s.right, top + w->menuHeight};
    return true;
}

bool hasNonClientArea(HWND hwnd) {
    auto w = findWnd(hwnd);
    if (!w) return false;
    std::unique_lock<std::mutex> lk(device().lock);
    return topFrameHeight(*w) > 0 || (w->style & (WS_VSCROLL | WS_HSCROLL));
}

void windowMenuGone(HWND hwnd, HMENU menu) {
    if (auto gone = hooks().windowGone.load()) gone(hwnd, menu);
}

bool defMenuMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (msg) {
    case WM_NCPAINT:
        if (auto paint = hooks().paintStrip.load()) paint(hwnd);
        return false;  // the caption and the scroll bars are drawn too
    case WM_NCHITTEST: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT r;
        if (menuStripRect(hwnd, &r) && PtInRect(&r, p)) *result = HTMENU;
        else if (GetWindowRect(hwnd, &r) && PtInRect(&r, p)) *result = HTCLIENT;
        else *result = HTNOWHERE;
        return true;
    }
    case WM_NCLBUTTONDOWN:
        if (wParam != HTMENU) return false;
        SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTMENU, lParam);
        return true;
    case WM_KEYDOWN:
        menuKeyAlone = false;
        return false;
    case WM_SYSKEYDOWN:
        // Alt held down (its repeats) is still Alt alone; any other key makes it a shift.
        if (wParam != VK_MENU) menuKeyAlone = false;
        else if (!(lParam & (LPARAM{1} << 30))) menuKeyAlone = true;
        if (wParam == VK_F4 && (lParam & ALT_HELD)) SendMessageW(rootOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    case WM_SYSKEYUP: {
        bool enter = wParam == VK_F10 || (wParam == VK_MENU && menuKeyAlone);
        menuKeyAlone = false;
        if (enter) SendMessageW(rootOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        return true;
    }
    case WM_SYSCHAR:
        menuKeyAlone = false;
        // Alt and a character: the menu item it names (' ' is the system menu).
        if (lParam & ALT_HELD) SendMessageW(rootOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return true;
    case WM_SYSCOMMAND:
        switch (wParam & SYSTEM_COMMAND_MASK) {
        case SC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, 0); return true;
        case SC_KEYMENU:
        case SC_MOUSEMENU:
            if (auto track = hooks().track.load()) track(rootOf(hwnd), wParam & SYSTEM_COMMAND_MASK, lParam);
            return true;
        default:
            // Moving, sizing, minimising and the task list mean nothing on one full screen.
            return true;
        }
    default:
        return false;
    }
}

}  // namespace wm
