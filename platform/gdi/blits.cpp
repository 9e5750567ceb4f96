// Blits: BitBlt, PatBlt and StretchBlt with any of the 256 ternary raster operations (the
// context's brush as the pattern), monochrome sources drawn in the destination's text and
// background colours and colour sources made monochrome by the source's background colour, a
// stretch that samples the nearest source pixel and mirrors when the extents' signs differ, and
// SetDIBitsToDevice and StretchDIBits, whose source is a program's packed bits.
#include "platform/engine/dib_format.h"
#include "platform/engine/raster.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/paint.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace gdi;

namespace {

constexpr long long COORD_LIMIT = 1LL << 30;
constexpr uint8_t ROP_SRCCOPY = 0xCC;

// The limit of 2^30 either way lets 64-bit sums be narrowed to LONG without wrapping.
LONG clampCoord(long long v) { return static_cast<LONG>(std::clamp(v, -COORD_LIMIT, COORD_LIMIT)); }

// A span of device pixels, [low, low + size), and whether it runs backwards.
struct Span {
    long long low, size;
    bool reversed;
};

// A logical start and signed extent on one axis of a mapping, as device pixels. A negative
// extent counts back from the start pixel, which it includes (x = 3 with a width of -4 covers
// pixels 3 down to 0); a mapping that turns the axis round reverses the span again.
Span axisSpan(long long start, long long extent, long long windowExt, long long viewportExt, long long from,
              long long to, bool mirroredForm) {
    const bool backwards = extent < 0;
    long long lo = backwards ? start + extent + (mirroredForm ? 1 : 0) : start;
    long long hi = lo + std::llabs(extent);
    long long a = mapAxis(lo, from, to, windowExt, viewportExt), b = mapAxis(hi, from, to, windowExt, viewportExt);
    const bool turned = (windowExt < 0) != (viewportExt < 0);
    if (a > b) std::swap(a, b);
    return Span{a, b - a, backwards != turned};
}
Span spanX(const Mapping& m, long long start, long long extent, bool mirroredForm) {
    return axisSpan(start, extent, m.windowExt.cx, m.viewportExt.cx, m.windowOrg.x, m.viewportOrg.x, mirroredForm);
}
Span spanY(const Mapping& m, long long start, long long extent, bool mirroredForm) {
    return axisSpan(start, extent, m.windowExt.cy, m.viewportExt.cy, m.windowOrg.y, m.viewportOrg.y, mirroredForm);
}

// Where the source pixels come from and how they become the destination's.
struct Source {
    const engine::Surface* surface = nullptr;
    Span x{0, 0, false}, y{0, 0, false};  // surface pixels
    bool mono = false;                     // a monochrome source
    uint32_t background = 0;               // the source context's background colour (pixel)
};

// The source pixels of the rectangle have, converted for the destination: a monochrome source
// on a colour destination takes the destination's text colour for black and its background
// colour for white; a colour source on a monochrome destination is white where it is the
// source's background colour and black elsewhere.
void readSource(const Source& s, const RECT& have, const DeviceContext& dest, bool destMono,
                std::vector<uint32_t>* out) {
    const int w = have.right - have.left;
    out->resize(static_cast<size_t>(w) * static_cast<size_t>(have.bottom - have.top));
    for (int row = have.top; row < have.bottom; ++row)
        std::copy_n(s.surface->row(row) + have.left, w, out->begin() + static_cast<long>(row - have.top) * w);
    if (s.mono && !destMono) {
        const uint32_t fore = engine::pixelFromColorref(dest.textColor);
        const uint32_t back = engine::pixelFromColorref(dest.bkColor);
        for (uint32_t& p : *out) p = p != 0 ? back : fore;
    } else if (!s.mono && destMono) {
        for (uint32_t& p : *out) p = p == s.background ? engine::RGB_BITS : 0;
    }
}

// The general blit: every destination pixel of the span samples the source pixel whose share
// of the source span holds its centre and combines it, the pattern and itself by the
// operation. Without a source (the operation reads none) only the pattern and the destination
// take part.
void blit(DrawScope& scope, const Drawing& d, const Span& dx, const Span& dy, const Source* src, uint8_t rop) {
    const Target& t = d.target;
    const Ink brush = brushInk(*d.dc, t, d.dc->brush.get(), ROP_PATCOPY);
    const bool usesPattern = engine::ropUsesPattern(rop);
    const RECT r{clampCoord(dx.low), clampCoord(dy.low), clampCoord(dx.low + dx.size), clampCoord(dy.low + dy.size)};
    thread_local std::vector<uint32_t> pixels;
    RECT have{0, 0, 0, 0};
    bool mirrorX = false, mirrorY = false;
    if (src) {
        // The source pixels that exist, copied first: the source may be the destination itself.
        have = engine::clipToSurface(*src->surface, RECT{clampCoord(src->x.low), clampCoord(src->y.low),
                                                         clampCoord(src->x.low + src->x.size),
                                                         clampCoord(src->y.low + src->y.size)});
        if (engine::rectEmpty(have)) return;
        readSource(*src, have, *d.dc, t.mono, &pixels);
        mirrorX = dx.reversed != src->x.reversed;
        mirrorY = dy.reversed != src->y.reversed;
    }
    auto sample = [](long long i, const Span& dst, const Span& source, bool mirror) {
        const long long j = (2 * i + 1) * source.size / (2 * dst.size);
        return source.low + (mirror ? source.size - 1 - j : j);
    };
    const int haveW = have.right - have.left;
    for (const RECT& c : t.clip.rects) {
        const RECT part = engine::clipToSurface(*t.surface, engine::intersectRect(r, c));
        if (engine::rectEmpty(part)) continue;
        RECT painted{part.right, part.bottom, part.left, part.top};
        for (int row = part.top; row < part.bottom; ++row) {
            const uint32_t* in = nullptr;
            if (src) {
                const long long fy = sample(row - dy.low, dy, src->y, mirrorY);
                if (fy < have.top || fy >= have.bottom) continue;
                in = pixels.data() + static_cast<size_t>(fy - have.top) * haveW;
            }
            uint32_t* out = t.surface->row(row);
            for (int col = part.left; col < part.right; ++col) {
                uint32_t s = 0;
                if (src) {
                    const long long fx = sample(col - dx.low, dx, src->x, mirrorX);
                    if (fx < have.left || fx >= have.right) continue;
                    s = in[fx - have.left];
                }
                uint32_t p = 0;
                if (usesPattern && !brush.none) {
                    if (brush.patterned && !brush.paintsAt(col, row)) continue;
                    p = brush.patterned ? brush.patternAt(col, row) : brush.color;
                }
                out[col] = rop == ROP_SRCCOPY ? s : engine::rop3(rop, p, s, out[col]);
                painted = RECT{std::min<LONG>(painted.left, col), std::min<LONG>(painted.top, row),
                               std::max<LONG>(painted.right, col + 1), std::max<LONG>(painted.bottom, row + 1)};
            }
        }
        scope.touched(painted);
    }
}

// The plain copy: one surface's pixels to another's, or within one, unstretched and unconverted.
// It runs for every paint of every double-buffered window, so it copies rows whole.
void copyBlit(DrawScope& scope, const Target& dt, const RECT& dstRect, const Target& st, const RECT& srcRect) {
    const engine::Surface& from = *st.surface;
    engine::Surface& to = *dt.surface;
    // The source rectangle on its surface, cut to the pixels that exist there, then moved to
    // the destination: what lies outside the source is left alone.
    const RECT srcAvail = engine::clipToSurface(from, srcRect);
    if (engine::rectEmpty(srcAvail)) return;
    const long long shiftX = 0LL + dstRect.left - srcRect.left, shiftY = 0LL + dstRect.top - srcRect.top;
    const RECT avail = engine::intersectRect(
        dstRect, RECT{static_cast<LONG>(srcAvail.left + shiftX), static_cast<LONG>(srcAvail.top + shiftY),
                      static_cast<LONG>(srcAvail.right + shiftX), static_cast<LONG>(srcAvail.bottom + shiftY)});
    if (engine::rectEmpty(avail)) return;
    // Within one surface a single destination rectangle is copied in place, in the direction
    // that reads no pixel before it is moved. Several clip rectangles may each write pixels
    // that another one still has to read, so then the source is read from a copy, unless the
    // source and the destination do not meet at all.
    const RECT srcArea{static_cast<LONG>(avail.left - shiftX), static_cast<LONG>(avail.top - shiftY),
                       static_cast<LONG>(avail.right - shiftX), static_cast<LONG>(avail.bottom - shiftY)};
    const bool sameSurface = &from == &to;
    const bool needScratch = sameSurface && dt.clip.rects.size() > 1 &&
                             !engine::rectEmpty(engine::intersectRect(srcArea, avail));
    thread_local engine::Surface scratch;
    const engine::Surface* read = &from;
    long long readShiftX = shiftX, readShiftY = shiftY;
    if (needScratch) {
        const RECT a = avail;
        scratch.resize(a.right - a.left, a.bottom - a.top);
        engine::copyPixels(scratch, 0, 0, from, srcArea.left, srcArea.top, scratch.width, scratch.height);
        read = &scratch;
        readShiftX = a.left;
        readShiftY = a.top;
    }
    for (const RECT& c : dt.clip.rects) {
        RECT part = engine::clipToSurface(to, engine::intersectRect(avail, c));
        if (engine::rectEmpty(part)) continue;
        engine::copyPixels(to, part.left, part.top, *read, static_cast<int>(part.left - readShiftX),
                           static_cast<int>(part.top - readShiftY), part.right - part.left, part.bottom - part.top);
        scope.touched(part);
    }
}

Span surfaceSpan(Span s, long long origin) { return Span{s.low + origin, s.size, s.reversed}; }

// A blit between two contexts, from logical rectangles: a plain copy where it can be one,
// else the general form.
BOOL blitContexts(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                  int srcHeight, DWORD rop, bool stretchForm) {
    const uint8_t index = engine::ropIndex(rop);
    const bool usesSource = engine::ropUsesSource(index);
    Drawing d, s;
    if (!beginDrawing(dest, &d)) return FALSE;
    if (usesSource && (!src || !beginDrawing(src, &s))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (width == 0 || height == 0 || (usesSource && (srcWidth == 0 || srcHeight == 0))) return TRUE;
    if (!stretchForm && (width < 0 || height < 0)) return TRUE;
    const Span dx = surfaceSpan(spanX(d.target.map, x, width, stretchForm), d.target.origin.x);
    const Span dy = surfaceSpan(spanY(d.target.map, y, height, stretchForm), d.target.origin.y);
    DrawScope scope(d.target, usesSource && s.target.onScreen);
    if (!usesSource) {
        blit(scope, d, dx, dy, nullptr, index);
        return TRUE;
    }
    Source from;
    from.surface = s.target.surface;
    from.x = surfaceSpan(spanX(s.target.map, srcX, srcWidth, stretchForm), s.target.origin.x);
    from.y = surfaceSpan(spanY(s.target.map, srcY, srcHeight, stretchForm), s.target.origin.y);
    from.mono = s.target.mono;
    from.background = engine::pixelFromColorref(s.dc->bkColor);
    const bool converts = from.mono != d.target.mono;
    const bool stretched = from.x.size != dx.size || from.y.size != dy.size;
    const bool mirrored = from.x.reversed != dx.reversed || from.y.reversed != dy.reversed;
    if (index == ROP_SRCCOPY && !converts && !stretched && !mirrored) {
        copyBlit(scope, d.target,
                 RECT{clampCoord(dx.low), clampCoord(dy.low), clampCoord(dx.low + dx.size), clampCoord(dy.low + dy.size)},
                 s.target,
                 RECT{clampCoord(from.x.low), clampCoord(from.y.low), clampCoord(from.x.low + from.x.size),
                      clampCoord(from.y.low + from.y.size)});
        return TRUE;
    }
    blit(scope, d, dx, dy, &from, index);
    return TRUE;
}

// A program's packed bits as a source: the lines [firstLine, firstLine + lines) of the image
// its header describes (all of them when lines is negative), top row first.
struct DibSource {
    engine::Surface image;
    bool mono = false;        // a 1-bit image of black and white
    bool bottomUp = true;     // rows stored from the bottom
    long long fullHeight = 0; // the header's height, without sign
};

bool readDibSource(const void* bits, const BITMAPINFO* info, UINT usage, long long firstLine, long long lines,
                   DibSource* out) {
    if (!bits || !info || usage != DIB_RGB_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // The record is read as bytes: a program may hand in a header that sits where the file
    // put it (two bytes past a file header), which the system's processors read unaligned.
    const auto* header = reinterpret_cast<const uint8_t*>(info);
    DWORD headerSize = 0;
    std::memcpy(&headerSize, header, sizeof headerSize);
    const bool core = headerSize == sizeof(BITMAPCOREHEADER);
    // The header and its colour table are read as far as they say they reach; the program's
    // record holds that much, as the system's reference requires.
    const size_t tableSize = engine::dibTableSize(header, headerSize + 3 * sizeof(DWORD) + 256 * sizeof(RGBQUAD));
    if (tableSize == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    long long height = 0;
    if (core) {
        WORD h = 0;
        std::memcpy(&h, header + offsetof(BITMAPCOREHEADER, bcHeight), sizeof h);
        height = h;
    } else {
        LONG h = 0;
        std::memcpy(&h, header + offsetof(BITMAPINFOHEADER, biHeight), sizeof h);
        height = h;
    }
    out->bottomUp = height > 0;
    out->fullHeight = std::llabs(height);
    const long long count = lines < 0 ? out->fullHeight : std::min<long long>(lines, out->fullHeight - firstLine);
    if (firstLine < 0 || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // A packed copy with the bits after the table and the height cut to the lines given.
    std::vector<uint8_t> packed(header, header + tableSize);
    const long long cut = height < 0 ? -count : count;
    if (core) {
        const WORD h = static_cast<WORD>(cut);
        std::memcpy(packed.data() + offsetof(BITMAPCOREHEADER, bcHeight), &h, sizeof h);
    } else {
        const LONG h = static_cast<LONG>(cut);
        std::memcpy(packed.data() + offsetof(BITMAPINFOHEADER, biHeight), &h, sizeof h);
    }
    const size_t bitsSize = engine::dibBitsSize(packed.data(), packed.size());
    const auto* b = static_cast<const uint8_t*>(bits);
    packed.insert(packed.end(), b, b + bitsSize);
    engine::DecodedImage image;
    std::string why;
    if (!engine::decodeDib(packed.data(), packed.size(), &image, &why)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    out->image.resize(image.width, image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) out->image.pixels[i] = image.pixels[i] & engine::RGB_BITS;
    out->mono = image.bitCount == 1 && image.palette.size() == 2 && image.palette[0] == 0 &&
                image.palette[1] == engine::RGB_BITS;
    return true;
}

}  // namespace

extern "C" {

BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    return blitContexts(dest, x, y, width, height, src, srcX, srcY, width, height, rop, false);
}

BOOL WINAPI PatBlt(HDC h, int x, int y, int width, int height, DWORD rop) {
    const uint8_t index = engine::ropIndex(rop);
    if (engine::ropUsesSource(index)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Drawing d;
    if (!beginDrawing(h, &d)) return FALSE;
    // A negative extent reaches back from the corner, without it.
    const Span dx = surfaceSpan(spanX(d.target.map, x, width, false), d.target.origin.x);
    const Span dy = surfaceSpan(spanY(d.target.map, y, height, false), d.target.origin.y);
    DrawScope scope(d.target);
    const RECT r{clampCoord(dx.low), clampCoord(dy.low), clampCoord(dx.low + dx.size), clampCoord(dy.low + dy.size)};
    Ink ink = brushInk(*d.dc, d.target, d.dc->brush.get(), index);
    if (ink.none && engine::ropUsesPattern(index)) {
        // No pattern (a null brush): what does not depend on it still happens.
        if (index != 0x00 && index != 0xFF && index != 0x55) return TRUE;
        ink = Ink{};
        ink.rop = index;
    }
    scope.touched(paintRect(*d.target.surface, d.target.clip, r, ink));
    return TRUE;
}

BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                       int srcHeight, DWORD rop) {
    return blitContexts(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop, true);
}

int WINAPI SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT startScan,
                             UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    Drawing d;
    if (!beginDrawing(dc, &d)) return 0;
    if (lines == 0 || width == 0 || height == 0) return 0;
    DibSource dib;
    if (!readDibSource(bits, info, usage, startScan, lines, &dib)) return 0;
    // The lines given are image lines startScan on, counted from the bottom of a bottom-up
    // image; srcY counts from the image's bottom for a bottom-up image, from its top otherwise.
    const long long bandTop = dib.bottomUp ? dib.fullHeight - (0LL + startScan + dib.image.height) : 0LL + startScan;
    const long long srcTop = dib.bottomUp ? dib.fullHeight - (0LL + srcY + height) : 0LL + srcY;
    // The destination is one device pixel for each source pixel, from the mapped corner.
    const POINT at = devicePoint(d.target.map, POINT{x, y});
    Source from;
    from.surface = &dib.image;
    from.x = Span{srcX, static_cast<long long>(width), false};
    from.y = Span{srcTop - bandTop, static_cast<long long>(height), false};
    from.mono = dib.mono;
    const Span dx{0LL + at.x + d.target.origin.x, static_cast<long long>(width), false};
    const Span dy{0LL + at.y + d.target.origin.y, static_cast<long long>(height), false};
    DrawScope scope(d.target);
    blit(scope, d, dx, dy, &from, ROP_SRCCOPY);
    return dib.image.height;
}

int WINAPI StretchDIBits(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                         const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    Drawing d;
    if (!beginDrawing(dc, &d)) return 0;
    const uint8_t index = engine::ropIndex(rop);
    DibSource dib;
    if (!readDibSource(bits, info, usage, 0, -1, &dib)) return 0;
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return static_cast<int>(dib.fullHeight);
    // Source extents mirror as StretchBlt's do; srcY counts from a bottom-up image's bottom.
    const long long sw = std::llabs(static_cast<long long>(srcWidth)), sh = std::llabs(static_cast<long long>(srcHeight));
    const long long left = srcWidth < 0 ? 0LL + srcX + srcWidth + 1 : srcX;
    const long long low = srcHeight < 0 ? 0LL + srcY + srcHeight + 1 : srcY;
    Source from;
    from.surface = &dib.image;
    from.x = Span{left, sw, srcWidth < 0};
    from.y = Span{dib.bottomUp ? dib.fullHeight - (low + sh) : low, sh, srcHeight < 0};
    from.mono = dib.mono;
    const Span dx = surfaceSpan(spanX(d.target.map, x, width, true), d.target.origin.x);
    const Span dy = surfaceSpan(spanY(d.target.map, y, height, true), d.target.origin.y);
    DrawScope scope(d.target);
    blit(scope, d, dx, dy, engine::ropUsesSource(index) ? &from : nullptr, index);
    return static_cast<int>(dib.fullHeight);
}

}  // extern "C"
