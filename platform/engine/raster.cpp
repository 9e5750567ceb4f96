// Solid fills and coverage blends on surfaces.
#include "platform/engine/raster.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// The per-pixel form: the ends of the coverage range are exact without arithmetic.
void blendPixels(uint32_t* dst, const uint8_t* coverage, int n, uint32_t color) {
    for (int i = 0; i < n; ++i) {
        uint32_t a = coverage[i];
        if (a == 0) continue;
        dst[i] = a == 255 ? color : blendPixel(dst[i], color, a);
    }
}

}  // namespace

#if defined(__SSE2__)
// Four pixels at a time in 16-bit lanes, one lane per channel: the same arithmetic as
// blendPixel, channel by channel (no channel's sum reaches 2^16), then coverage 0 keeps the
// pixel as it is and 255 gives the colour, as the per-pixel form does. Glyph rows are short
// and their coverage mixes all three cases, so branches per pixel would mostly mispredict.
void blendRow(uint32_t* dst, const uint8_t* coverage, int n, uint32_t color) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i colors = _mm_set1_epi32(static_cast<int>(color));
    const __m128i color16 = _mm_unpacklo_epi8(colors, zero);
    const __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
    const __m128i ones = _mm_set1_epi32(-1);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        if (four == 0) continue;
        __m128i a = _mm_cvtsi32_si128(static_cast<int>(four));
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a);  // each pixel's coverage in all four of its bytes
        __m128i* p = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(p);
        auto blendHalf = [&](__m128i a16, __m128i d16) {
            __m128i x = _mm_add_epi16(_mm_mullo_epi16(color16, a16),
                                      _mm_mullo_epi16(d16, _mm_sub_epi16(full, a16)));
            x = _mm_add_epi16(x, half);
            return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        };
        const __m128i lo = blendHalf(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = blendHalf(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(d, zero));
        __m128i out = _mm_and_si128(_mm_packus_epi16(lo, hi), rgbMask);
        const __m128i isFull = _mm_cmpeq_epi32(a, ones);
        out = _mm_or_si128(_mm_and_si128(isFull, colors), _mm_andnot_si128(isFull, out));
        const __m128i isNone = _mm_cmpeq_epi32(a, zero);
        out = _mm_or_si128(_mm_and_si128(isNone, d), _mm_andnot_si128(isNone, out));
        _mm_storeu_si128(p, out);
    }
    blendPixels(dst + i, coverage + i, n - i, color);
}
#else
void blendRow(uint32_t* dst, const uint8_t* coverage, int n, uint32_t color) {
    blendPixels(dst, coverage, n, color);
}
#endif

}  // namespace engine
