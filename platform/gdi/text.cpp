// Text calls on contexts: metrics, extents, ExtTextOutW and DrawTextW, drawn with the font
// selected into the context (the system font when none is).
#include "platform/device.h"
#include "platform/engine/raster.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_layout.h"

#include <algorithm>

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

// Moves the reference point to the text's top left as the context's alignment asks; with
// TA_UPDATECP the text starts at the current position, which moves past it.
void alignText(DeviceContext& dc, engine::Font& font, const engine::FontMetrics& m, const std::u32string& cps,
               const int* dx, UINT count, int* x, int* y) {
    const UINT align = dc.textAlign;
    // Zero means left, top and no use of the current position, so the point is already right and
    // measuring can be skipped.
    if (align == 0) return;
    long long width = 0;
    if (dx)
        for (UINT i = 0; i < count; ++i) width += dx[i];
    else
        width = engine::textWidth(font, cps.data(), cps.size());
    if (align & TA_UPDATECP) *x = dc.penPos.x, *y = dc.penPos.y;
    const long long origin = *x;
    // TA_CENTER contains the bit of TA_RIGHT, so the whole mask is compared and centring is tested
    // first. For a width of 40 at x = 100, centred text starts at 80 and right-aligned text at 60.
    if ((align & TA_CENTER) == TA_CENTER) *x = static_cast<int>(origin - width / 2);
    else if (align & TA_RIGHT) *x = static_cast<int>(origin - width);
    // TA_BASELINE likewise contains TA_BOTTOM's bit. With y = 50 and an ascent of 12, the top
    // becomes 38.
    if ((align & TA_BASELINE) == TA_BASELINE) *y -= m.ascent;
    else if (align & TA_BOTTOM) *y -= m.height;
    if (align & TA_UPDATECP) {
        // Centred text leaves the current position alone; otherwise only its x moves, to the side
        // away from the reference point.
        if ((align & TA_CENTER) == TA_CENTER) return;
        dc.penPos.x = static_cast<LONG>(align & TA_RIGHT ? origin - width : origin + width);
    }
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
    *tm = TEXTMETRICW{};
    tm->tmHeight = m.height;
    tm->tmAscent = m.ascent;
    tm->tmDescent = m.descent;
    tm->tmInternalLeading = m.internalLeading;
    tm->tmAveCharWidth = m.aveCharWidth;
    tm->tmMaxCharWidth = m.maxCharWidth;
    // A stock font, or none, leaves lf null, and the style fields below fall back to defaults.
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
    // Only the upper four bits come from the font's description; the low four are fixed, so 0x31
    // is reported as 0x36.
    tm->tmPitchAndFamily = static_cast<BYTE>((lf ? lf->lfPitchAndFamily & 0xF0 : FF_SWISS) | 0x06);
    tm->tmCharSet = lf ? lf->lfCharSet : DEFAULT_CHARSET;
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32W(HDC h, LPCWSTR text, int count, SIZE* size) {
    DcPtr dc = findDc(h);
    // Null text is accepted with a count of 0, as the decoder then reads nothing; the height is
    // still one line.
    if (!dc || !size || count < 0 || (!text && count > 0)) return FALSE;
    std::lock_guard<std::mutex> lock(gdiMutex());
    engine::Font* font = dcFont(*dc);
    if (!font) return FALSE;
    std::u32string& cps = decodeScratch();
    decodeUtf16(text, static_cast<size_t>(count), cps);
    size->cx = engine::textWidth(*font, cps.data(), cps.size());
    size->cy = engine::fontMetrics(*font).height;
    return TRUE;
}

BOOL WINAPI ExtTextOutW(HDC h, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                        UINT count, const int* dx) {
    TextCall t;
    if (!begin(h, &t) || (!text && count > 0) || count > (1u << 24)) return FALSE;
    DrawScope scope(t.target);
    engine::Font* font = dcFont(*t.dc);
    if (!font) return FALSE;
    // A copy, so that ETO_CLIPPED narrows this call's drawing and not the target's own clip.
    engine::Region clip = t.target.clip;
    if (rect && (options & ETO_OPAQUE))
        scope.touched(engine::fillClipped(*t.target.surface, clip, toSurface(t.target, *rect),
                                          engine::pixelFromColorref(t.dc->bkColor)));
    if (rect && (options & ETO_CLIPPED)) clip.intersect(toSurface(t.target, *rect));
    std::u32string& cps = decodeScratch();
    decodeUtf16(text, count, cps);
    const engine::FontMetrics& m = engine::fontMetrics(*font);
    // Must run before the point is converted to surface coordinates, as it may replace x and y and
    // move the current position.
    alignText(*t.dc, *font, m, cps, dx, count, &x, &y);
    const RECT at = toSurface(t.target, RECT{x, y, x, y});
    const uint32_t color = engine::pixelFromColorref(t.dc->textColor);
    // ETO_OPAQUE replaces the background behind the text. The width here is the font's own, even
    // when dx spaces the characters.
    if (t.dc->bkMode == OPAQUE && !(options & ETO_OPAQUE)) {
        int w = engine::textWidth(*font, cps.data(), cps.size());
        scope.touched(engine::fillClipped(*t.target.surface, clip,
                                          RECT{at.left, at.top, at.left + w, at.top + m.height},
                                          engine::pixelFromColorref(t.dc->bkColor)));
    }
    if (!dx) {
        scope.touched(engine::drawText(*t.target.surface, clip, *font, at.left, at.top + m.ascent,
                                       cps.data(), cps.size(), color));
        return TRUE;
    }
    // Explicit spacing: each character at its own position (dx is per UTF-16 unit, as given).
    long long penX = at.left;
    size_t unit = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        scope.touched(engine::drawText(*t.target.surface, clip, *font, static_cast<int>(penX),
                                       at.top + m.ascent, &cps[i], 1, color));
        // A character above 0xFFFF took two UTF-16 units, so it uses two entries of dx. With dx
        // {8, 5, 7} for a letter and a pair, the pair is drawn at 8 and the pen ends at 20.
        const int units = cps[i] > 0xFFFF ? 2 : 1;
        for (int k = 0; k < units && unit < count; ++k) penX += dx[unit++];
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

int WINAPI DrawTextW(HDC h, LPCWSTR text, int count, LPRECT rect, UINT format) {
    TextCall t;
    if (!text || !rect || !begin(h, &t)) return 0;
    const size_t n = textLength(text, count);
    if (n > (1u << 24)) return 0;
    DrawScope scope(t.target);
    engine::Font* font = dcFont(*t.dc);
    if (!font) return 0;
    // Only colours and background mode are taken from the context; its text alignment and current
    // position play no part in the layout.
    TextStyle style{t.dc->bkMode == OPAQUE, t.dc->bkColor, t.dc->textColor};
    return drawTextLayout(scope, t.target, *font, text, n, rect, format, style);
}

}  // extern "C"
