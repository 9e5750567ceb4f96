// Input: injected pointer, wheel and key events routed at injection time (capture, else the
// deepest shown enabled window under the point; keys and the wheel to the focus, else the
// foreground window), double clicks, the key state, focus and capture.
#include "platform/user/wm_internal.h"
#include "platform/user/wm_state.h"

#include <cstdlib>

namespace wm {

namespace {

// The MK_ flags of the buttons and modifier keys now down.
WPARAM keyFlagsLocked() {
    const bool* k = device().keys;
    return (k[VK_LBUTTON] ? MK_LBUTTON : 0) | (k[VK_RBUTTON] ? MK_RBUTTON : 0) |
           (k[VK_MBUTTON] ? MK_MBUTTON : 0) | (k[VK_SHIFT] ? MK_SHIFT : 0) | (k[VK_CONTROL] ? MK_CONTROL : 0);
}

// A second press of the same button soon enough and near enough, on the same window of a
// class that asks for them, is a double click.
UINT doubleClickLocked(UINT msg, UINT button, const Wnd& w, POINT at) {
    uint64_t now = elapsed();
    LastPress& lastPress = device().lastPress;
    bool twice = lastPress.button == button && lastPress.hwnd == w.hwnd &&
                 now - lastPress.time <= DOUBLE_CLICK_MS &&
                 std::abs(at.x - lastPress.at.x) <= DOUBLE_CLICK_BOX_PX / 2 &&
                 std::abs(at.y - lastPress.at.y) <= DOUBLE_CLICK_BOX_PX / 2 && (w.cls->wc.style & CS_DBLCLKS);
    lastPress = twice ? LastPress{} : LastPress{button, w.hwnd, now, at};
    return twice ? msg + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN) : msg;
}

// msg is a button's down or up, or WM_MOUSEMOVE; button the VK_ of the button, 0 for a move.
void pointer(UINT msg, UINT button, int x, int y) {
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    if (!d.running) return;
    d.cursor = POINT{x, y};
    bool press = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN;
    if (button) d.keys[button] = press;
    HWND target = d.capture ? d.capture : windowAtLocked(POINT{x, y}, true);
    auto w = findWnd(target);
    if (!w) return;
    if (press) msg = doubleClickLocked(msg, button, *w, POINT{x, y});
    RECT c = clientScreenRectLocked(*w);
    // A press on a window's own scroll bar is a non-client press, in screen coordinates.
    POINT p{x, y};
    if (msg == WM_LBUTTONDOWN && !d.capture && !PtInRect(&c, p) && w->menuHeight > 0) {
        // A press on the window's menu strip.
        RECT s = screenRectLocked(*w);
        int top = s.top + captionHeight(*w);
        if (x >= s.left && x < s.right && y >= top && y < top + w->menuHeight) {
            postLocked(w->thread.get(), target, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(x, y), true);
            return;
        }
    }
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
    postLocked(w->thread.get(), target, msg, keyFlagsLocked(), MAKELPARAM(cx, cy), true);
}

// scan is the scan-code field of lParam; a VK_PACKET key carries its UTF-16 unit there.
void key(UINT vk, bool down, WORD scan = 0) {
    if (keyTaken(vk, down)) return;
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    if (!d.running) return;
    d.keys[vk & 0xFF] = down;
    HWND target = d.focus ? d.focus : d.active;
    auto w = findWnd(target);
    if (!w) return;
    LPARAM lp = static_cast<LPARAM>((down ? 1u : 0xC0000001u) | (DWORD{scan} << 16));
    // With Alt held (and not Control, which makes Alt a shift of its own), and for Alt and F10
    // themselves, keys are the system's: WM_SYSKEYDOWN and WM_SYSKEYUP, Alt in the context bit.
    bool alt = d.keys[VK_MENU] || (vk == VK_MENU && !down);
    bool system = (alt && !d.keys[VK_CONTROL]) || vk == VK_F10;
    if (alt) lp |= LPARAM{1} << 29;
    UINT msg = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    postLocked(w->thread.get(), target, msg, vk, lp, true);
}

}  // namespace

}  // namespace wm

using namespace wm;

namespace dev {

void pointerDown(int x, int y) { pointer(WM_LBUTTONDOWN, VK_LBUTTON, x, y); }
void pointerMove(int x, int y) { pointer(WM_MOUSEMOVE, 0, x, y); }
void pointerUp(int x, int y) { pointer(WM_LBUTTONUP, VK_LBUTTON, x, y); }
void rightButtonDown(int x, int y) { pointer(WM_RBUTTONDOWN, VK_RBUTTON, x, y); }
void rightButtonUp(int x, int y) { pointer(WM_RBUTTONUP, VK_RBUTTON, x, y); }

void wheel(int x, int y, int delta) {
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    if (!d.running) return;
    d.cursor = POINT{x, y};
    HWND target = d.focus ? d.focus : d.active;
    auto w = findWnd(target);
    if (!w) return;
    WPARAM wp = MAKEWPARAM(keyFlagsLocked(), static_cast<WORD>(static_cast<short>(delta)));
    postLocked(w->thread.get(), target, WM_MOUSEWHEEL, wp, MAKELPARAM(x, y), true);
}
void keyDown(UINT virtualKey) { key(virtualKey, true); }
void keyUp(UINT virtualKey) { key(virtualKey, false); }
void typeUnit(WCHAR unit) {
    key(VK_PACKET, true, unit);
    key(VK_PACKET, false, unit);
}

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

UINT WINAPI GetDoubleClickTime(void) { return static_cast<UINT>(DOUBLE_CLICK_MS); }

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
