// A stylus press on a scroll bar: the scroll code of the part pressed, repeated on a device
// timer while the stylus stays on it, or the thumb dragged (SB_THUMBTRACK) and dropped
// (SB_THUMBPOSITION); SB_ENDSCROLL when the stylus lifts. Runs a loop of its own, as the
// system's does, which keeps dispatching the thread's other messages.
#include "platform/user/scroll_internal.h"

namespace wm {

namespace {

constexpr UINT REPEAT_DELAY_MS = 400;     // from the press to the first repeat
constexpr UINT REPEAT_INTERVAL_MS = 100;  // between repeats
constexpr UINT_PTR REPEAT_TIMER_ID = 0xFFF0;  // on the bar's window, taken by this loop only

struct Press {
    HWND hwnd;
    int bar;
    bool vertical;
    RECT rect;       // the bar, client coordinates
    BarPart part;    // what the stylus went down on
    int grab = 0;    // px from the thumb's low edge to the stylus (thumb drags)
    int along = 0;   // px, the stylus along the bar
};

int alongOf(const Press& p, POINT pt) { return p.vertical ? pt.y - p.rect.top : pt.x - p.rect.left; }

BarLayout layoutNow(const Press& p, ScrollState* s) {
    scrollState(p.hwnd, p.bar, s);
    int length = p.vertical ? p.rect.bottom - p.rect.top : p.rect.right - p.rect.left;
    int thickness = p.vertical ? p.rect.right - p.rect.left : p.rect.bottom - p.rect.top;
    return layoutBar(*s, length, thickness, s->tracking ? s->trackPos : s->pos);
}

int codeOf(BarPart part) {
    switch (part) {
    case PART_ARROW_LOW: return SB_LINEUP;
    case PART_ARROW_HIGH: return SB_LINEDOWN;
    case PART_PAGE_LOW: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
    }
}

void notify(const Press& p, int code, int pos) {
    HWND target = p.bar == SB_CTL ? GetParent(p.hwnd) : p.hwnd;
    if (!target) return;
    bool carriesPos = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
    SendMessageW(target, p.vertical ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(code, carriesPos ? pos : 0),
                 p.bar == SB_CTL ? reinterpret_cast<LPARAM>(p.hwnd) : 0);
}

bool disabled(const ScrollState& s, BarPart part) {
    if (!scrollable(s) || s.disabledArrows == ESB_DISABLE_BOTH) return true;
    if (part == PART_ARROW_LOW) return (s.disabledArrows & ESB_DISABLE_LTUP) != 0;
    if (part == PART_ARROW_HIGH) return (s.disabledArrows & ESB_DISABLE_RTDN) != 0;
    return false;
}

// The pressed look follows the stylus: a part shows pressed while the stylus is on it.
void showPressed(const Press& p, bool on) {
    ScrollState s;
    scrollState(p.hwnd, p.bar, &s);
    int want = on ? p.part : PART_NONE;
    if (s.pressedPart == want) return;
    setPressedPart(p.hwnd, p.bar, want);
    redrawBar(p.hwnd, p.bar);
}

void onMove(Press& p, POINT pt) {
    p.along = alongOf(p, pt);
    ScrollState s;
    BarLayout l = layoutNow(p, &s);
    if (p.part != PART_THUMB) {
        showPressed(p, hitBar(l, p.along) == p.part);
        return;
    }
    int pos = posFromThumb(s, l, p.along - p.grab);
    if (pos == s.trackPos) return;
    setTracking(p.hwnd, p.bar, true, pos);
    redrawBar(p.hwnd, p.bar);
    notify(p, SB_THUMBTRACK, pos);
}

// A page repeats until the thumb reaches the stylus; an arrow while the stylus stays on it.
void onRepeat(const Press& p) {
    ScrollState s;
    BarLayout l = layoutNow(p, &s);
    if (hitBar(l, p.along) == p.part && !disabled(s, p.part)) notify(p, codeOf(p.part), 0);
    SetTimer(p.hwnd, REPEAT_TIMER_ID, REPEAT_INTERVAL_MS, nullptr);
}

void runPress(Press& p) {
    MSG msg{};
    bool quit = false;
    while (GetCapture() == p.hwnd && IsWindow(p.hwnd)) {
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            quit = true;
            break;
        }
        bool ours = msg.hwnd == p.hwnd;
        if (ours && msg.message == WM_MOUSEMOVE) {
            onMove(p, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
        } else if (ours && msg.message == WM_LBUTTONUP) {
            onMove(p, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
            break;
        } else if (ours && msg.message == WM_TIMER && msg.wParam == REPEAT_TIMER_ID) {
            if (p.part != PART_THUMB) onRepeat(p);
        } else {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
}

}  // namespace

void trackBar(HWND hwnd, int bar, POINT point) {
    Press p{hwnd, bar, barIsVertical(hwnd, bar), barRect(hwnd, bar), PART_NONE};
    p.along = alongOf(p, point);
    ScrollState s;
    if (!scrollState(hwnd, bar, &s) || !IsWindowEnabled(hwnd)) return;
    BarLayout l = layoutNow(p, &s);
    p.part = hitBar(l, p.along);
    if (p.part == PART_NONE || disabled(s, p.part)) return;
    SetCapture(hwnd);
    showPressed(p, true);
    if (p.part == PART_THUMB) {
        p.grab = p.along - l.thumbStart;
        setTracking(hwnd, bar, true, s.pos);
    } else {
        notify(p, codeOf(p.part), 0);
        SetTimer(hwnd, REPEAT_TIMER_ID, REPEAT_DELAY_MS, nullptr);
    }
    runPress(p);
    if (!IsWindow(hwnd)) return;
    KillTimer(hwnd, REPEAT_TIMER_ID);
    if (GetCapture() == hwnd) ReleaseCapture();
    if (p.part == PART_THUMB) {
        ScrollState now;
        scrollState(hwnd, bar, &now);
        notify(p, SB_THUMBPOSITION, now.trackPos);
        setTracking(hwnd, bar, false, now.trackPos);
    }
    notify(p, SB_ENDSCROLL, 0);
    setPressedPart(hwnd, bar, PART_NONE);
    redrawBar(hwnd, bar);
}

}  // namespace wm
