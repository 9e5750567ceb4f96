// A context's mapping from logical to device coordinates: the mapping mode with its window and
// viewport origins and extents, device = (logical - window origin) * viewport extent / window
// extent + viewport origin, rounded to the nearest pixel. MM_TEXT with both origins at 0 (every
// context's start) is the identity, which every conversion tries first.
#pragma once

#include "platform/winapi.h"

#include <algorithm>
#include <cstdlib>

namespace gdi {

struct Mapping {
    int mode = MM_TEXT;
    POINT windowOrg{0, 0}, viewportOrg{0, 0};  // logical and device units
    SIZE windowExt{1, 1}, viewportExt{1, 1};   // never 0

    // One logical unit is one device pixel on each axis (the origins may still differ).
    bool unscaled() const { return windowExt.cx == viewportExt.cx && windowExt.cy == viewportExt.cy; }
    bool identity() const {
        return unscaled() && windowOrg.x == viewportOrg.x && windowOrg.y == viewportOrg.y;
    }
};

// Coordinates far beyond any surface are held here, so no product overflows.
constexpr long long MAPPED_LIMIT = 1LL << 30;

// n / d rounded to the nearest integer, halves away from zero.
inline long long roundedDiv(long long n, long long d) {
    if (d < 0) n = -n, d = -d;
    return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

inline long long mapAxis(long long v, long long from, long long to, long long fromExt, long long toExt) {
    if (fromExt == toExt) return std::clamp(v - from + to, -MAPPED_LIMIT, MAPPED_LIMIT);
    v = std::clamp(v - from, -MAPPED_LIMIT, MAPPED_LIMIT);
    return std::clamp(roundedDiv(v * toExt, fromExt) + to, -MAPPED_LIMIT, MAPPED_LIMIT);
}

inline LONG deviceX(const Mapping& m, long long x) {
    return static_cast<LONG>(mapAxis(x, m.windowOrg.x, m.viewportOrg.x, m.windowExt.cx, m.viewportExt.cx));
}
inline LONG deviceY(const Mapping& m, long long y) {
    return static_cast<LONG>(mapAxis(y, m.windowOrg.y, m.viewportOrg.y, m.windowExt.cy, m.viewportExt.cy));
}
inline LONG logicalX(const Mapping& m, long long x) {
    return static_cast<LONG>(mapAxis(x, m.viewportOrg.x, m.windowOrg.x, m.viewportExt.cx, m.windowExt.cx));
}
inline LONG logicalY(const Mapping& m, long long y) {
    return static_cast<LONG>(mapAxis(y, m.viewportOrg.y, m.windowOrg.y, m.viewportExt.cy, m.windowExt.cy));
}
inline POINT devicePoint(const Mapping& m, POINT p) { return POINT{deviceX(m, p.x), deviceY(m, p.y)}; }
inline POINT logicalPoint(const Mapping& m, POINT p) { return POINT{logicalX(m, p.x), logicalY(m, p.y)}; }

// A rectangle's corners mapped; the result is put in order (a mapping may flip an axis).
inline RECT deviceRect(const Mapping& m, const RECT& r) {
    if (m.identity()) return r;
    const LONG l = deviceX(m, r.left), t = deviceY(m, r.top), rr = deviceX(m, r.right), b = deviceY(m, r.bottom);
    return RECT{std::min(l, rr), std::min(t, b), std::max(l, rr), std::max(t, b)};
}
inline RECT logicalRect(const Mapping& m, const RECT& r) {
    if (m.identity()) return r;
    const LONG l = logicalX(m, r.left), t = logicalY(m, r.top), rr = logicalX(m, r.right), b = logicalY(m, r.bottom);
    return RECT{std::min(l, rr), std::min(t, b), std::max(l, rr), std::max(t, b)};
}

// A length along an axis (a pen's width, a font's height, a corner's size) in device pixels,
// and back: the extents' ratio, without sign.
inline long long scaledLength(long long n, long long to, long long from) {
    if (to == from) return n;
    return std::llabs(roundedDiv(std::clamp(n, -MAPPED_LIMIT, MAPPED_LIMIT) * to, from));
}
inline long long deviceLengthX(const Mapping& m, long long n) { return scaledLength(n, m.viewportExt.cx, m.windowExt.cx); }
inline long long deviceLengthY(const Mapping& m, long long n) { return scaledLength(n, m.viewportExt.cy, m.windowExt.cy); }
inline long long logicalLengthX(const Mapping& m, long long n) { return scaledLength(n, m.windowExt.cx, m.viewportExt.cx); }
inline long long logicalLengthY(const Mapping& m, long long n) { return scaledLength(n, m.windowExt.cy, m.viewportExt.cy); }

}  // namespace gdi
