// Shapes and copies: FillRect, Rectangle, lines, BitBlt and single pixels. Every call clips
// once against the context's region and then runs the engine's row loops.
#include "platform/engine/raster.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace gdi;

namespace {

// What one call draws with. The DcPtr keeps the context alive, and a DrawScope holds a reference
// to the target, so the Drawing must be declared before the scope and outlive it.
struct Drawing {
    DcPtr dc;
    Target target;
};

// Must run before the DrawScope is made, because resolveTarget may not be called with gdiMutex
// held.
bool begin(HDC h, Drawing* d) {
    d->dc = findDc(h);
    return d->dc && resolveTarget(d->dc, &d->target);
}

void fillWith(DrawScope& scope, const Target& t, const RECT& surfaceRect, COLORREF color) {
    scope.touched(engine::fillClipped(*t.surface, t.clip, surfaceRect, engine::pixelFromColorref(color)));
}

// A one-pixel line from (x0, y0) up to but not including (x1, y1), surface coordinates.
void drawLine(DrawScope& scope, const Target& t, long long x0, long long y0, long long x1,
              long long y1, uint32_t pixel) {
    if (x0 == x1 && y0 == y1) return;
    // From x = 5 to x = 2 the span is [3, 6), which paints 5, 4 and 3 and leaves out 2.
    if (y0 == y1 || x0 == x1) {
        // Straight lines are spans: the end point is left out on the side it lies.
        RECT r = y0 == y1 ? RECT{static_cast<LONG>(x0 < x1 ? x0 : x1 + 1), static_cast<LONG>(y0),
                                 static_cast<LONG>(x0 < x1 ? x1 : x0 + 1), static_cast<LONG>(y0 + 1)}
                          : RECT{static_cast<LONG>(x0), static_cast<LONG>(y0 < y1 ? y0 : y1 + 1),
                                 static_cast<LONG>(x0 + 1), static_cast<LONG>(y0 < y1 ? y1 : y0 + 1)};
        scope.touched(engine::fillClipped(*t.surface, t.clip, r, pixel));
        return;
    }
    // Bresenham's method with dy kept negative, so one error term serves all directions. From (0,
    // 0) to (3, 1) err starts at 2 and the loop paints (0, 0), (1, 0) and (2, 1), stopping before
    // the end point.
    const RECT bounds = t.clip.bounds();
    const long long dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    long long err = dx + dy;
    long long x = x0, y = y0;
    RECT touched{0, 0, 0, 0};
    while (x != x1 || y != y1) {
        // The bounds test spares the region lookup for pixels that lie outside altogether; the
        // walk itself still visits them.
        if (x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom &&
            t.clip.contains(static_cast<int>(x), static_cast<int>(y))) {
            t.surface->row(static_cast<int>(y))[x] = pixel;
            RECT p{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + 1),
                   static_cast<LONG>(y + 1)};
            // The first painted pixel replaces the empty rectangle; a union with it would stretch
            // the touched area to (0, 0).
            touched = engine::rectEmpty(touched)
                          ? p
                          : RECT{std::min(touched.left, p.left), std::min(touched.top, p.top),
                                 std::max(touched.right, p.right), std::max(touched.bottom, p.bottom)};
        }
        // Both tests use the error from before either step, so a diagonal move can change x and y
        // in one pass.
        long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    scope.touched(touched);
}

// Limits drawLine to at most 2^21 steps, since it also walks the parts off the surface, and keeps
// its casts to LONG in range.
long long clampLine(long long v) { return std::clamp<long long>(v, -(1LL << 20), 1LL << 20); }

// A rectangle given by position and size moved to the surface, without overflowing.
RECT spanOnSurface(const Target& t, int x, int y, int width, int height) {
    auto c = [](long long v) { return static_cast<LONG>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); };
    return RECT{c(0LL + x + t.origin.x), c(0LL + y + t.origin.y), c(0LL + x + width + t.origin.x),
                c(0LL + y + height + t.origin.y)};
}

// A point of the context on its surface; false when it is not drawable there.
bool surfacePoint(const Target& t, int x, int y, int* sx, int* sy) {
    // Compared in 64 bits before narrowing, so a far-off coordinate cannot wrap round onto the
    // surface.
    const long long px = 0LL + x + t.origin.x, py = 0LL + y + t.origin.y;
    if (px < 0 || py < 0 || px >= t.surface->width || py >= t.surface->height) return false;
    *sx = static_cast<int>(px);
    *sy = static_cast<int>(py);
    return t.clip.contains(*sx, *sy);
}

}  // namespace

extern "C" {

int WINAPI FillRect(HDC h, const RECT* rect, HBRUSH brush) {
    ObjPtr b = findBrush(brush);
    if (!rect || !b) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Drawing d;
    if (!begin(h, &d)) return 0;
    // A null brush counts as success, with no lock taken and nothing marked as touched.
    if (b->nullStyle) return 1;
    DrawScope scope(d.target);
    fillWith(scope, d.target, toSurface(d.target, *rect), b->color);
    return 1;
}

BOOL WINAPI Rectangle(HDC h, int left, int top, int right, int bottom) {
    Drawing d;
    if (!begin(h, &d)) return FALSE;
    DrawScope scope(d.target);
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    RECT r = toSurface(d.target, RECT{left, top, right, bottom});
    const ObjPtr& pen = d.dc->pen;
    const ObjPtr& brush = d.dc->brush;
    const bool border = pen && !pen->nullStyle;
    // Right and bottom are exclusive and the border lies inside them: for 0 to 10 the border takes
    // 0 and 9 and the brush fills 1 to 8. Without a border the brush fills the whole rectangle.
    RECT inner = border ? RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1} : r;
    if (brush && !brush->nullStyle && !engine::rectEmpty(inner))
        fillWith(scope, d.target, inner, brush->color);
    if (border && styledPen(*pen)) {
        // Path points name pixels, so the far corners are one less than the exclusive edges. The
        // path comes after the fill, so a wide pen covers the brush where they meet.
        const POINT corners[4] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
        strokePath(scope, d.target, *d.dc, corners, 4, true);
    } else if (border) {
        const uint32_t px = engine::pixelFromColorref(pen->color);
        const RECT edges[4] = {{r.left, r.top, r.right, r.top + 1},
                               {r.left, r.bottom - 1, r.right, r.bottom},
                               {r.left, r.top, r.left + 1, r.bottom},
                               {r.right - 1, r.top, r.right, r.bottom}};
        for (const RECT& e : edges) scope.touched(engine::fillClipped(*d.target.surface, d.target.clip, e, px));
    }
    return TRUE;
}

// Nothing is drawn, so this takes only gdiMutex and needs no target.
BOOL WINAPI MoveToEx(HDC h, int x, int y, LPPOINT previous) {
    DcPtr dc = findDc(h);
    if (!dc) return FALSE;
    std::lock_guard<std::mutex> lock(gdiMutex());
    if (previous) *previous = dc->penPos;
    dc->penPos = POINT{x, y};
    return TRUE;
}

BOOL WINAPI LineTo(HDC h, int x, int y) {
    Drawing d;
    if (!begin(h, &d)) return FALSE;
    DrawScope scope(d.target);
    const POINT from = d.dc->penPos;
    // The position moves even when a null pen draws nothing. It is stored in context coordinates;
    // the origin is added only for drawing.
    d.dc->penPos = POINT{x, y};
    const ObjPtr& pen = d.dc->pen;
    if (!pen || pen->nullStyle) return TRUE;
    const long long ox = d.target.origin.x, oy = d.target.origin.y;
    if (styledPen(*pen)) {
        const POINT ends[2] = {{static_cast<LONG>(clampLine(from.x + ox)), static_cast<LONG>(clampLine(from.y + oy))},
                               {static_cast<LONG>(clampLine(x + ox)), static_cast<LONG>(clampLine(y + oy))}};
        strokePath(scope, d.target, *d.dc, ends, 2, false);
        return TRUE;
    }
    drawLine(scope, d.target, clampLine(from.x + ox), clampLine(from.y + oy), clampLine(x + ox),
             clampLine(y + oy), engine::pixelFromColorref(pen->color));
    return TRUE;
}

BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                   DWORD rop) {
    if (rop != SRCCOPY) return FALSE;
    Drawing d, s;
    // Both targets are resolved before the scope takes its locks. Bad contexts fail even for an
    // empty size, which otherwise succeeds without copying.
    if (!begin(dest, &d) || !begin(src, &s)) return FALSE;
    if (width <= 0 || height <= 0) return TRUE;
    // Copying from the screen into a memory bitmap also needs the screen's lock, hence the second
    // argument.
    DrawScope scope(d.target, s.target.onScreen);
    const engine::Surface& from = *s.target.surface;
    engine::Surface& to = *d.target.surface;
    // The source rectangle on its surface, cut to the pixels that exist there, then moved to
    // the destination: what lies outside the source is left alone.
    const RECT srcRect = spanOnSurface(s.target, srcX, srcY, width, height);
    const RECT srcAvail = engine::clipToSurface(from, srcRect);
    if (engine::rectEmpty(srcAvail)) return TRUE;
    const RECT dstRect = spanOnSurface(d.target, x, y, width, height);
    // The shift takes source positions to destination ones. Copying 20 columns from srcX = -5 of a
    // 10-wide bitmap to x = 100, with both origins at 0, gives a shift of 105; source columns 0 to
    // 9 land on 105 to 114.
    const long long shiftX = 0LL + dstRect.left - srcRect.left, shiftY = 0LL + dstRect.top - srcRect.top;
    const RECT avail = engine::intersectRect(
        dstRect, RECT{static_cast<LONG>(srcAvail.left + shiftX), static_cast<LONG>(srcAvail.top + shiftY),
                      static_cast<LONG>(srcAvail.right + shiftX), static_cast<LONG>(srcAvail.bottom + shiftY)});
    if (engine::rectEmpty(avail)) return TRUE;
    // Within one surface a single destination rectangle is copied in place, in the direction
    // that reads no pixel before it is moved. Several clip rectangles may each write pixels
    // that another one still has to read, so then the source is read from a copy, unless the
    // source and the destination do not meet at all.
    const RECT srcArea{static_cast<LONG>(avail.left - shiftX), static_cast<LONG>(avail.top - shiftY),
                       static_cast<LONG>(avail.right - shiftX), static_cast<LONG>(avail.bottom - shiftY)};
    // Compared by surface rather than by context, so two contexts that draw on one surface are
    // caught as well.
    const bool sameSurface = &from == &to;
    const bool needScratch = sameSurface && d.target.clip.rects.size() > 1 &&
                             !engine::rectEmpty(engine::intersectRect(srcArea, avail));
    thread_local engine::Surface scratch;
    const engine::Surface* read = &from;
    long long readShiftX = shiftX, readShiftY = shiftY;
    if (needScratch) {
        const RECT a = avail;
        scratch.resize(a.right - a.left, a.bottom - a.top);
        engine::copyPixels(scratch, 0, 0, from, srcArea.left, srcArea.top, scratch.width,
                           scratch.height);
        read = &scratch;
        // The scratch copy begins at avail's top left corner, so that corner becomes the shift.
        // With avail starting at 40, a part starting at 50 reads scratch column 10.
        readShiftX = a.left;
        readShiftY = a.top;
    }
    for (const RECT& c : d.target.clip.rects) {
        RECT part = engine::clipToSurface(to, engine::intersectRect(avail, c));
        if (engine::rectEmpty(part)) continue;
        engine::copyPixels(to, part.left, part.top, *read, static_cast<int>(part.left - readShiftX),
                           static_cast<int>(part.top - readShiftY), part.right - part.left,
                           part.bottom - part.top);
        // Each painted part is reported by itself, so areas hidden by the clip are not passed on
        // as touched.
        scope.touched(part);
    }
    return TRUE;
}

COLORREF WINAPI GetPixel(HDC h, int x, int y) {
    Drawing d;
    if (!begin(h, &d)) return CLR_INVALID;
    // The scope is held for its locks while the pixel is read; with nothing touched, no area is
    // marked dirty.
    DrawScope scope(d.target, true);
    int sx, sy;
    if (!surfacePoint(d.target, x, y, &sx, &sy)) return CLR_INVALID;
    return engine::colorrefFromPixel(d.target.surface->row(sy)[sx]);
}

COLORREF WINAPI SetPixel(HDC h, int x, int y, COLORREF color) {
    Drawing d;
    if (!begin(h, &d)) return CLR_INVALID;
    DrawScope scope(d.target);
    int sx, sy;
    if (!surfacePoint(d.target, x, y, &sx, &sy)) return CLR_INVALID;
    d.target.surface->row(sy)[sx] = engine::pixelFromColorref(color);
    scope.touched(RECT{sx, sy, sx + 1, sy + 1});
    // The top byte is cleared, so a successful result can never equal CLR_INVALID.
    return color & 0x00FFFFFF;
}

}  // extern "C"
