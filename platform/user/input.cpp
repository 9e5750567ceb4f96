// Input: injected pointer, wheel and key events go to the raw input queue and are addressed
// when a thread retrieves them (the capture, else the deepest shown enabled window under the
// point; keys and the wheel to the focus, else the foreground window), double clicks, the key
// state, focus and capture.
#include "platform/user/wm_internal.h"
#include "platform/user/wm_state.h"

#include <algorithm>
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
// class that asks for them, is a double click. Only a press being taken (commit) is
// remembered; a look at the queue sees what taking it would give.
UINT doubleClickLocked(const RawInput& e, const Wnd& w, bool commit) {
    LastPress& lastPress = device().lastPress;
    bool twice = lastPress.button == e.button && lastPress.hwnd == w.hwnd &&
                 static_cast<DWORD>(e.time - static_cast<DWORD>(lastPress.time)) <= DOUBLE_CLICK_MS &&
                 std::abs(e.at.x - lastPress.at.x) <= DOUBLE_CLICK_BOX_PX / 2 &&
                 std::abs(e.at.y - lastPress.at.y) <= DOUBLE_CLICK_BOX_PX / 2 && (w.cls->wc.style & CS_DBLCLKS);
    if (commit) lastPress = twice ? LastPress{} : LastPress{e.button, w.hwnd, e.time, e.at};
    return twice ? e.message + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN) : e.message;
}

bool isPress(UINT msg) { return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN; }

HWND keyTargetLocked() {
    Device& d = device();
    return d.focus ? d.focus : d.active;
}

HWND pointerTargetLocked(POINT at) {
    Device& d = device();
    return d.capture ? d.capture : windowAtLocked(at, true);
}

// A live window whose thread still takes messages.
Wnd* takerLocked(HWND hwnd) {
    auto w = findWnd(hwnd);
    return w && !w->destroying && !w->thread->ended ? w.get() : nullptr;
}

Wnd* addressPointerLocked(const RawInput& e, bool commit, MSG* out) {
    Device& d = device();
    Wnd* w = takerLocked(pointerTargetLocked(e.at));
    if (!w) return nullptr;
    UINT msg = isPress(e.message) ? doubleClickLocked(e, *w, commit) : e.message;
    RECT c = clientScreenRectLocked(*w);
    // A press on a window's menu strip or its own scroll bar is a non-client press, in screen
    // coordinates.
    if (msg == WM_LBUTTONDOWN && !d.capture && !PtInRect(&c, e.at) && w->menuHeight > 0) {
        RECT s = screenRectLocked(*w);
        int top = s.top + captionHeight(*w);
        if (e.at.x >= s.left && e.at.x < s.right && e.at.y >= top && e.at.y < top + w->menuHeight) {
            *out = MSG{w->hwnd, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(e.at.x, e.at.y), e.time, e.at};
            return w;
        }
    }
    if (msg == WM_LBUTTONDOWN && !d.capture && !PtInRect(&c, e.at) && (w->style & (WS_VSCROLL | WS_HSCROLL))) {
        RECT s = screenRectLocked(*w);
        int bar = 0;
        if ((w->style & WS_VSCROLL) && e.at.x >= c.right && e.at.y >= c.top && e.at.y < c.bottom) bar = HTVSCROLL;
        if ((w->style & WS_HSCROLL) && e.at.y >= c.bottom && e.at.x >= c.left && e.at.x < c.right) bar = HTHSCROLL;
        if (bar && PtInRect(&s, e.at)) {
            *out = MSG{w->hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(bar), MAKELPARAM(e.at.x, e.at.y), e.time, e.at};
            return w;
        }
    }
    auto cx = static_cast<short>(e.at.x - c.left), cy = static_cast<short>(e.at.y - c.top);
    *out = MSG{w->hwnd, msg, e.wParam, MAKELPARAM(cx, cy), e.time, e.at};
    return w;
}

// Queues an event when some window would take it now; one that none would is dropped, as the
// system drops input that has nowhere to go.
void queueLocked(const RawInput& e, bool hasTaker) {
    Device& d = device();
    if (!hasTaker) return;
    d.rawInput.push_back(e);
    d.rawInput.back().seq = ++d.rawSeq;
    changed();
}

// msg is a button's down or up, or WM_MOUSEMOVE; button the VK_ of the button, 0 for a move.
void pointer(UINT msg, UINT button, int x, int y) {
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    if (!d.running) return;
    d.cursor = POINT{x, y};
    if (button) d.keys[button] = isPress(msg);
    RawInput e{msg, button, keyFlagsLocked(), 0, POINT{x, y}, tickCount(), 0};
    queueLocked(e, takerLocked(pointerTargetLocked(e.at)) != nullptr);
}

// lParam's bits, as the key messages' reference gives them.
constexpr DWORD KEY_REPEAT_ONE = 1;             // 0-15: the repeat count, always 1 here
constexpr DWORD KEY_EXTENDED = 1u << 24;        // the arrows and editing keys apart from the keypad's
constexpr DWORD KEY_CONTEXT_ALT = 1u << 29;     // Alt down, for the system keys only
constexpr DWORD KEY_WAS_DOWN = 1u << 30;        // down before: a held key's repeats, every release
constexpr DWORD KEY_RELEASED = 1u << 31;

// A key pressed (again, while held: a repeat) or released. A VK_PACKET key carries its UTF-16
// unit in lParam's high word in place of a scan code and the flags, both ways.
void key(UINT vk, bool down, WORD unit = 0) {
    if (keyTaken(vk, down)) return;
    Device& d = device();
    std::unique_lock<std::mutex> lk(d.lock);
    if (!d.running) return;
    bool wasDown = d.keys[vk & 0xFF];
    d.keys[vk & 0xFF] = down;
    DWORD bits = KEY_REPEAT_ONE;
    if (vk == VK_PACKET) {
        bits |= DWORD{unit} << 16;
    } else {
        bool extended = false;
        bits |= DWORD{scanCodeOf(vk, &extended)} << 16;
        if (extended) bits |= KEY_EXTENDED;
        if (!down) bits |= KEY_WAS_DOWN | KEY_RELEASED;
        else if (wasDown) bits |= KEY_WAS_DOWN;
    }
    // With Alt held (and not Control, which makes Alt a shift of its own), and for Alt and F10
    // themselves, keys are the system's: WM_SYSKEYDOWN and WM_SYSKEYUP, with the context bit
    // while Alt is down (not at Alt's own release). Other keys' context bit is always 0.
    bool altDown = d.keys[VK_MENU];
    bool system = ((altDown || vk == VK_MENU) && !d.keys[VK_CONTROL]) || vk == VK_F10;
    if (system && altDown) bits |= KEY_CONTEXT_ALT;
    LPARAM lp = static_cast<LPARAM>(bits);
    UINT msg = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    RawInput e{msg, 0, vk, lp, d.cursor, tickCount(), 0};
    queueLocked(e, takerLocked(keyTargetLocked()) != nullptr);
}

}  // namespace

Wnd* addressLocked(const RawInput& e, bool commit, MSG* out) {
    if (!isKeyboard(e.message) && e.message != WM_MOUSEWHEEL) return addressPointerLocked(e, commit, out);
    Wnd* w = takerLocked(keyTargetLocked());
    if (!w) return nullptr;
    LPARAM lp = e.message == WM_MOUSEWHEEL ? MAKELPARAM(e.at.x, e.at.y) : e.lParam;
    UINT msg = e.message;
    // With no focus, a key goes to the active window as a system key whose context code is 0,
    // so that the window can tell it from one pressed with Alt (the reference's WM_SYSKEYDOWN).
    if (!device().focus && (msg == WM_KEYDOWN || msg == WM_KEYUP)) {
        msg = msg == WM_KEYDOWN ? WM_SYSKEYDOWN : WM_SYSKEYUP;
        if (e.wParam != VK_PACKET) lp &= ~static_cast<LPARAM>(KEY_CONTEXT_ALT);
    }
    *out = MSG{w->hwnd, msg, e.wParam, lp, e.time, e.at};
    return w;
}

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
    WPARAM wp = MAKEWPARAM(keyFlagsLocked(), static_cast<WORD>(static_cast<short>(delta)));
    RawInput e{WM_MOUSEWHEEL, 0, wp, 0, POINT{x, y}, tickCount(), 0};
    queueLocked(e, takerLocked(keyTargetLocked()) != nullptr);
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
    HWND top, before;
    {
        std::unique_lock<std::mutex> lk(d.lock);
        auto w = findWnd(hwnd);
        if (hwnd && (!w || w->destroying)) return nullptr;
        before = d.focus;
        top = hwnd ? topLevelOf(hwnd) : nullptr;
        auto t = findWnd(top);
        if (top == d.active || (t && (t->exStyle & WS_EX_NOACTIVATE))) top = nullptr;
    }
    // As the system does, the window's top-level window is activated first (unless it asks
    // never to be, as a pop-up menu does).
    if (top) activate(top);
    HWND old;
    {
        std::unique_lock<std::mutex> lk(d.lock);
        if (hwnd && !findWnd(hwnd)) return nullptr;
        old = d.focus;
        if (old == hwnd) return before;
        d.focus = hwnd;
        changed();
    }
    if (old && findWnd(old)) sendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd) sendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return before;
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
        changed();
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
        changed();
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

BOOL WINAPI SetCursorPos(int x, int y) {
    const dev::Config& c = device().config;
    // Kept on the screen, as the system keeps the pointer on its screens.
    pointer(WM_MOUSEMOVE, 0, std::clamp(x, 0, c.screenWidth - 1), std::clamp(y, 0, c.screenHeight - 1));
    return TRUE;
}

}  // extern "C"
