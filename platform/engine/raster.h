// The pixel loops every drawing call ends in: solid fills, copies and coverage blends on
// surfaces. Callers clip once per call; these loops then run on row pointers only, so the
// compiler can vectorise them.
#pragma once

#include "platform/engine/region.h"
#include "platform/engine/surface.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// r clipped to the surface; empty when it lies outside.
RECT clipToSurface(const Surface& s, const RECT& r);
// Called for every glyph and every clip rectangle: inline.
inline RECT intersectRect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}
inline bool rectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Fills r (already within the surface) with the pixel.
void fillSpan(Surface& s, const RECT& r, uint32_t pixel);
// Fills r within each rectangle of clip; returns the bounds filled.
RECT fillClipped(Surface& s, const Region& clip, const RECT& r, uint32_t pixel);

// Copies the w x h pixels at (fromX, fromY) of one surface to (toX, toY) of another, or of the
// same one: within one surface the rows are taken in the order that never reads a row this
// call has already written, so overlapping areas need no scratch copy. Both rectangles lie
// within their surfaces.
void copyPixels(Surface& to, int toX, int toY, const Surface& from, int fromX, int fromY, int w,
                int h);

// Blends one colour into dst through an 8-bit coverage mask: dst = dst + (c - dst) * a / 255.
inline uint32_t blendPixel(uint32_t dst, uint32_t color, uint32_t a) {
    uint32_t inv = 255 - a;
    uint32_t rb = ((color & 0xFF00FF) * a + (dst & 0xFF00FF) * inv + 0x800080) ;
    uint32_t g = ((color & 0x00FF00) * a + (dst & 0x00FF00) * inv + 0x008000);
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    g = ((g + ((g >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
    return rb | g;
}
void blendRow(uint32_t* dst, const uint8_t* coverage, int n, uint32_t color);
// Blends a w x h coverage mask (rows stride bytes apart) with its top-left at (x, y), a
// rectangle already within the surface: blendRow on each row, with the set-up done once. The
// mask is read MASK_PADDING bytes past the end of its last row (what lies there is ignored), so
// that a row's last few pixels take one wide step instead of one step each.
constexpr size_t MASK_PADDING = 8;
void blendMask(Surface& s, int x, int y, const uint8_t* coverage, int stride, int w, int h,
               uint32_t color);
// A mask's part to blend: its area on the surface (within it) and the coverage of that area's
// top-left pixel, rows stride bytes apart. A part may also carry its tint: the mask already
// blended in the part's colour over one ground pixel (rows stride pixels apart, readable
// MASK_PADDING pixels past the last row). Where the surface still holds that ground the blend
// is then a copy of the tint; elsewhere it is the arithmetic, so the result is the same.
struct MaskPart {
    const uint8_t* coverage;
    int stride;
    RECT area;
    const uint32_t* tint = nullptr;
    uint32_t ground = 0;
};
// blendMask for each part in turn, in one colour (a run of glyphs): set up once for them all.
void blendMasks(Surface& s, const MaskPart* parts, size_t n, uint32_t color);
// Whether blendMasks copies from the parts' tints (on processors with AVX2); elsewhere it
// blends every part and tints are not worth making.
bool blendUsesTints();

}  // namespace engine
