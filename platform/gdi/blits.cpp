// Blits beyond the plain copy: PatBlt's pattern operations with the context's brush, and
// StretchBlt, which samples the nearest source pixel and mirrors when the extents' signs differ.
#include "platform/engine/raster.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace gdi;

namespace {

// Draws brush fills, inversions and scaled copies onto whatever surface a device context resolves
// to. Both entry points check the operation, resolve their contexts through begin, and only then
// open a DrawScope, because resolving takes the same non-recursive lock the scope holds. Signed
// extents become spans in 64-bit arithmetic and are clamped before they turn into a RECT. Pixels
// are then written one clip rectangle at a time, and the scope is told which areas were touched.
constexpr uint32_t PIXEL_MASK = 0x00FFFFFF;
constexpr long long COORD_LIMIT = 1LL << 30;

struct Drawing {
    DcPtr dc;
    Target target;
};

// Sets the error itself because findDc leaves it alone for a null handle. A false return can also
// mean a valid context with nothing to draw on.
bool begin(HDC h, Drawing* d) {
    d->dc = findDc(h);
    if (!d->dc) SetLastError(ERROR_INVALID_HANDLE);
    return d->dc && resolveTarget(d->dc, &d->target);
}

// A span given by a start and a signed extent, as [low, low + size).
struct Span {
    long long low, size;
};
// A negative extent ends just before the start: start 10 with extent -4 gives [6,10), pixels 6 to
// 9. mirroredSpanOf gives [7,11) for the same input.
Span spanOf(long long start, long long extent) {
    return extent < 0 ? Span{start + extent, -extent} : Span{start, extent};
}
// A stretch's mirrored extent counts back from its start pixel, which it includes: x = 3 with
// a width of -4 covers pixels 3 down to 0.
Span mirroredSpanOf(long long start, long long extent) {
    return extent < 0 ? Span{start + extent + 1, -extent} : Span{start, extent};
}

// The limit of 2^30 either way lets 64-bit sums be narrowed to LONG without wrapping.
LONG clampCoord(long long v) { return static_cast<LONG>(std::clamp(v, -COORD_LIMIT, COORD_LIMIT)); }

// Applies op to every pixel of r within the clip.
template <typename Op>
void eachPixel(DrawScope& scope, const Target& t, const RECT& r, Op op) {
    for (const RECT& c : t.clip.rects) {
        RECT part = engine::clipToSurface(*t.surface, engine::intersectRect(r, c));
        if (engine::rectEmpty(part)) continue;
        for (int y = part.top; y < part.bottom; ++y) {
            uint32_t* row = t.surface->row(y);
            // The mask clears the unused top byte, which an operation such as ~p would set:
            // 0x00FF0000 inverts to 0xFF00FFFF and is stored as 0x0000FFFF.
            for (int x = part.left; x < part.right; ++x) row[x] = op(row[x], x, y) & PIXEL_MASK;
        }
        scope.touched(part);
    }
}

bool sourceless(DWORD rop) {
    return rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS;
}

}  // namespace

extern "C" {

BOOL WINAPI PatBlt(HDC h, int x, int y, int width, int height, DWORD rop) {
    if (!sourceless(rop)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Drawing d;
    if (!begin(h, &d)) return FALSE;
    DrawScope scope(d.target);
    const Span sx = spanOf(x, width), sy = spanOf(y, height);
    const RECT r{clampCoord(sx.low + d.target.origin.x), clampCoord(sy.low + d.target.origin.y),
                 clampCoord(sx.low + sx.size + d.target.origin.x), clampCoord(sy.low + sy.size + d.target.origin.y)};
    const ObjPtr& brush = d.dc->brush;
    // A null brush paints nothing, yet the call still succeeds. The operations that ignore the
    // brush run regardless.
    const bool hasPattern = brush && !brush->nullStyle;
    const uint32_t pattern = hasPattern ? engine::pixelFromColorref(brush->color) : 0;
    switch (rop) {
    case PATCOPY:
        if (hasPattern) scope.touched(engine::fillClipped(*d.target.surface, d.target.clip, r, pattern));
        break;
    case PATINVERT:
        if (hasPattern) eachPixel(scope, d.target, r, [&](uint32_t p, int, int) { return p ^ pattern; });
        break;
    case DSTINVERT: eachPixel(scope, d.target, r, [](uint32_t p, int, int) { return ~p; }); break;
    case BLACKNESS: scope.touched(engine::fillClipped(*d.target.surface, d.target.clip, r, 0)); break;
    default: scope.touched(engine::fillClipped(*d.target.surface, d.target.clip, r, PIXEL_MASK)); break;
    }
    return TRUE;
}

BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                       int srcWidth, int srcHeight, DWORD rop) {
    // These operations read no source, so src is never looked up and may be null.
    if (sourceless(rop)) return PatBlt(dest, x, y, width, height, rop);
    if (rop != SRCCOPY && rop != SRCPAINT && rop != SRCAND && rop != SRCINVERT) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Drawing d, s;
    // Handles are checked before the zero-extent exit, so a bad one fails even when there is
    // nothing to draw.
    if (!begin(dest, &d) || !begin(src, &s)) return FALSE;
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return TRUE;
    // The second argument takes the screen lock when only the source is on screen, since its
    // pixels are read under this scope.
    DrawScope scope(d.target, s.target.onScreen);
    const Span dx = mirroredSpanOf(0LL + x + d.target.origin.x, width);
    const Span dy = mirroredSpanOf(0LL + y + d.target.origin.y, height);
    const Span sx = mirroredSpanOf(0LL + srcX + s.target.origin.x, srcWidth);
    const Span sy = mirroredSpanOf(0LL + srcY + s.target.origin.y, srcHeight);
    // Two negative extents cancel out; only differing signs mirror the image.
    const bool mirrorX = (width < 0) != (srcWidth < 0), mirrorY = (height < 0) != (srcHeight < 0);
    // The source pixels that exist, copied first: the source may be the destination itself.
    const engine::Surface& from = *s.target.surface;
    const RECT have = engine::clipToSurface(from, RECT{clampCoord(sx.low), clampCoord(sy.low),
                                                       clampCoord(sx.low + sx.size), clampCoord(sy.low + sy.size)});
    if (engine::rectEmpty(have)) return TRUE;
    const int haveW = have.right - have.left;
    std::vector<uint32_t> copy(static_cast<size_t>(haveW) * static_cast<size_t>(have.bottom - have.top));
    for (int row = have.top; row < have.bottom; ++row)
        std::copy_n(from.row(row) + have.left, haveW, copy.begin() + static_cast<long>(row - have.top) * haveW);
    // Destination pixel i of a span samples the source pixel whose share of the span holds
    // its centre.
    auto sample = [](long long i, const Span& dst, const Span& source, bool mirror) {
        // Doubling keeps the half-pixel centre in integers. Shrinking 4 pixels to 2 gives j =
        // 1*4/4 = 1 and 3*4/4 = 3; mirrored, these become 2 and 0. Enlarging 2 to 4 gives 0, 0, 1,
        // 1.
        long long j = (2 * i + 1) * source.size / (2 * dst.size);
        return source.low + (mirror ? source.size - 1 - j : j);
    };
    const RECT r{clampCoord(dx.low), clampCoord(dy.low), clampCoord(dx.low + dx.size), clampCoord(dy.low + dy.size)};
    for (const RECT& c : d.target.clip.rects) {
        RECT part = engine::clipToSurface(*d.target.surface, engine::intersectRect(r, c));
        if (engine::rectEmpty(part)) continue;
        for (int row = part.top; row < part.bottom; ++row) {
            // The offset is taken from the unclipped span, so clipping hides part of the image
            // without shifting or rescaling the rest.
            const long long fy = sample(row - dy.low, dy, sy, mirrorY);
            // Destination pixels whose sample falls outside the source surface keep their old
            // value. The test also keeps the index into copy in range.
            if (fy < have.top || fy >= have.bottom) continue;
            const uint32_t* in = copy.data() + static_cast<size_t>(fy - have.top) * haveW;
            uint32_t* out = d.target.surface->row(row);
            for (int col = part.left; col < part.right; ++col) {
                const long long fx = sample(col - dx.low, dx, sx, mirrorX);
                if (fx < have.left || fx >= have.right) continue;
                const uint32_t p = in[fx - have.left];
                switch (rop) {
                case SRCPAINT: out[col] |= p; break;
                case SRCAND: out[col] &= p; break;
                case SRCINVERT: out[col] ^= p; break;
                default: out[col] = p; break;
                }
            }
        }
        // The whole part is reported, including pixels skipped for lack of a source; that only
        // widens the dirty area.
        scope.touched(part);
    }
    return TRUE;
}

}  // extern "C"
