// Rectangles, lines and single pixels: FillRect, Rectangle, MoveToEx and LineTo, GetPixel and
// SetPixel, and the frame, inverted and focus rectangles. Every call maps its coordinates,
// clips once against the context's region and then runs the engine's row loops.
#include "platform/engine/raster.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/paint.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace gdi;

namespace {

// A one-pixel line from (x0, y0) up to but not including (x1, y1), surface coordinates.
void drawLine(DrawScope& scope, const Target& t, long long x0, long long y0, long long x1,
              long long y1, const Ink& ink) {
    if (x0 == x1 && y0 == y1) return;
    if (y0 == y1 || x0 == x1) {
        // Straight lines are spans: the end point is left out on the side it lies.
        RECT r = y0 == y1 ? RECT{static_cast<LONG>(x0 < x1 ? x0 : x1 + 1), static_cast<LONG>(y0),
                                 static_cast<LONG>(x0 < x1 ? x1 : x0 + 1), static_cast<LONG>(y0 + 1)}
                          : RECT{static_cast<LONG>(x0), static_cast<LONG>(y0 < y1 ? y0 : y1 + 1),
                                 static_cast<LONG>(x0 + 1), static_cast<LONG>(y0 < y1 ? y1 : y0 + 1)};
        scope.touched(paintRect(*t.surface, t.clip, r, ink));
        return;
    }
    const RECT bounds = t.clip.bounds();
    const long long dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    long long err = dx + dy;
    long long x = x0, y = y0;
    RECT touched{0, 0, 0, 0};
    while (x != x1 || y != y1) {
        if (x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom &&
            t.clip.contains(static_cast<int>(x), static_cast<int>(y))) {
            paintPixel(*t.surface, static_cast<int>(x), static_cast<int>(y), ink);
            RECT p{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + 1),
                   static_cast<LONG>(y + 1)};
            touched = engine::rectEmpty(touched)
                          ? p
                          : RECT{std::min(touched.left, p.left), std::min(touched.top, p.top),
                                 std::max(touched.right, p.right), std::max(touched.bottom, p.bottom)};
        }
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

// A point of the context on its surface; false when it is not drawable there.
bool surfacePoint(const Target& t, int x, int y, int* sx, int* sy) {
    const POINT d = devicePoint(t.map, POINT{x, y});
    const long long px = 0LL + d.x + t.origin.x, py = 0LL + d.y + t.origin.y;
    if (px < 0 || py < 0 || px >= t.surface->width || py >= t.surface->height) return false;
    *sx = static_cast<int>(px);
    *sy = static_cast<int>(py);
    return t.clip.contains(*sx, *sy);
}

// The pixels of a frame one pixel wide just inside r, each once (a mix that is not idempotent
// must not reach the corners twice).
engine::Region frameOf(const RECT& r, int thickX, int thickY) {
    engine::Region frame(r);
    frame.subtract(RECT{r.left + thickX, r.top + thickY, r.right - thickX, r.bottom - thickY});
    return frame;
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
    if (!beginDrawing(h, &d)) return 0;
    if (b->nullStyle) return 1;
    DrawScope scope(d.target);
    // FillRect copies the brush whatever the foreground mix is.
    const Ink ink = brushInk(*d.dc, d.target, b.get(), ROP_PATCOPY);
    scope.touched(paintRect(*d.target.surface, d.target.clip, logicalToSurface(d.target, *rect), ink));
    return 1;
}

BOOL WINAPI Rectangle(HDC h, int left, int top, int right, int bottom) {
    Drawing d;
    if (!beginDrawing(h, &d)) return FALSE;
    DrawScope scope(d.target);
    const RECT r = logicalToSurface(d.target, RECT{left, top, right, bottom});
    const ObjPtr& pen = d.dc->pen;
    const bool border = pen && !pen->nullStyle;
    const ShapeInks inks(*d.dc, d.target);
    const Ink& fill = inks.fill;
    if (border && styledPen(*pen)) {
        // A wide or dashed pen is stroked along the edge's pixels; the fill and the stroke
        // share a plotter, so a mix reaches each pixel once.
        ShapePlotter plot(scope, d.target, inks.fill, inks.pen, inks.gap,
                          RECT{r.left - 256, r.top - 256, r.right + 256, r.bottom + 256});
        plot.span(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, ShapePlotter::FILL);
        const POINT corners[4] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
        strokePath(plot, d.target, *d.dc, corners, 4, true);
        return TRUE;
    }
    const RECT inner = border ? RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1} : r;
    if (!engine::rectEmpty(inner)) scope.touched(paintRect(*d.target.surface, d.target.clip, inner, fill));
    if (border)
        for (const RECT& e : frameOf(r, 1, 1).rects) scope.touched(paintRect(*d.target.surface, d.target.clip, e, inks.pen));
    return TRUE;
}

// The brush along the rectangle's inside edge, one logical unit wide (at least a pixel).
int WINAPI FrameRect(HDC h, const RECT* rect, HBRUSH brush) {
    ObjPtr b = findBrush(brush);
    if (!rect || !b) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Drawing d;
    if (!beginDrawing(h, &d)) return 0;
    const RECT r = logicalToSurface(d.target, *rect);
    if (engine::rectEmpty(r) || b->nullStyle) return 1;
    DrawScope scope(d.target);
    const Ink ink = brushInk(*d.dc, d.target, b.get(), ROP_PATCOPY);
    const int tx = static_cast<int>(std::max<long long>(1, deviceLengthX(d.target.map, 1)));
    const int ty = static_cast<int>(std::max<long long>(1, deviceLengthY(d.target.map, 1)));
    for (const RECT& e : frameOf(r, tx, ty).rects) scope.touched(paintRect(*d.target.surface, d.target.clip, e, ink));
    return 1;
}

BOOL WINAPI InvertRect(HDC h, const RECT* rect) {
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Drawing d;
    if (!beginDrawing(h, &d)) return FALSE;
    DrawScope scope(d.target);
    Ink ink;
    ink.rop = 0x55;  // DSTINVERT
    scope.touched(paintRect(*d.target.surface, d.target.clip, logicalToSurface(d.target, *rect), ink));
    return TRUE;
}

// The dotted frame of a focused control: every other pixel of the edge inverted, so that a
// second call on the same rectangle takes it away again.
BOOL WINAPI DrawFocusRect(HDC h, const RECT* rect) {
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Drawing d;
    if (!beginDrawing(h, &d)) return FALSE;
    const RECT r = logicalToSurface(d.target, *rect);
    if (engine::rectEmpty(r)) return TRUE;
    DrawScope scope(d.target);
    Ink ink;
    ink.rop = 0x5A;  // PATINVERT with a checker of white and black
    ink.patterned = true;
    ink.patternW = ink.patternH = 2;
    ink.pattern = {engine::RGB_BITS, 0, 0, engine::RGB_BITS};
    ink.paints = {1, 1, 1, 1};
    ink.orgX = r.left;
    ink.orgY = r.top;
    for (const RECT& e : frameOf(r, 1, 1).rects) scope.touched(paintRect(*d.target.surface, d.target.clip, e, ink));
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
    if (!beginDrawing(h, &d)) return FALSE;
    DrawScope scope(d.target);
    const POINT from = devicePoint(d.target.map, d.dc->penPos), to = devicePoint(d.target.map, POINT{x, y});
    d.dc->penPos = POINT{x, y};
    const ObjPtr& pen = d.dc->pen;
    if (!pen || pen->nullStyle) return TRUE;
    const long long ox = d.target.origin.x, oy = d.target.origin.y;
    if (styledPen(*pen)) {
        const POINT ends[2] = {{static_cast<LONG>(clampLine(from.x + ox)), static_cast<LONG>(clampLine(from.y + oy))},
                               {static_cast<LONG>(clampLine(to.x + ox)), static_cast<LONG>(clampLine(to.y + oy))}};
        strokeLines(scope, d, ends, 2, false);
        return TRUE;
    }
    drawLine(scope, d.target, clampLine(from.x + ox), clampLine(from.y + oy), clampLine(to.x + ox),
             clampLine(to.y + oy), penInk(*d.dc, d.target));
    return TRUE;
}

COLORREF WINAPI GetPixel(HDC h, int x, int y) {
    Drawing d;
    if (!beginDrawing(h, &d)) return CLR_INVALID;
    DrawScope scope(d.target, true);
    int sx, sy;
    if (!surfacePoint(d.target, x, y, &sx, &sy)) return CLR_INVALID;
    return engine::colorrefFromPixel(d.target.surface->row(sy)[sx]);
}

COLORREF WINAPI SetPixel(HDC h, int x, int y, COLORREF color) {
    Drawing d;
    if (!beginDrawing(h, &d)) return CLR_INVALID;
    DrawScope scope(d.target);
    int sx, sy;
    if (!surfacePoint(d.target, x, y, &sx, &sy)) return CLR_INVALID;
    uint32_t px = engine::pixelFromColorref(color);
    if (d.target.mono) px = monoPixel(px);
    d.target.surface->row(sy)[sx] = px;
    scope.touched(RECT{sx, sy, sx + 1, sy + 1});
    // The colour the pixel got, which a monochrome bitmap makes black or white.
    return engine::colorrefFromPixel(px);
}

}  // extern "C"
