// How a scroll bar is laid out and drawn: an arrow button at each end, the track between them
// and a thumb whose length shows the page against the range. The same drawing serves a
// window's own bars (on its window context) and the SCROLLBAR control.
#include "platform/user/scroll_internal.h"

#include <algorithm>

namespace wm {

namespace {

// System colours (GetSysColor indices).
constexpr int TRACK = COLOR_SCROLLBAR;
constexpr int TRACK_PRESSED = COLOR_3DDKSHADOW;
constexpr int BOX_FACE = COLOR_BTNFACE;
constexpr int BOX_FRAME = COLOR_BTNSHADOW;
constexpr int PRESSED_FACE = COLOR_HIGHLIGHT;
constexpr int GLYPH = COLOR_BTNTEXT;
constexpr int PRESSED_GLYPH = COLOR_HIGHLIGHTTEXT;
constexpr int DISABLED_GLYPH = COLOR_GRAYTEXT;
constexpr int FRAME_PX = 1;
constexpr int GLYPH_DIVISOR = 4;  // the arrow's half-width is a quarter of the bar's thickness
constexpr int MIN_GLYPH_PX = 2;

enum class Pointing { Up, Down, Left, Right };

// The part of the bar between from and to along its length.
RECT span(const RECT& bar, bool vertical, int from, int to) {
    // Offsets count from the bar's top or left edge and the far one is exclusive, as in a RECT, so
    // layout values pass straight in for either orientation.
    if (vertical) return RECT{bar.left, bar.top + from, bar.right, bar.top + to};
    return RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
}

// Drops empty and inverted rectangles; box relies on this when a rectangle is too thin to hold a
// face inside its frame. The system colour brush is shared and must not be deleted.
void fill(HDC dc, const RECT& r, int colour) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    FillRect(dc, &r, GetSysColorBrush(colour));
}

void box(HDC dc, const RECT& r, int face) {
    fill(dc, r, BOX_FRAME);
    RECT inner = r;
    InflateRect(&inner, -FRAME_PX, -FRAME_PX);
    fill(dc, inner, face);
}

// A filled triangle drawn a row (or column) of pixels at a time, centred in r.
void arrowGlyph(HDC dc, const RECT& r, Pointing way, int colour) {
    int thickness = std::min(r.right - r.left, r.bottom - r.top);
    // A 16 px thickness gives half = 4, so the rows are 1, 3, 5 and 7 px wide, starting from the
    // tip.
    int half = std::max(MIN_GLYPH_PX, thickness / GLYPH_DIVISOR);
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    HBRUSH brush = GetSysColorBrush(colour);
    for (int i = 0; i < half; ++i) {
        RECT line;
        switch (way) {
        case Pointing::Up: line = RECT{cx - i, cy - half / 2 + i, cx + i + 1, cy - half / 2 + i + 1}; break;
        case Pointing::Down: line = RECT{cx - i, cy + half / 2 - i, cx + i + 1, cy + half / 2 - i + 1}; break;
        case Pointing::Left: line = RECT{cx - half / 2 + i, cy - i, cx - half / 2 + i + 1, cy + i + 1}; break;
        case Pointing::Right: line = RECT{cx + half / 2 - i, cy - i, cx + half / 2 - i + 1, cy + i + 1}; break;
        }
        FillRect(dc, &line, brush);
    }
}

}  // namespace

// Works in pixels along the bar, whatever its orientation. An early return leaves the thumb fields
// as BarLayout initialises them; hitBar and paintBar take a zero thumbLength to mean no thumb.
BarLayout layoutBar(const ScrollState& s, int length, int thickness, int thumbPos) {
    BarLayout l;
    l.length = std::max(0, length);
    // On a short bar the arrows share the length: length 20 and thickness 26 give two 10 px arrows
    // and no track.
    l.arrow = std::min(thickness, l.length / 2);
    int track = l.length - 2 * l.arrow;
    if (!scrollable(s) || track <= 0) return l;
    // Widened to 64 bits because max - min + 1 can overflow an int. Both ends count, so 0..99 is
    // 100.
    long long range = 0LL + s.max - s.min + 1;
    int minThumb = std::max(1, thickness / 2);  // half the thickness stays a target to hold
    // Track 100, range 100 and page 20 give a 20 px thumb; without a page the thumb is as long as
    // the bar is thick.
    int thumb = s.page ? static_cast<int>(track * static_cast<long long>(s.page) / range) : thickness;
    thumb = std::max(thumb, minThumb);
    if (thumb >= track) return l;
    long long travel = track - thumb;
    // The divisor below, so scrollable must be false for any state where maxPos equals min.
    long long steps = 0LL + maxPos(s) - s.min;
    long long at = std::clamp(thumbPos, s.min, maxPos(s)) - 0LL - s.min;
    l.thumbLength = thumb;
    // Adding half the divisor rounds to the nearest pixel: travel 80, at 4 and steps 7 give 323 /
    // 7 = 46, where plain division gives 45.
    l.thumbStart = l.arrow + static_cast<int>((travel * at + steps / 2) / steps);
    return l;
}

BarPart hitBar(const BarLayout& l, int along) {
    if (along < 0 || along >= l.length) return PART_NONE;
    if (along < l.arrow) return PART_ARROW_LOW;
    if (along >= l.length - l.arrow) return PART_ARROW_HIGH;
    // Without a thumb, the track between the arrows answers to nothing.
    if (!l.thumbLength) return PART_NONE;
    if (along < l.thumbStart) return PART_PAGE_LOW;
    if (along < l.thumbStart + l.thumbLength) return PART_THUMB;
    return PART_PAGE_HIGH;
}

// The inverse of layoutBar's placing of the thumb, with the same rounding. With travel 80 and
// steps 160, a thumb 30 px past the arrow gives min + 60 and 31 px gives min + 62, so a drag skips
// positions when steps outnumber pixels.
int posFromThumb(const ScrollState& s, const BarLayout& l, int thumbStart) {
    int travel = l.length - 2 * l.arrow - l.thumbLength;
    if (travel <= 0) return s.min;
    long long at = std::clamp(thumbStart - l.arrow, 0, travel);
    long long steps = 0LL + maxPos(s) - s.min;
    return s.min + static_cast<int>((at * steps + travel / 2) / travel);
}

void paintBar(HDC dc, const RECT& rect, bool vertical, const ScrollState& s, bool enabled, HBRUSH track) {
    int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    int thickness = vertical ? rect.right - rect.left : rect.bottom - rect.top;
    // During a drag the thumb shows trackPos, while pos may still hold the old value.
    BarLayout l = layoutBar(s, length, thickness, s.tracking ? s.trackPos : s.pos);
    bool live = enabled && scrollable(s) && s.disabledArrows != ESB_DISABLE_BOTH;
    if (track) FillRect(dc, &rect, track);
    else fill(dc, rect, TRACK);
    // The track is painted first, so the pressed page area and the thumb must follow it. A bar
    // that is not live shows no thumb, even if the layout has one.
    if (live && l.thumbLength) {
        if (s.pressedPart == PART_PAGE_LOW) fill(dc, span(rect, vertical, l.arrow, l.thumbStart), TRACK_PRESSED);
        if (s.pressedPart == PART_PAGE_HIGH)
            fill(dc, span(rect, vertical, l.thumbStart + l.thumbLength, l.length - l.arrow), TRACK_PRESSED);
        box(dc, span(rect, vertical, l.thumbStart, l.thumbStart + l.thumbLength), BOX_FACE);
    }
    struct End {
        BarPart part;
        int from, to;
        UINT disabledBy;
        Pointing way;
    };
    const End ends[] = {
        {PART_ARROW_LOW, 0, l.arrow, ESB_DISABLE_LTUP, vertical ? Pointing::Up : Pointing::Left},
        {PART_ARROW_HIGH, l.length - l.arrow, l.length, ESB_DISABLE_RTDN, vertical ? Pointing::Down : Pointing::Right},
    };
    for (const End& e : ends) {
        bool pressed = live && s.pressedPart == e.part;
        RECT r = span(rect, vertical, e.from, e.to);
        box(dc, r, pressed ? PRESSED_FACE : BOX_FACE);
        bool active = live && !(s.disabledArrows & e.disabledBy);
        arrowGlyph(dc, r, e.way, pressed ? PRESSED_GLYPH : active ? GLYPH : DISABLED_GLYPH);
    }
}

void paintDownButton(HDC dc, const RECT& rect, bool pressed, bool enabled) {
    box(dc, rect, pressed ? PRESSED_FACE : BOX_FACE);
    arrowGlyph(dc, rect, Pointing::Down, pressed ? PRESSED_GLYPH : enabled ? GLYPH : DISABLED_GLYPH);
}

void paintFrameBars(HWND hwnd) {
    LONG_PTR style = GetWindowLongW(hwnd, GWL_STYLE);
    if (!(style & (WS_VSCROLL | WS_HSCROLL))) return;
    HDC dc = GetWindowDC(hwnd);
    if (!dc) return;
    POINT client{0, 0};
    RECT window;
    ClientToScreen(hwnd, &client);
    GetWindowRect(hwnd, &window);
    // Bar rectangles are in client coordinates but the window context starts at the window's
    // corner. A client origin 4 px right and 30 px below that corner shifts each bar by (4, 30).
    int dx = client.x - window.left, dy = client.y - window.top;
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    for (int bar : {SB_VERT, SB_HORZ}) {
        if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) continue;
        ScrollState s;
        if (!scrollState(hwnd, bar, &s)) continue;
        RECT r = barRect(hwnd, bar);
        OffsetRect(&r, dx, dy);
        paintBar(dc, r, bar == SB_VERT, s, enabled, nullptr);
    }
    // The square where the two bars meet belongs to neither, so paintBar never covers it.
    if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) {
        RECT v = barRect(hwnd, SB_VERT), h = barRect(hwnd, SB_HORZ);
        RECT corner{v.left, h.top, v.right, h.bottom};
        OffsetRect(&corner, dx, dy);
        fill(dc, corner, TRACK);
    }
    ReleaseDC(hwnd, dc);
}

}  // namespace wm
