// Scroll bars as the window manager keeps them: the range, page and position of each bar of a
// window (its WS_VSCROLL and WS_HSCROLL bars, or the bar a SCROLLBAR control is), how a bar is
// laid out along its length, drawn, and driven by the stylus. Shared with the SCROLLBAR class.
#pragma once

#include "platform/winapi.h"

namespace wm {

struct ScrollState {
    int min = 0;                 // range, in the program's units
    int max = 0;
    UINT page = 0;               // 0: no page, the thumb keeps its default size
    int pos = 0;                 // min .. maxPos()
    int trackPos = 0;            // where a dragged thumb is, while tracking
    bool tracking = false;       // the thumb is being dragged
    UINT disabledArrows = 0;     // ESB_DISABLE_* of EnableScrollBar
    bool keepWhenUseless = false;  // SIF_DISABLENOSCROLL: shown (disabled) when nothing scrolls
    int pressedPart = 0;         // BarPart held by the stylus, 0 for none
};

// The furthest position: the last page starts there.
inline int maxPos(const ScrollState& s) {
    int lastPage = s.page > 0 ? static_cast<int>(s.page) - 1 : 0;
    return s.max - lastPage > s.min ? s.max - lastPage : s.min;
}
inline bool scrollable(const ScrollState& s) { return maxPos(s) > s.min; }

enum BarPart { PART_NONE = 0, PART_ARROW_LOW, PART_PAGE_LOW, PART_THUMB, PART_PAGE_HIGH, PART_ARROW_HIGH };

// A bar laid out along its length (pixels from its top or left end).
struct BarLayout {
    int length = 0;       // px
    int arrow = 0;        // px, each arrow button
    int thumbStart = 0;   // px from the low end
    int thumbLength = 0;  // px; 0 when there is no thumb
};

BarLayout layoutBar(const ScrollState& s, int length, int thickness, int thumbPos);
BarPart hitBar(const BarLayout& layout, int along);
// The position a thumb whose low edge is at thumbStart stands for.
int posFromThumb(const ScrollState& s, const BarLayout& layout, int thumbStart);

// A copy of a bar's state; false when the window has no such bar. bar is SB_HORZ, SB_VERT or
// SB_CTL.
bool scrollState(HWND hwnd, int bar, ScrollState* out);
void setPressedPart(HWND hwnd, int bar, int part);
void setTracking(HWND hwnd, int bar, bool tracking, int trackPos);
// Whether the bar's direction is vertical (SB_CTL: the control's SBS_VERT).
bool barIsVertical(HWND hwnd, int bar);
// The bar's rectangle in the window's client coordinates (outside the client area for the
// window's own bars, the client area for a control).
RECT barRect(HWND hwnd, int bar);
// The window's own bars, drawn on its window context (WM_NCPAINT); one bar redrawn now.
void paintFrameBars(HWND hwnd);
void redrawBar(HWND hwnd, int bar);
// Draws a bar into rect of dc. track is the brush of the track (null for the default).
void paintBar(HDC dc, const RECT& rect, bool vertical, const ScrollState& s, bool enabled, HBRUSH track);
// A bar's down-arrow button on its own (a combo box's drop button).
void paintDownButton(HDC dc, const RECT& rect, bool pressed, bool enabled);
// A stylus press on the bar at point (client coordinates): sends the scroll codes, repeats
// them while the stylus is held, and returns when it is lifted.
void trackBar(HWND hwnd, int bar, POINT point);
// A window made with WS_VSCROLL or WS_HSCROLL starts with a 0..100 range; its record goes with it.
void scrollBarsCreated(HWND hwnd, DWORD style);
void forgetScrollBars(HWND hwnd);
void resetScrollBars();

}  // namespace wm
