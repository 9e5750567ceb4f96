// Solid fills and coverage blends on surfaces.
#include "platform/engine/raster.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace engine {

// Gives every empty result the same form. On a 240-pixel-wide surface, {250, 0, 260, 10}
// intersects to {250, 0, 240, 10}, which is returned as all zeros.
RECT clipToSurface(const Surface& s, const RECT& r) {
    RECT c = intersectRect(r, RECT{0, 0, s.width, s.height});
    if (rectEmpty(c)) return RECT{0, 0, 0, 0};
    return c;
}

namespace {

void fillRows(Surface& s, const RECT& r, uint32_t pixel) {
    const int n = r.right - r.left;
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* p = s.row(y) + r.left;
        for (int i = 0; i < n; ++i) p[i] = pixel;
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
// Asked once: the fills, the blend and the tints choose their wide loops by it.
bool hasAvx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

#define ENGINE_FILL_AVX2 1
// Rows of a list are filled whole, a few hundred pixels each: 32-byte stores take half the
// stores of the baseline's 16-byte ones.
__attribute__((target("avx2"))) void fillRowsAvx2(Surface& s, const RECT& r, uint32_t pixel) {
    const int n = r.right - r.left;
    const __m256i eight = _mm256_set1_epi32(static_cast<int>(pixel));
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* p = s.row(y) + r.left;
        int i = 0;
        for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), eight);
        for (; i < n; ++i) p[i] = pixel;
    }
}
#endif

}  // namespace

void fillSpan(Surface& s, const RECT& r, uint32_t pixel) {
#if defined(ENGINE_FILL_AVX2)
    if (hasAvx2()) {
        fillRowsAvx2(s, r, pixel);
        return;
    }
#endif
    fillRows(s, r, pixel);
}

// Returns one box around all filled parts, which can include pixels that were not filled: parts
// {0, 0, 10, 10} and {20, 0, 30, 10} give {0, 0, 30, 10}. All zeros means nothing was filled.
RECT fillClipped(Surface& s, const Region& clip, const RECT& r, uint32_t pixel) {
    RECT bounds{0, 0, 0, 0};
    for (const RECT& c : clip.rects) {
        RECT part = clipToSurface(s, intersectRect(r, c));
        if (rectEmpty(part)) continue;
        fillSpan(s, part, pixel);
        // The first part replaces the zero rectangle; merging with it would stretch the bounds to
        // the origin.
        if (rectEmpty(bounds)) bounds = part;
        else bounds = RECT{std::min(bounds.left, part.left), std::min(bounds.top, part.top),
                           std::max(bounds.right, part.right), std::max(bounds.bottom, part.bottom)};
    }
    return bounds;
}

// Both blocks must lie within their surfaces. Source and target may overlap when they are the same
// surface.
void copyPixels(Surface& to, int toX, int toY, const Surface& from, int fromX, int fromY, int w,
                int h) {
    if (w <= 0 || h <= 0) return;
    const size_t bytes = static_cast<size_t>(w) * sizeof(uint32_t);
    const bool same = &to == &from;
    if (!same) {
        for (int row = 0; row < h; ++row)
            std::memcpy(to.row(toY + row) + toX, from.row(fromY + row) + fromX, bytes);
        return;
    }
    // Moving down, the bottom row goes first; along one row memmove takes care of overlap.
    if (toY > fromY) {
        // Copying rows 0 to 99 down by 10 writes row 109 first; starting at the top would
        // overwrite row 10 before it was read.
        for (int row = h - 1; row >= 0; --row)
            std::memmove(to.row(toY + row) + toX, from.row(fromY + row) + fromX, bytes);
    } else if (toY < fromY || toX != fromX) {
        // Moving up, each source row is read before a later step overwrites it. A copy onto itself
        // does nothing.
        for (int row = 0; row < h; ++row)
            std::memmove(to.row(toY + row) + toX, from.row(fromY + row) + fromX, bytes);
    }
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
namespace {

// The same arithmetic as blendPixel, channel by channel in 16-bit lanes (no channel's sum
// reaches 2^16), then coverage 0 keeps the pixel as it is and 255 gives the colour, as the
// per-pixel form does. Glyph rows are short and their coverage mixes all three cases, so
// branches per pixel would mostly mispredict.
struct Blend4 {
    __m128i zero = _mm_setzero_si128();
    __m128i full = _mm_set1_epi16(255);
    __m128i half = _mm_set1_epi16(128);
    __m128i colors;
    // Members are initialised in declaration order, so zero and colors must stay above this one.
    // Every pixel is the same colour, so one widened register serves both halves.
    __m128i color16;
    __m128i rgbMask = _mm_set1_epi32(0x00FFFFFF);
    __m128i ones = _mm_set1_epi32(-1);
    explicit Blend4(uint32_t color)
        : colors(_mm_set1_epi32(static_cast<int>(color))), color16(_mm_unpacklo_epi8(colors, zero)) {}

    // Computes colour * a + pixel * (255 - a), divided by 255 with rounding, without a division.
    // Colour 200 over 100 at coverage 128 gives 38300; adding 128 makes 38428, adding its high
    // byte 150 makes 38578, and the shift yields 150. The largest sum, 65407, fits only an
    // unsigned lane, hence the logical shifts.
    __m128i half16(__m128i a16, __m128i d16) const {
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(color16, a16),
                                  _mm_mullo_epi16(d16, _mm_sub_epi16(full, a16)));
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    }
    // Four pixels at dst under four coverage values.
    void operator()(uint32_t* dst, uint32_t four) const {
        __m128i* p = reinterpret_cast<__m128i*>(dst);
        if (four == 0xFFFFFFFFu) {
            _mm_storeu_si128(p, colors);
            return;
        }
        __m128i a = _mm_cvtsi32_si128(static_cast<int>(four));
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a);  // each pixel's coverage in all four of its bytes
        const __m128i d = _mm_loadu_si128(p);
        const __m128i lo = half16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(d, zero));
        __m128i out = _mm_and_si128(_mm_packus_epi16(lo, hi), rgbMask);
        // A coverage of 255 spread over four bytes equals -1 as a 32-bit lane, so one comparison
        // gives a mask for the whole pixel.
        const __m128i isFull = _mm_cmpeq_epi32(a, ones);
        out = _mm_or_si128(_mm_and_si128(isFull, colors), _mm_andnot_si128(isFull, out));
        const __m128i isNone = _mm_cmpeq_epi32(a, zero);
        // Restores the original pixel including its top byte, which rgbMask has cleared in the
        // blended value.
        out = _mm_or_si128(_mm_and_si128(isNone, d), _mm_andnot_si128(isNone, out));
        _mm_storeu_si128(p, out);
    }
};

// Takes the prepared Blend4 so that a mask sets up its constants once, not per row. A row of 11
// takes two steps of four and three single pixels.
inline void blendRow4(const Blend4& blend, uint32_t* dst, const uint8_t* coverage, int n,
                      uint32_t color) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t four;
        // memcpy reads the four bytes at any alignment.
        std::memcpy(&four, coverage + i, 4);
        if (four != 0) blend(dst + i, four);
    }
    blendPixels(dst + i, coverage + i, n - i, color);
}

}  // namespace

void blendRow(uint32_t* dst, const uint8_t* coverage, int n, uint32_t color) {
    blendRow4(Blend4(color), dst, coverage, n, color);
}

#if defined(__GNUC__) && defined(__x86_64__)
#define ENGINE_BLEND_AVX2 1
// Blend4's arithmetic on eight pixels in the two halves of a 256-bit register, for processors
// that have AVX2 (chosen once at run time): wider glyphs' rows take half the steps. A channel's
// x = c * a + d * (255 - a) + 128 (at most 65153) is divided by 255 as mulhi(x, 257), which
// equals the per-pixel form's (x + (x >> 8)) >> 8 for every x below 65536.
__attribute__((target("avx2"))) inline __m256i half16x8(__m256i color16, __m256i a16, __m256i d16) {
    __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(color16, a16),
                                 _mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a16)));
    v = _mm256_add_epi16(v, _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(v, _mm256_set1_epi16(257));
}

__attribute__((target("avx2"))) inline __m256i spreadCoverage(uint64_t eight) {
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                                            4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
    return _mm256_shuffle_epi8(_mm256_set1_epi64x(static_cast<long long>(eight)), spread);
}

__attribute__((target("avx2"))) inline __m256i blendChannels(__m256i color16, __m256i a, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = half16x8(color16, _mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(d, zero));
    const __m256i hi = half16x8(color16, _mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(d, zero));
    return _mm256_packus_epi16(lo, hi);
}

// A colour in every pixel of a register, and in 16-bit lanes for the arithmetic.
struct Colour8 {
    __m256i colors, color16;
    __attribute__((target("avx2"))) explicit Colour8(uint32_t color)
        : colors(_mm256_set1_epi32(static_cast<int>(color))),
          color16(_mm256_unpacklo_epi8(colors, _mm256_setzero_si256())) {}
};

// Eight pixels under eight coverage bytes, for any colour: the top byte is the ground's under no
// coverage, the colour's under full coverage and 0 between, as the per-pixel form leaves it.
struct AnyColour8 : Colour8 {
    using Colour8::Colour8;
    __attribute__((target("avx2"))) __m256i operator()(uint64_t eight, __m256i d) const {
        const __m256i a = spreadCoverage(eight);
        __m256i out = _mm256_and_si256(blendChannels(color16, a, d), _mm256_set1_epi32(0x00FFFFFF));
        out = _mm256_blendv_epi8(out, colors, _mm256_cmpeq_epi32(a, _mm256_set1_epi32(-1)));
        return _mm256_blendv_epi8(out, d, _mm256_cmpeq_epi32(a, _mm256_setzero_si256()));
    }
};

// The same for a colour whose top byte is 0 (every colour a COLORREF gives): the top byte
// blended as a fourth channel under coverage 255 wherever there is any coverage gives the
// colour's 0 under any coverage and keeps the ground's under none, so no case needs fixing.
struct OpaqueColour8 : Colour8 {
    using Colour8::Colour8;
    __attribute__((target("avx2"))) __m256i operator()(uint64_t eight, __m256i d) const {
        const __m256i top = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
        const __m256i a = spreadCoverage(eight);
        const __m256i any = _mm256_andnot_si256(_mm256_cmpeq_epi8(a, _mm256_setzero_si256()), top);
        return blendChannels(color16, _mm256_or_si256(_mm256_andnot_si256(top, a), any), d);
    }
};

template <class Blend8>
__attribute__((target("avx2"))) inline void blendRowsAvx2(const Blend8& blend8, __m256i lanes, Surface& s,
                                                          int x, int y, const uint8_t* coverage,
                                                          int stride, int w, int h) {
    // Everything that is the same for every row is set up here: the surface's rows (the
    // compiler cannot keep them across the stores, which may alias a surface's int fields), the
    // number of whole eight-pixel steps and the coverage and lanes of the last step.
    const int whole = w & ~7;
    const int rest = w - whole;
    const uint64_t restBytes = rest == 0 ? 0 : ~uint64_t{0} >> (64 - 8 * rest);
    const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), lanes);
    const ptrdiff_t pitch = s.width;
    uint32_t* dst = s.row(y) + x;
    uint32_t* const end = s.pixels.data() + s.pixels.size();
    const uint8_t* cov = coverage;
    for (int row = 0; row < h; ++row, dst += pitch, cov += stride) {
        for (int i = 0; i < whole; i += 8) {
            uint64_t eight;
            std::memcpy(&eight, cov + i, 8);
            if (eight == 0) continue;
            __m256i* p = reinterpret_cast<__m256i*>(dst + i);
            if (eight == ~uint64_t{0}) {
                _mm256_storeu_si256(p, blend8.colors);
                continue;
            }
            _mm256_storeu_si256(p, blend8(eight, _mm256_loadu_si256(p)));
        }
        // The last one to seven pixels in one eight-pixel step; the mask's padding makes the
        // eight bytes readable. The lanes past the row have coverage 0 and get back what they
        // held (every draw runs under the GDI lock, so nothing else writes them meanwhile); at
        // the end of the surface's pixels a masked step touches only the row's own. Masked
        // stores are slow on some processors, so they are kept to that one place.
        uint64_t eight;
        std::memcpy(&eight, cov + whole, 8);
        eight &= restBytes;
        if (eight == 0) continue;
        uint32_t* tail = dst + whole;
        if (tail + 8 <= end) {
            __m256i* p = reinterpret_cast<__m256i*>(tail);
            _mm256_storeu_si256(p, blend8(eight, _mm256_loadu_si256(p)));
        } else {
            int* p = reinterpret_cast<int*>(tail);
            _mm256_maskstore_epi32(p, keep, blend8(eight, _mm256_maskload_epi32(p, keep)));
        }
    }
}

// One bit for each of the eight pixels that holds the ground.
__attribute__((target("avx2"))) inline int onGround(__m256i d, __m256i ground) {
    return _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(d, ground)));
}

// blendRowsAvx2 for a part with its tint. Where a step's eight pixels all still hold the
// ground the tint is the answer, covered or not (a pixel without coverage keeps the ground in
// the tint too); in the last step of a row only the row's own lanes count, and the lanes past
// it keep what they held. Any other step takes the arithmetic.
template <class Blend8>
__attribute__((target("avx2"))) inline void blendTintedRowsAvx2(const Blend8& blend8, __m256i lanes,
                                                                Surface& s, const MaskPart& m) {
    const int w = m.area.right - m.area.left, h = m.area.bottom - m.area.top;
    const int whole = w & ~7;
    const int rest = w - whole;
    const uint64_t restBytes = rest == 0 ? 0 : ~uint64_t{0} >> (64 - 8 * rest);
    const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), lanes);
    const int past = ~_mm256_movemask_ps(_mm256_castsi256_ps(keep)) & 0xFF;
    const __m256i ground = _mm256_set1_epi32(static_cast<int>(m.ground));
    const ptrdiff_t pitch = s.width;
    uint32_t* dst = s.row(m.area.top) + m.area.left;
    uint32_t* const end = s.pixels.data() + s.pixels.size();
    const uint8_t* cov = m.coverage;
    const uint32_t* tint = m.tint;
    for (int row = 0; row < h; ++row, dst += pitch, cov += m.stride, tint += m.stride) {
        for (int i = 0; i < whole; i += 8) {
            uint64_t eight;
            std::memcpy(&eight, cov + i, 8);
            if (eight == 0) continue;
            __m256i* p = reinterpret_cast<__m256i*>(dst + i);
            const __m256i d = _mm256_loadu_si256(p);
            if (onGround(d, ground) == 0xFF)
                _mm256_storeu_si256(p, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tint + i)));
            else if (eight == ~uint64_t{0})
                _mm256_storeu_si256(p, blend8.colors);
            else
                _mm256_storeu_si256(p, blend8(eight, d));
        }
        uint64_t eight;
        std::memcpy(&eight, cov + whole, 8);
        eight &= restBytes;
        if (eight == 0) continue;
        uint32_t* tail = dst + whole;
        const bool inside = tail + 8 <= end;
        const __m256i d = inside ? _mm256_loadu_si256(reinterpret_cast<__m256i*>(tail))
                                 : _mm256_maskload_epi32(reinterpret_cast<int*>(tail), keep);
        const __m256i out =
            (onGround(d, ground) | past) == 0xFF
                ? _mm256_blendv_epi8(d, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tint + whole)), keep)
                : blend8(eight, d);
        if (inside) _mm256_storeu_si256(reinterpret_cast<__m256i*>(tail), out);
        else _mm256_maskstore_epi32(reinterpret_cast<int*>(tail), keep, out);
    }
}

template <class Blend8>
__attribute__((target("avx2"))) void blendPartsAvx2(Surface& s, const MaskPart* parts, size_t n,
                                                    uint32_t color) {
    const Blend8 blend8(color);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (size_t k = 0; k < n; ++k) {
        const MaskPart& m = parts[k];
        if (m.tint != nullptr) {
            blendTintedRowsAvx2(blend8, lanes, s, m);
            continue;
        }
        blendRowsAvx2(blend8, lanes, s, m.area.left, m.area.top, m.coverage, m.stride,
                      m.area.right - m.area.left, m.area.bottom - m.area.top);
    }
}

__attribute__((target("avx2"))) void blendMasksAvx2(Surface& s, const MaskPart* parts, size_t n,
                                                    uint32_t color) {
    if ((color >> 24) == 0) blendPartsAvx2<OpaqueColour8>(s, parts, n, color);
    else blendPartsAvx2<AnyColour8>(s, parts, n, color);
}
#endif

void blendMasks(Surface& s, const MaskPart* parts, size_t n, uint32_t color) {
#if defined(ENGINE_BLEND_AVX2)
    if (hasAvx2()) {
        blendMasksAvx2(s, parts, n, color);
        return;
    }
#endif
    const Blend4 blend(color);
    for (size_t k = 0; k < n; ++k) {
        const MaskPart& m = parts[k];
        const int w = m.area.right - m.area.left;
        for (int row = 0; row < m.area.bottom - m.area.top; ++row)
            blendRow4(blend, s.row(m.area.top + row) + m.area.left,
                      m.coverage + static_cast<ptrdiff_t>(row) * m.stride, w, color);
    }
}
#else
void blendRow(uint32_t* dst, const uint8_t* coverage, int n, uint32_t color) {
    blendPixels(dst, coverage, n, color);
}

void blendMasks(Surface& s, const MaskPart* parts, size_t n, uint32_t color) {
    for (size_t k = 0; k < n; ++k) {
        const MaskPart& m = parts[k];
        for (int row = 0; row < m.area.bottom - m.area.top; ++row)
            blendPixels(s.row(m.area.top + row) + m.area.left,
                        m.coverage + static_cast<ptrdiff_t>(row) * m.stride,
                        m.area.right - m.area.left, color);
    }
}
#endif

bool blendUsesTints() {
#if defined(ENGINE_BLEND_AVX2)
    return hasAvx2();
#else
    return false;
#endif
}

void blendMask(Surface& s, int x, int y, const uint8_t* coverage, int stride, int w, int h,
               uint32_t color) {
    const MaskPart part{coverage, stride, RECT{x, y, x + w, y + h}};
    blendMasks(s, &part, 1, color);
}

}  // namespace engine
