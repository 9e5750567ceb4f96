// Solid fills and coverage blends on surfaces.
#include "platform/engine/raster.h"

#include <algorithm>

namespace engine {

RECT intersectRect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

RECT clipToSurface(const Surface& s, const RECT& r) {
    RECT c = intersectRect(r, RECT{0, 0, s.width, s.height});
    if (rectEmpty(c)) return RECT{0, 0, 0, 0};
    return c;
}

void fillSpan(Surface& s, const RECT& r, uint32_t pixel) {
    const int n = r.right - r.left;
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* p = s.row(y) + r.left;
        for (int i = 0; i < n; ++i) p[i] = pixel;
    }
}

RECT fillClipped(Surface& s, const Region& clip, const RECT& r, uint32_t pixel) {
    RECT bounds{0, 0, 0, 0};
    for (const RECT& c : clip.rects) {
        RECT part = clipToSurface(s, intersectRect(r, c));
        if (rectEmpty(part)) continue;
        fillSpan(s, part, pixel);
        if (rectEmpty(bounds)) bounds = part;
        else bounds = RECT{std::min(bounds.left, part.left), std::min(bounds.top, part.top),
                           std::max(bounds.right, part.right), std::max(bounds.bottom, part.bottom)};
    }
    return bounds;
}

void blendRow(uint32_t* dst, const uint8_t* coverage, int n, uint32_t color) {
    for (int i = 0; i < n; ++i) {
        uint32_t a = coverage[i];
        if (a == 0) continue;
        dst[i] = a == 255 ? color : blendPixel(dst[i], color, a);
    }
}

}  // namespace engine
