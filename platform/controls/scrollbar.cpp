// The "SCROLLBAR" class: a bar (SBS_VERT or SBS_HORZ) that fills the control. Its range and
// position are the window manager's SB_CTL bar of the control; presses are reported to the
// parent as WM_VSCROLL or WM_HSCROLL with the control's handle.
#include "platform/dialogs/dlg_internal.h"
#include "platform/user/scroll_internal.h"

namespace {

// Draws the scroll bar control and answers its messages without keeping state of its own. What
// changes or reads the bar goes to the window manager's scroll calls with SB_CTL, and onPaint
// reads the same bar back through wm::scrollState. registerScrollBarClass must have run before a
// control can be created, since it ties scrollBarProc to the class name. For the track's colour
// onPaint asks the parent with WM_CTLCOLORSCROLLBAR; with no parent, or an answer that is no brush
// object, wm::paintBar is given a null brush.
HBRUSH trackBrush(HWND hwnd, HDC dc) {
    HWND parent = GetParent(hwnd);
    if (!parent) return nullptr;
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSCROLLBAR,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(hwnd)));
    return brush && GetObjectType(brush) == OBJ_BRUSH ? brush : nullptr;
}

// SIF_ALL with zeroes gives the new control a range of 0 to 0, no page and position 0; FALSE
// leaves the drawing to the first paint.
LRESULT onCreate(HWND hwnd) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    SetScrollInfo(hwnd, SB_CTL, &si, FALSE);
    return 0;
}

LRESULT onPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return 0;
    wm::ScrollState s;
    wm::scrollState(hwnd, SB_CTL, &s);
    RECT rc;
    GetClientRect(hwnd, &rc);
    wm::paintBar(dc, rc, wm::barIsVertical(hwnd, SB_CTL), s, IsWindowEnabled(hwnd) != FALSE, trackBrush(hwnd, dc));
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT onSetRange(HWND hwnd, int minPos, int maxPos, BOOL redraw) {
    return SetScrollRange(hwnd, SB_CTL, minPos, maxPos, redraw) ? 0 : -1;
}

// The range is read into locals first, so a sender may pass null for the bound it does not need.
LRESULT onGetRange(HWND hwnd, int* minPos, int* maxPos) {
    int lo = 0, hi = 0;
    GetScrollRange(hwnd, SB_CTL, &lo, &hi);
    if (minPos) *minPos = lo;
    if (maxPos) *maxPos = hi;
    return 0;
}

LRESULT CALLBACK scrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: return onCreate(hwnd);
    case WM_PAINT: return onPaint(hwnd);
    // Reports the background as erased, which keeps the default procedure from handling it before
    // onPaint draws the bar.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
        wm::trackBar(hwnd, SB_CTL, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    // onPaint reads the enabled state afresh, so a change shows only once the control is
    // repainted.
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case SBM_SETPOS: return SetScrollPos(hwnd, SB_CTL, static_cast<int>(wParam), lParam != 0);
    case SBM_GETPOS: return GetScrollPos(hwnd, SB_CTL);
    case SBM_SETRANGE: return onSetRange(hwnd, static_cast<int>(wParam), static_cast<int>(lParam), FALSE);
    case SBM_SETRANGEREDRAW: return onSetRange(hwnd, static_cast<int>(wParam), static_cast<int>(lParam), TRUE);
    case SBM_GETRANGE: return onGetRange(hwnd, reinterpret_cast<int*>(wParam), reinterpret_cast<int*>(lParam));
    case SBM_ENABLE_ARROWS: return EnableScrollBar(hwnd, SB_CTL, static_cast<UINT>(wParam));
    case SBM_SETSCROLLINFO:
        return SetScrollInfo(hwnd, SB_CTL, reinterpret_cast<LPCSCROLLINFO>(lParam), static_cast<BOOL>(wParam));
    case SBM_GETSCROLLINFO: return GetScrollInfo(hwnd, SB_CTL, reinterpret_cast<LPSCROLLINFO>(lParam));
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

namespace dlg {

const WCHAR SCROLLBAR_CLASS[] = u"SCROLLBAR";

bool registerScrollBarClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = scrollBarProc;
    wc.lpszClassName = SCROLLBAR_CLASS;
    return RegisterClassW(&wc) != 0;
}

}  // namespace dlg
