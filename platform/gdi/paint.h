// How a pen or a brush paints a context's pixels in one call: its colour or pattern resolved
// against the context's state (text and background colours, background mode, brush origin) and
// the target's depth, and the raster operation that combines it with what is there. Private to
// platform/gdi.
#pragma once

#include "platform/engine/region.h"
#include "platform/engine/rop.h"
#include "platform/engine/surface.h"
#include "platform/gdi/gdi_objects.h"

#include <cstdint>
#include <vector>

namespace gdi {

constexpr uint8_t ROP_PATCOPY = 0xF0;  // the pattern as it is: what plain fills do

// The nearest of black and white: what a colour becomes on a monochrome bitmap.
inline uint32_t monoPixel(uint32_t pixel) {
    const uint32_t sum = (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF);
    return sum >= 383 ? engine::RGB_BITS : 0;
}

struct Ink {
    bool none = false;          // paints nothing (a null pen or brush, R2_NOP)
    uint32_t color = 0;         // a solid ink's pixel
    uint8_t rop = ROP_PATCOPY;  // ternary index; the ink is its pattern P
    // A patterned ink: the pattern's pixels, and which of them paint (a hatch's gaps do not in
    // the transparent background mode), tiled from (orgX, orgY) on the surface.
    bool patterned = false;
    int patternW = 0, patternH = 0;
    std::vector<uint32_t> pattern;
    std::vector<uint8_t> paints;
    int orgX = 0, orgY = 0;

    // The plain case every list and control draws: one colour copied.
    bool plain() const { return !patterned && rop == ROP_PATCOPY; }
    uint32_t patternAt(long long x, long long y) const;
    bool paintsAt(long long x, long long y) const;
};

// The ink of a brush (a fill) or of the context's pen, with the given ternary operation.
Ink brushInk(const DeviceContext& dc, const Target& t, const GdiObject* brush, uint8_t rop);
Ink penInk(const DeviceContext& dc, const Target& t);
// A fill's operation: the context's foreground mix as a ternary index.
uint8_t mixRop(const DeviceContext& dc);

// A shape's three inks in the context's state: the brush in the foreground mix, the pen, and the
// pen's gaps (the background colour, used only in the opaque background mode).
struct ShapeInks {
    Ink fill, pen, gap;
    ShapeInks(const DeviceContext& dc, const Target& t);
};

// Paints r (surface coordinates) within the clip; returns the bounds painted.
RECT paintRect(engine::Surface& s, const engine::Region& clip, const RECT& r, const Ink& ink);
// Paints one pixel already known to lie in the clip and the surface.
inline void paintPixel(engine::Surface& s, int x, int y, const Ink& ink) {
    uint32_t& d = s.row(y)[x];
    if (ink.plain()) {
        d = ink.color;
        return;
    }
    if (ink.patterned && !ink.paintsAt(x, y)) return;
    d = engine::rop3(ink.rop, ink.patterned ? ink.patternAt(x, y) : ink.color, 0, d);
}

// A brush's pattern as it paints here: pixels and the ones that paint.
void resolvePattern(const DeviceContext& dc, const GdiObject& brush, bool monoTarget, Ink* ink);

// Where a shape's pixels go. With plain inks straight to the surface, the pen over the fill.
// An operation that does not give the same pixel when applied twice (R2_XORPEN, R2_NOT...)
// would change a pixel the fill and the pen both reach, or two strokes of a wide pen, twice:
// then every pixel is first marked in a mask over the shape's bounds, the pen's marks over the
// fill's, and each is combined once when the plotter ends, as the system draws a shape's
// outline and interior.
class ShapePlotter {
public:
    // bounds: surface coordinates the shape cannot leave (it may be larger than the shape).
    ShapePlotter(DrawScope& scope, const Target& t, const Ink& fill, const Ink& pen, const Ink& gap,
                 const RECT& bounds);
    ~ShapePlotter();
    ShapePlotter(const ShapePlotter&) = delete;
    ShapePlotter& operator=(const ShapePlotter&) = delete;

    enum Mark : uint8_t { NONE = 0, FILL = 1, PEN = 2, GAP = 3 };
    // A rectangle of the fill, the pen or a dash's gap, clipped here.
    void span(const RECT& r, Mark what);
    void pixel(long long x, long long y, Mark what);
    const Ink& fill() const { return fill_; }
    const Ink& pen() const { return pen_; }

private:
    const Ink& inkOf(Mark m) const { return m == FILL ? fill_ : m == PEN ? pen_ : gap_; }
    DrawScope& scope_;
    const Target& t_;
    const Ink &fill_, &pen_, &gap_;
    bool masked_ = false;
    RECT area_{0, 0, 0, 0};  // the mask's rectangle on the surface
    std::vector<uint8_t> mask_;
};

}  // namespace gdi
