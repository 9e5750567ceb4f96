// Inks: pens and brushes resolved for one call, and the loops that paint them. A plain ink (one
// colour copied) goes to the engine's fills; patterns and raster operations take the loop here.
#include "platform/gdi/paint.h"

#include "platform/engine/raster.h"

namespace gdi {

namespace {

constexpr int HATCH_SIDE = 8;  // pixels: a hatch's cell
constexpr uint8_t ROP_NOP = 0xAA;

// Whether a hatch's line passes through cell (x, y).
bool hatchLine(int hatch, int x, int y) {
    const bool horizontal = y == HATCH_SIDE - 1, vertical = x == HATCH_SIDE - 1;
    const bool down = x == y, up = x + y == HATCH_SIDE - 1;
    switch (hatch) {
    case HS_HORIZONTAL: return horizontal;
    case HS_VERTICAL: return vertical;
    case HS_FDIAGONAL: return down;
    case HS_BDIAGONAL: return up;
    case HS_CROSS: return horizontal || vertical;
    default: return down || up;  // HS_DIAGCROSS
    }
}

long long wrap(long long v, int n) {
    const long long m = v % n;
    return m < 0 ? m + n : m;
}

uint32_t onTarget(COLORREF c, bool mono) {
    const uint32_t p = engine::pixelFromColorref(c);
    return mono ? monoPixel(p) : p;
}

}  // namespace

uint32_t Ink::patternAt(long long x, long long y) const {
    return pattern[static_cast<size_t>(wrap(y - orgY, patternH) * patternW + wrap(x - orgX, patternW))];
}

bool Ink::paintsAt(long long x, long long y) const {
    return paints[static_cast<size_t>(wrap(y - orgY, patternH) * patternW + wrap(x - orgX, patternW))] != 0;
}

void resolvePattern(const DeviceContext& dc, const GdiObject& brush, bool monoTarget, Ink* ink) {
    ink->patterned = true;
    if (brush.brushStyle == BS_HATCHED) {
        ink->patternW = ink->patternH = HATCH_SIDE;
        ink->pattern.assign(HATCH_SIDE * HATCH_SIDE, 0);
        ink->paints.assign(HATCH_SIDE * HATCH_SIDE, 1);
        const uint32_t line = onTarget(brush.color, monoTarget), gap = onTarget(dc.bkColor, monoTarget);
        for (int y = 0; y < HATCH_SIDE; ++y)
            for (int x = 0; x < HATCH_SIDE; ++x) {
                const size_t i = static_cast<size_t>(y * HATCH_SIDE + x);
                const bool on = hatchLine(brush.hatch, x, y);
                ink->pattern[i] = on ? line : gap;
                ink->paints[i] = on || dc.bkMode == OPAQUE;
            }
        return;
    }
    const engine::Surface& p = brush.pattern;
    ink->patternW = p.width;
    ink->patternH = p.height;
    ink->pattern = p.pixels;
    ink->paints.assign(p.pixels.size(), 1);
    // A monochrome pattern takes the context's colours: 0 bits the text colour, 1 bits the
    // background colour.
    const uint32_t fore = onTarget(dc.textColor, monoTarget), back = onTarget(dc.bkColor, monoTarget);
    for (uint32_t& px : ink->pattern) {
        if (brush.monoPattern) px = px != 0 ? back : fore;
        else if (monoTarget) px = monoPixel(px);
    }
}

uint8_t mixRop(const DeviceContext& dc) {
    return dc.rop2 == R2_COPYPEN ? ROP_PATCOPY : engine::rop3OfRop2(dc.rop2);
}

Ink brushInk(const DeviceContext& dc, const Target& t, const GdiObject* brush, uint8_t rop) {
    Ink ink;
    ink.rop = rop;
    if (!brush || brush->nullStyle || rop == ROP_NOP) {
        ink.none = true;
        return ink;
    }
    ink.orgX = t.origin.x + dc.brushOrg.x;
    ink.orgY = t.origin.y + dc.brushOrg.y;
    if (brush->brushStyle == BS_SOLID) {
        ink.color = onTarget(brush->color, t.mono);
        return ink;
    }
    resolvePattern(dc, *brush, t.mono, &ink);
    return ink;
}

Ink penInk(const DeviceContext& dc, const Target& t) {
    Ink ink;
    ink.rop = mixRop(dc);
    if (!dc.pen || dc.pen->nullStyle || ink.rop == ROP_NOP) {
        ink.none = true;
        return ink;
    }
    ink.color = onTarget(dc.pen->color, t.mono);
    return ink;
}

ShapeInks::ShapeInks(const DeviceContext& dc, const Target& t)
    : fill(brushInk(dc, t, dc.brush.get(), mixRop(dc))), pen(penInk(dc, t)), gap(pen) {
    gap.color = onTarget(dc.bkColor, t.mono);
}

RECT paintRect(engine::Surface& s, const engine::Region& clip, const RECT& r, const Ink& ink) {
    if (ink.none) return RECT{0, 0, 0, 0};
    if (ink.plain()) return engine::fillClipped(s, clip, r, ink.color);
    RECT bounds{0, 0, 0, 0};
    for (const RECT& c : clip.rects) {
        const RECT part = engine::clipToSurface(s, engine::intersectRect(r, c));
        if (engine::rectEmpty(part)) continue;
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x) paintPixel(s, x, y, ink);
        bounds = engine::rectEmpty(bounds)
                     ? part
                     : RECT{std::min(bounds.left, part.left), std::min(bounds.top, part.top),
                            std::max(bounds.right, part.right), std::max(bounds.bottom, part.bottom)};
    }
    return bounds;
}

ShapePlotter::ShapePlotter(DrawScope& scope, const Target& t, const Ink& fill, const Ink& pen, const Ink& gap,
                           const RECT& bounds)
    : scope_(scope), t_(t), fill_(fill), pen_(pen), gap_(gap) {
    auto needsMask = [](const Ink& ink) { return !ink.none && ink.rop != ROP_PATCOPY; };
    masked_ = needsMask(fill) || needsMask(pen) || needsMask(gap);
    if (!masked_) return;
    area_ = engine::clipToSurface(*t.surface, engine::intersectRect(bounds, t.clip.bounds()));
    if (engine::rectEmpty(area_)) return;
    mask_.assign(static_cast<size_t>(area_.right - area_.left) * static_cast<size_t>(area_.bottom - area_.top), NONE);
}

ShapePlotter::~ShapePlotter() {
    if (!masked_ || mask_.empty()) return;
    const int w = area_.right - area_.left;
    for (const RECT& c : t_.clip.rects) {
        const RECT part = engine::intersectRect(area_, c);
        if (engine::rectEmpty(part)) continue;
        RECT touched{part.right, part.bottom, part.left, part.top};
        for (int y = part.top; y < part.bottom; ++y) {
            const uint8_t* m = mask_.data() + static_cast<size_t>(y - area_.top) * w - area_.left;
            for (int x = part.left; x < part.right; ++x) {
                if (m[x] == NONE) continue;
                paintPixel(*t_.surface, x, y, inkOf(static_cast<Mark>(m[x])));
                touched = RECT{std::min<LONG>(touched.left, x), std::min<LONG>(touched.top, y),
                               std::max<LONG>(touched.right, x + 1), std::max<LONG>(touched.bottom, y + 1)};
            }
        }
        scope_.touched(touched);
    }
}

void ShapePlotter::span(const RECT& r, Mark what) {
    const Ink& ink = inkOf(what);
    if (ink.none) return;
    if (!masked_) {
        scope_.touched(paintRect(*t_.surface, t_.clip, r, ink));
        return;
    }
    const RECT part = engine::intersectRect(r, area_);
    if (engine::rectEmpty(part)) return;
    const int w = area_.right - area_.left;
    for (int y = part.top; y < part.bottom; ++y) {
        uint8_t* m = mask_.data() + static_cast<size_t>(y - area_.top) * w - area_.left;
        for (int x = part.left; x < part.right; ++x)
            if (what != FILL || m[x] == NONE) m[x] = what;
    }
}

void ShapePlotter::pixel(long long x, long long y, Mark what) {
    const Ink& ink = inkOf(what);
    if (ink.none) return;
    if (masked_) {
        if (x < area_.left || x >= area_.right || y < area_.top || y >= area_.bottom) return;
        uint8_t& m = mask_[static_cast<size_t>(y - area_.top) * (area_.right - area_.left) + (x - area_.left)];
        if (what != FILL || m == NONE) m = what;
        return;
    }
    const RECT bounds = t_.clip.bounds();
    if (x < bounds.left || x >= bounds.right || y < bounds.top || y >= bounds.bottom) return;
    if (!t_.clip.contains(static_cast<int>(x), static_cast<int>(y))) return;
    paintPixel(*t_.surface, static_cast<int>(x), static_cast<int>(y), ink);
    scope_.touched(RECT{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + 1), static_cast<LONG>(y + 1)});
}

}  // namespace gdi
