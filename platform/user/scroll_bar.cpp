// The scroll bars' records and the calls that set and read them: SetScrollInfo and its older
// forms, ShowScrollBar and EnableScrollBar. A window's own bar appears and disappears with its
// WS_VSCROLL or WS_HSCROLL style, as the range makes scrolling possible or not.
#include "platform/user/scroll_internal.h"
#include "platform/user/wm_state.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace wm {

namespace {

// Keeps one record for each window and bar, and turns changes to it into style changes and
// redraws. SetScrollPos and SetScrollRange go through SetScrollInfo, which brings the record into
// order under barsMutex, copies out what it needs and only then calls showWindowBar and redrawBar.
// Those send messages to the window, whose procedure may call back into these functions, so
// barsMutex must be released first. Readers get a copy from scrollState. A record appears with the
// window's creation style or with the first call that sets something, and goes with
// forgetScrollBars.
constexpr int DEFAULT_WINDOW_RANGE = 100;  // a bar given by style starts at 0..100

std::mutex barsMutex;
// A missing entry means the window has no such bar, which the getters report as
// ERROR_NO_SCROLLBARS. Indexing with brackets creates the entry, so only setters do that.
std::map<std::pair<HWND, int>, ScrollState> bars;

bool validBar(int bar) { return bar == SB_HORZ || bar == SB_VERT || bar == SB_CTL; }

// Meant for a window's own two bars: anything but SB_VERT, SB_CTL included, gives the horizontal
// bit.
DWORD styleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// std::clamp needs its lower bound not to exceed the upper one, so range and page must be in order
// before this is called.
void clampPos(ScrollState& s) { s.pos = std::clamp(s.pos, s.min, maxPos(s)); }

// Shows or hides one of the window's own bars. The frame changes, as SetWindowPos with
// SWP_FRAMECHANGED tells it (WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED), and
// the client area with it, so the window then hears WM_SIZE and repaints whole.
void showWindowBar(HWND hwnd, int bar, bool show) {
    bool changed = false;
    {
        auto w = findWnd(hwnd);
        if (!w) return;
        // Held only for the change of style; SetWindowPos and SendMessageW below reach the
        // window's procedure and must run without it.
        std::unique_lock<std::mutex> lk(device().lock);
        DWORD style = show ? (w->style | styleBit(bar)) : (w->style & ~styleBit(bar));
        changed = style != w->style;
        w->style = style;
    }
    // Without this, each range change would send WM_SIZE, and a window that sets its scroll range
    // while handling WM_SIZE would recurse without end.
    if (!changed) return;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RECT client;
    // Read after the frame change, so WM_SIZE carries the client size with the bar already added
    // or taken away.
    GetClientRect(hwnd, &client);
    InvalidateRect(hwnd, nullptr, TRUE);
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

bool checkWindow(HWND hwnd) {
    if (IsWindow(hwnd)) return true;
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
}

}  // namespace

bool scrollState(HWND hwnd, int bar, ScrollState* out) {
    std::lock_guard<std::mutex> lock(barsMutex);
    auto it = bars.find({hwnd, bar});
    if (it == bars.end()) return false;
    // A null out turns the call into a mere test for the bar.
    if (out) *out = it->second;
    return true;
}

void setPressedPart(HWND hwnd, int bar, int part) {
    std::lock_guard<std::mutex> lock(barsMutex);
    auto it = bars.find({hwnd, bar});
    if (it != bars.end()) it->second.pressedPart = part;
}

void setTracking(HWND hwnd, int bar, bool tracking, int trackPos) {
    std::lock_guard<std::mutex> lock(barsMutex);
    auto it = bars.find({hwnd, bar});
    // No record is made here, as dragging must not give a window a bar it lacks.
    if (it == bars.end()) return;
    it->second.tracking = tracking;
    it->second.trackPos = trackPos;
}

bool barIsVertical(HWND hwnd, int bar) {
    // A scroll bar control has its direction in its own style; for a window's bars the index
    // already tells it.
    if (bar == SB_CTL) return (GetWindowLongW(hwnd, GWL_STYLE) & SBS_VERT) != 0;
    return bar == SB_VERT;
}

RECT barRect(HWND hwnd, int bar) {
    RECT client{};
    GetClientRect(hwnd, &client);
    // In client coordinates, where a window's own bars lie just outside the client area: with a
    // 200 by 100 client and bars 13 wide, the vertical one is 200, 0, 213, 100. A control is all
    // bar, so its whole client area is returned.
    if (bar == SB_VERT)
        return RECT{client.right, 0, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom};
    if (bar == SB_HORZ)
        return RECT{0, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    return client;
}

void scrollBarsCreated(HWND hwnd, DWORD style) {
    std::lock_guard<std::mutex> lock(barsMutex);
    for (int bar : {SB_VERT, SB_HORZ}) {
        if (!(style & styleBit(bar))) continue;
        ScrollState s;
        s.max = DEFAULT_WINDOW_RANGE;
        bars[{hwnd, bar}] = s;
    }
}

void forgetScrollBars(HWND hwnd) {
    std::lock_guard<std::mutex> lock(barsMutex);
    // A record left behind would be taken over by a later window that got the same handle.
    for (int bar : {SB_HORZ, SB_VERT, SB_CTL}) bars.erase({hwnd, bar});
}

void resetScrollBars() {
    std::lock_guard<std::mutex> lock(barsMutex);
    bars.clear();
}

void redrawBar(HWND hwnd, int bar) {
    if (bar == SB_CTL) {
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    // Through the window's own WM_NCPAINT, so that what it draws round its bars is kept.
    if (GetWindowLongW(hwnd, GWL_STYLE) & styleBit(bar)) SendMessageW(hwnd, WM_NCPAINT, 1, 0);
}

}  // namespace wm

using namespace wm;

extern "C" {

int WINAPI SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    if (!checkWindow(hwnd)) return 0;
    if (!info || info->cbSize != sizeof(SCROLLINFO) || !validBar(bar)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    bool useful = false;
    bool keep = false;
    int pos = 0;
    {
        std::lock_guard<std::mutex> lock(barsMutex);
        ScrollState& s = bars[{hwnd, bar}];
        if (info->fMask & SIF_RANGE) {
            s.min = info->nMin;
            // A reversed range collapses onto its lower end: 10 to 5 becomes 10 to 10.
            s.max = std::max(info->nMax, info->nMin);
        }
        if (info->fMask & SIF_PAGE) s.page = info->nPage;
        // A page never exceeds the whole range.
        long long span = 0LL + s.max - s.min + 1;
        // The span is computed in 64 bits, since a range over all of int would overflow. With 0 to
        // 99 the span is 100, and a page of 150 is cut to 100.
        if (s.page > span) s.page = static_cast<UINT>(span);
        if (info->fMask & SIF_POS) s.pos = info->nPos;
        if (info->fMask & (SIF_RANGE | SIF_PAGE))
            s.keepWhenUseless = (info->fMask & SIF_DISABLENOSCROLL) != 0;
        // Comes after range, page and position are all in, so the order of the flags does not
        // matter. It runs also when no position was given, because a smaller range may leave the
        // old one outside.
        clampPos(s);
        useful = scrollable(s);
        keep = s.keepWhenUseless;
        pos = s.pos;
    }
    // A call that sets only the position neither shows nor hides a bar. This precedes the redraw,
    // which looks at the style to see whether there is a bar to draw.
    if (bar != SB_CTL && (info->fMask & (SIF_RANGE | SIF_PAGE))) showWindowBar(hwnd, bar, useful || keep);
    if (redraw) redrawBar(hwnd, bar);
    // The position after clamping, which may differ from the one asked for.
    return pos;
}

BOOL WINAPI GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    if (!checkWindow(hwnd)) return FALSE;
    if (!info || info->cbSize != sizeof(SCROLLINFO) || !validBar(bar) || !(info->fMask & SIF_ALL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ScrollState s;
    if (!scrollState(hwnd, bar, &s)) {
        SetLastError(ERROR_NO_SCROLLBARS);
        return FALSE;
    }
    if (info->fMask & SIF_RANGE) {
        info->nMin = s.min;
        info->nMax = s.max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = s.page;
    if (info->fMask & SIF_POS) info->nPos = s.pos;
    // Outside a drag trackPos may be left over from an earlier one, so the plain position is
    // given.
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.tracking ? s.trackPos : s.pos;
    return TRUE;
}

int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    ScrollState before;
    // The record must exist already; otherwise SetScrollInfo would create one for a window without
    // the bar.
    if (!IsWindow(hwnd) || !scrollState(hwnd, bar, &before)) {
        SetLastError(IsWindow(hwnd) ? ERROR_NO_SCROLLBARS : ERROR_INVALID_HANDLE);
        return 0;
    }
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return before.pos;
}

int WINAPI GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    // Zero is both a valid position and the answer on failure; only the last error tells them
    // apart.
    return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

BOOL WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    if (!checkWindow(hwnd)) return FALSE;
    // Widened before subtracting, as -1 to 0x7FFFFFFF is already too wide for an int and is
    // refused. A reversed range passes here and is collapsed by SetScrollInfo.
    if (!validBar(bar) || 0LL + maxPos - minPos > 0x7FFFFFFFLL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return TRUE;
}

BOOL WINAPI GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    if (!minPos || !maxPos) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    // A window without the bar reads as an empty range.
    if (!GetScrollInfo(hwnd, bar, &si)) si.nMin = si.nMax = 0;
    *minPos = si.nMin;
    *maxPos = si.nMax;
    // Success depends on the window alone: one without the bar gives 0, 0 and TRUE.
    return IsWindow(hwnd) ? TRUE : FALSE;
}

BOOL WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (!checkWindow(hwnd)) return FALSE;
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
        return TRUE;
    }
    if (!validBar(bar) && bar != SB_BOTH) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (int b : {SB_HORZ, SB_VERT}) {
        if (bar != SB_BOTH && bar != b) continue;
        {
            std::lock_guard<std::mutex> lock(barsMutex);
            // Adds a default record only if there is none, so hiding a bar and showing it again
            // keeps its range and position.
            bars.try_emplace({hwnd, b});
        }
        showWindowBar(hwnd, b, show != FALSE);
    }
    return TRUE;
}

BOOL WINAPI EnableScrollBar(HWND hwnd, UINT which, UINT arrows) {
    if (!checkWindow(hwnd)) return FALSE;
    if ((!validBar(static_cast<int>(which)) && which != SB_BOTH) || arrows > ESB_DISABLE_BOTH) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool changed = false;
    for (int b : {SB_HORZ, SB_VERT, SB_CTL}) {
        // SB_BOTH means the window's own two bars and leaves the control's record alone.
        bool chosen = which == SB_BOTH ? b != SB_CTL : static_cast<int>(which) == b;
        if (!chosen) continue;
        {
            std::lock_guard<std::mutex> lock(barsMutex);
            ScrollState& s = bars[{hwnd, b}];
            // Compared before the new value is stored, and gathered over the bars: one that
            // differed is enough for TRUE.
            changed = changed || s.disabledArrows != arrows;
            s.disabledArrows = arrows;
        }
        // Outside the scope above, since redrawing a window's bar sends WM_NCPAINT.
        redrawBar(hwnd, b);
    }
    // Already in the state asked for: the system answers FALSE, with no error.
    return changed ? TRUE : FALSE;
}

}  // extern "C"
