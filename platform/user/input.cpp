// Input: injected pointer and key events routed at injection time (capture, else the deepest
// shown enabled window under the point; keys to the focus, else the foreground window), the
// key state, focus and capture.
#include "platform/shell/shell_internal.h"
#include "platform/user/wm_internal.h"
#include "platform/user/wm_state.h"

namespace wm {

namespace {

void pointer(UINT msg, int x, int y, bool down) {
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    if (!d.running) return;
    d.cursor = POINT{x, y};
    if (msg == WM_LBUTTONDOWN) d.keys[VK_LBUTTON] = true;
    if (msg == WM_LBUTTONUP) d.keys[VK_LBUTTON] = false;
    HWND target = d.capture ? d.capture : windowAtLocked(POINT{x, y}, true);
    auto w = findWnd(target);
    if (!w) return;
    RECT c = clientScreenRectLocked(*w);
    // A press on a window's own scroll bar is a non-client press, in screen coordinates.
    POINT p{x, y};
    if (msg == WM_LBUTTONDOWN && !d.capture && !PtInRect(&c, p) && (w->style & (WS_VSCROLL | WS_HSCROLL))) {
        RECT s = screenRectLocked(*w);
        int bar = 0;
        if ((w->style & WS_VSCROLL) && x >= c.right && y >= c.top && y < c.bottom) bar = HTVSCROLL;
        if ((w->style & WS_HSCROLL) && y >= c.bottom && x >= c.left && x < c.right) bar = HTHSCROLL;
        if (bar && PtInRect(&s, p)) {
            postLocked(w->thread.get(), target, WM_NCLBUTTONDOWN, bar, MAKELPARAM(x, y), true);
            return;
        }
    }
    auto cx = static_cast<short>(x - c.left), cy = static_cast<short>(y - c.top);
    postLocked(w->thread.get(), target, msg, down ? MK_LBUTTON : 0, MAKELPARAM(cx, cy), true);
}

void key(UINT vk, bool down) {
    if (shell::interceptKey(vk, down)) return;
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    if (!d.running) return;
    d.keys[vk & 0xFF] = down;
    HWND target = d.focus ? d.focus : d.active;
    auto w = findWnd(target);
    if (!w) return;
    LPARAM lp = down ? 1 : static_cast<LPARAM>(0xC0000001u);
    postLocked(w->thread.get(), target, down ? WM_KEYDOWN : WM_KEYUP, vk, lp, true);
}

}  // namespace

}  // namespace wm

using namespace wm;

namespace dev {

void pointerDown(int x, int y) { pointer(WM_LBUTTONDOWN, x, y, true); }
void pointerMove(int x, int y) {
    bool down;
    {
        std::unique_lock<std::mutex> lk(device().lock);
        down = device().keys[VK_LBUTTON];
    }
    pointer(WM_MOUSEMOVE, x, y, down);
}
void pointerUp(int x, int y) { pointer(WM_LBUTTONUP, x, y, false); }
void keyDown(UINT virtualKey) { key(virtualKey, true); }
void keyUp(UINT virtualKey) { key(virtualKey, false); }
void softKey(int which) { shell::pressSoftKey(which); }

bool closeForeground() {
    HWND fg = GetForegroundWindow();
    return fg && PostMessageW(fg, WM_CLOSE, 0, 0);
}

}  // namespace dev

extern "C" {

HWND WINAPI SetFocus(HWND hwnd) {
    Device& d = device();
    HWND old;
    {
        std::unique_lock<std::mutex> lk(d.lock);
        auto w = findWnd(hwnd);
        if (hwnd && (!w || w->destroying)) return nullptr;
        old = d.focus;
        if (old == hwnd) return old;
        d.focus = hwnd;
    }
    if (old && findWnd(old)) sendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd) sendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND WINAPI GetFocus(void) {
    std::unique_lock<std::mutex> lk(device().lock);
    return device().focus;
}

HWND WINAPI SetCapture(HWND hwnd) {
    Device& d = device();
    HWND old;
    {
        std::unique_lock<std::mutex> lk(d.lock);
        auto w = findWnd(hwnd);
        if (!w || w->destroying) return nullptr;
        old = d.capture;
        d.capture = hwnd;
    }
    if (old && old != hwnd) sendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL WINAPI ReleaseCapture(void) {
    Device& d = device();
    HWND old;
    {
        std::unique_lock<std::mutex> lk(d.lock);
        old = d.capture;
        d.capture = nullptr;
    }
    if (old) sendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture(void) {
    std::unique_lock<std::mutex> lk(device().lock);
    return device().capture;
}

short WINAPI GetKeyState(int virtualKey) {
    std::unique_lock<std::mutex> lk(device().lock);
    return device().syncKeys[virtualKey & 0xFF] ? static_cast<short>(0x8000) : 0;
}

short WINAPI GetAsyncKeyState(int virtualKey) {
    std::unique_lock<std::mutex> lk(device().lock);
    return device().keys[virtualKey & 0xFF] ? static_cast<short>(0x8000) : 0;
}

}  // extern "C"
