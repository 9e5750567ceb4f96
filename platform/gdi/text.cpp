// Text calls on contexts: metrics, extents, character widths, the face name, the extra space
// after characters, ExtTextOutW and DrawTextW, drawn with the font selected into the context
// (the system font when none is) at the size the context's mapping gives it.
#include "platform/device.h"
#include "platform/engine/raster.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_layout.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace gdi;

namespace {

// Measures and draws text with the context's font. The two measuring calls hold gdiMutex while
// they use the font; the drawing calls go through begin, then open a DrawScope before fetching it.
// TextOutW forwards to ExtTextOutW, which decodes the text, lets alignText settle the position and
// paints background before glyphs, while DrawTextW hands everything to drawTextLayout. Decoded
// text lives in a per-thread buffer that the next decoding on that thread overwrites.
struct TextCall {
    DcPtr dc;
    Target target;
};

bool begin(HDC h, TextCall* t) {
    t->dc = findDc(h);
    return t->dc && resolveTarget(t->dc, &t->target);
}

// The length of a text given with a count: -1 (or any negative count) reads up to the
// terminator.
size_t textLength(LPCWSTR text, int count) {
    // A count of zero or more is taken as it is, without looking for a terminator. Otherwise the
    // text must be non-null and terminated; DrawTextW tests for null first.
    if (count >= 0) return static_cast<size_t>(count);
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

// Moves the reference point (device coordinates) to the text's top left as the context's
// alignment asks; with TA_UPDATECP the text starts at the current position, which moves past
// it. width: the text's advance in device pixels.
void alignText(DeviceContext& dc, const engine::FontMetrics& m, long long width, int* x, int* y) {
    const UINT align = dc.textAlign;
    if (align == 0) return;
    if (align & TA_UPDATECP) {
        const POINT at = devicePoint(dc.map, dc.penPos);
        *x = at.x, *y = at.y;
    }
    const long long origin = *x;
    if ((align & TA_CENTER) == TA_CENTER) *x = static_cast<int>(origin - width / 2);
    else if (align & TA_RIGHT) *x = static_cast<int>(origin - width);
    if ((align & TA_BASELINE) == TA_BASELINE) *y -= m.ascent;
    else if (align & TA_BOTTOM) *y -= m.height;
    if (align & TA_UPDATECP) {
        if ((align & TA_CENTER) == TA_CENTER) return;
        const long long end = align & TA_RIGHT ? origin - width : origin + width;
        dc.penPos.x = logicalX(dc.map, end);
    }
}

// The extra space after every character in device pixels.
int extraPixels(const DeviceContext& dc) {
    return static_cast<int>(std::min<long long>(deviceLengthX(dc.map, dc.charExtra), 1 << 16));
}

}  // namespace

extern "C" {

BOOL WINAPI GetTextMetricsW(HDC h, TEXTMETRICW* tm) {
    DcPtr dc = findDc(h);
    if (!dc || !tm) return FALSE;
    std::lock_guard<std::mutex> lock(gdiMutex());
    engine::Font* font = dcFont(*dc);
    if (!font) return FALSE;
    const engine::FontMetrics& m = engine::fontMetrics(*font);
    const Mapping& map = dc->map;
    auto ly = [&](int v) { return static_cast<LONG>(logicalLengthY(map, v)); };
    auto lx = [&](int v) { return static_cast<LONG>(logicalLengthX(map, v)); };
    *tm = TEXTMETRICW{};
    tm->tmHeight = ly(m.height);
    tm->tmAscent = ly(m.ascent);
    tm->tmDescent = ly(m.descent);
    tm->tmInternalLeading = ly(m.internalLeading);
    tm->tmAveCharWidth = lx(m.aveCharWidth);
    tm->tmMaxCharWidth = lx(m.maxCharWidth);
    const LOGFONTW* lf = dc->font && !dc->font->stock ? &dc->font->logfont : nullptr;
    tm->tmWeight = lf && lf->lfWeight ? lf->lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = dev::config().dpi;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFFFC;
    tm->tmDefaultChar = u'?';
    tm->tmBreakChar = u' ';
    tm->tmItalic = lf ? lf->lfItalic : 0;
    tm->tmUnderlined = lf ? lf->lfUnderline : 0;
    tm->tmStruckOut = lf ? lf->lfStrikeOut : 0;
    tm->tmPitchAndFamily = static_cast<BYTE>((lf ? lf->lfPitchAndFamily & 0xF0 : FF_SWISS) | 0x06);
    tm->tmCharSet = lf ? lf->lfCharSet : DEFAULT_CHARSET;
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32W(HDC h, LPCWSTR text, int count, SIZE* size) {
    DcPtr dc = findDc(h);
    if (!dc) return FALSE;
    if (!size || count < 0 || (!text && count > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(gdiMutex());
    engine::Font* font = dcFont(*dc);
    if (!font) return FALSE;
    std::u32string& cps = decodeScratch();
    decodeUtf16(text, static_cast<size_t>(count), cps);
    const long long width = engine::textWidth(*font, cps.data(), cps.size()) + 1LL * extraPixels(*dc) * static_cast<long long>(cps.size());
    size->cx = static_cast<LONG>(logicalLengthX(dc->map, width));
    size->cy = static_cast<LONG>(logicalLengthY(dc->map, engine::fontMetrics(*font).height));
    return TRUE;
}

BOOL WINAPI GetTextExtentPointW(HDC h, LPCWSTR text, int count, SIZE* size) {
    return GetTextExtentPoint32W(h, text, count, size);
}

// Each character's advance in logical units, for the characters first to last.
BOOL WINAPI GetCharWidth32W(HDC h, UINT first, UINT last, LPINT widths) {
    DcPtr dc = findDc(h);
    if (!dc) return FALSE;
    if (!widths || last < first || last > 0x10FFFF) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(gdiMutex());
    engine::Font* font = dcFont(*dc);
    if (!font) return FALSE;
    for (UINT c = first; c <= last; ++c) {
        const char32_t cp = static_cast<char32_t>(c);
        int advance = 0;
        engine::textAdvances(*font, &cp, 1, &advance);
        widths[c - first] = static_cast<int>(logicalLengthX(dc->map, advance));
    }
    return TRUE;
}

BOOL WINAPI GetCharWidthW(HDC h, UINT first, UINT last, LPINT widths) { return GetCharWidth32W(h, first, last, widths); }

// The face name the context's font was made with (the stock fonts' as GetObject gives them).
int WINAPI GetTextFaceW(HDC h, int count, LPWSTR name) {
    DcPtr dc = findDc(h);
    if (!dc) return 0;
    std::lock_guard<std::mutex> lock(gdiMutex());
    ObjPtr f = dc->font ? dc->font : stockObject(SYSTEM_FONT);
    const WCHAR* face = f ? f->logfont.lfFaceName : u"";
    int length = 0;
    while (length < LF_FACESIZE && face[length]) ++length;
    if (!name) return length + 1;
    if (count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int n = std::min(length, count - 1);
    for (int i = 0; i < n; ++i) name[i] = face[i];
    name[n] = 0;
    return n;
}

int WINAPI SetTextCharacterExtra(HDC h, int extra) {
    DcPtr dc = findDc(h);
    if (!dc) return static_cast<int>(0x80000000);
    std::lock_guard<std::mutex> lock(gdiMutex());
    return std::exchange(dc->charExtra, std::clamp(extra, 0, 1 << 16));
}

int WINAPI GetTextCharacterExtra(HDC h) {
    DcPtr dc = findDc(h);
    if (!dc) return static_cast<int>(0x80000000);
    std::lock_guard<std::mutex> lock(gdiMutex());
    return dc->charExtra;
}

BOOL WINAPI ExtTextOutW(HDC h, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                        UINT count, const int* dx) {
    TextCall t;
    if (!begin(h, &t) || (!text && count > 0) || count > (1u << 24)) return FALSE;
    DrawScope scope(t.target);
    engine::Font* font = dcFont(*t.dc);
    if (!font) return FALSE;
    engine::Region clip = t.target.clip;
    const Mapping& map = t.target.map;
    if (rect && (options & ETO_OPAQUE))
        scope.touched(engine::fillClipped(*t.target.surface, clip, logicalToSurface(t.target, *rect),
                                          engine::pixelFromColorref(t.dc->bkColor)));
    if (rect && (options & ETO_CLIPPED)) clip.intersect(logicalToSurface(t.target, *rect));
    std::u32string& cps = decodeScratch();
    decodeUtf16(text, count, cps);
    const engine::FontMetrics& m = engine::fontMetrics(*font);
    // Explicit spacing (logical units per UTF-16 unit, as given), or the advances with the
    // context's extra space after each character: both as device pixels from here on.
    thread_local std::vector<int> spacing;
    const int extra = extraPixels(*t.dc);
    const bool spaced = dx || extra != 0;
    long long width = 0;
    if (spaced) {
        spacing.assign(count, 0);
        if (dx) {
            for (UINT i = 0; i < count; ++i) spacing[i] = static_cast<int>(deviceLengthX(map, dx[i]));
        } else {
            thread_local std::vector<int> advances;
            advances.resize(cps.size());
            engine::textAdvances(*font, cps.data(), cps.size(), advances.data());
            size_t unit = 0;
            for (size_t i = 0; i < cps.size() && unit < count; ++i) {
                spacing[unit] = advances[i] + extra;
                unit += cps[i] > 0xFFFF ? 2 : 1;
            }
        }
        for (UINT i = 0; i < count; ++i) width += spacing[i];
    } else if (t.dc->textAlign != 0) {
        width = engine::textWidth(*font, cps.data(), cps.size());
    }
    POINT at = devicePoint(map, POINT{x, y});
    int ax = at.x, ay = at.y;
    alignText(*t.dc, m, width, &ax, &ay);
    const RECT origin = toSurface(t.target, RECT{ax, ay, ax, ay});
    const uint32_t color = engine::pixelFromColorref(t.dc->textColor);
    if (t.dc->bkMode == OPAQUE && !(options & ETO_OPAQUE)) {
        const long long w = spaced ? width : engine::textWidth(*font, cps.data(), cps.size());
        scope.touched(engine::fillClipped(*t.target.surface, clip,
                                          RECT{origin.left, origin.top, static_cast<LONG>(origin.left + w),
                                               origin.top + m.height},
                                          engine::pixelFromColorref(t.dc->bkColor)));
    }
    if (!spaced) {
        scope.touched(engine::drawText(*t.target.surface, clip, *font, origin.left, origin.top + m.ascent,
                                       cps.data(), cps.size(), color));
        return TRUE;
    }
    // Each character at its own position.
    long long penX = origin.left;
    size_t unit = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        scope.touched(engine::drawText(*t.target.surface, clip, *font, static_cast<int>(penX),
                                       origin.top + m.ascent, &cps[i], 1, color));
        const int units = cps[i] > 0xFFFF ? 2 : 1;
        for (int k = 0; k < units && unit < count; ++k) penX += spacing[unit++];
    }
    return TRUE;
}

BOOL WINAPI TextOutW(HDC h, int x, int y, LPCWSTR text, int count) {
    // A negative count has to be refused before the cast to UINT would make it huge.
    if (count < 0 || (!text && count > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ExtTextOutW(h, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

// The rectangle is in logical units: the layout runs in device pixels inside its mapped box, and
// what it measures (DT_CALCRECT, the height) comes back in logical units.
int WINAPI DrawTextW(HDC h, LPCWSTR text, int count, LPRECT rect, UINT format) {
    TextCall t;
    if (!text || !rect || !begin(h, &t)) return 0;
    const size_t n = textLength(text, count);
    if (n > (1u << 24)) return 0;
    DrawScope scope(t.target);
    engine::Font* font = dcFont(*t.dc);
    if (!font) return 0;
    TextStyle style{t.dc->bkMode == OPAQUE, t.dc->bkColor, t.dc->textColor};
    const Mapping map = t.target.map;
    if (map.identity()) return drawTextLayout(scope, t.target, *font, text, n, rect, format, style);
    RECT box = deviceRect(map, *rect);
    const int height = drawTextLayout(scope, t.target, *font, text, n, &box, format, style);
    if (format & DT_CALCRECT) {
        // The measured box grows from the rectangle's own corner, in its own directions.
        const bool flipX = (map.windowExt.cx < 0) != (map.viewportExt.cx < 0);
        const bool flipY = (map.windowExt.cy < 0) != (map.viewportExt.cy < 0);
        const LONG w = static_cast<LONG>(logicalLengthX(map, box.right - box.left));
        const LONG hh = static_cast<LONG>(logicalLengthY(map, box.bottom - box.top));
        rect->right = flipX ? rect->left - w : rect->left + w;
        rect->bottom = flipY ? rect->top - hh : rect->top + hh;
    }
    return static_cast<int>(logicalLengthY(map, height));
}

}  // extern "C"
