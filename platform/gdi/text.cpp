// Text calls on contexts: metrics, extents, ExtTextOutW and DrawTextW, drawn with the font
// selected into the context (the system font when none is).
#include "platform/device.h"
#include "platform/engine/raster.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_layout.h"

#include <algorithm>

using namespace gdi;

namespace {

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
    if (count >= 0) return static_cast<size_t>(count);
    size_t n = 0;
    while (text[n]) ++n;
    return n;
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
    engine::Region clip = t.target.clip;
    if (rect && (options & ETO_OPAQUE))
        scope.touched(engine::fillClipped(*t.target.surface, clip, toSurface(t.target, *rect),
                                          engine::pixelFromColorref(t.dc->bkColor)));
    if (rect && (options & ETO_CLIPPED)) clip.intersect(toSurface(t.target, *rect));
    std::u32string& cps = decodeScratch();
    decodeUtf16(text, count, cps);
    const engine::FontMetrics& m = engine::fontMetrics(*font);
    const RECT at = toSurface(t.target, RECT{x, y, x, y});
    const uint32_t color = engine::pixelFromColorref(t.dc->textColor);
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
        const int units = cps[i] > 0xFFFF ? 2 : 1;
        for (int k = 0; k < units && unit < count; ++k) penX += dx[unit++];
    }
    return TRUE;
}

int WINAPI DrawTextW(HDC h, LPCWSTR text, int count, LPRECT rect, UINT format) {
    TextCall t;
    if (!text || !rect || !begin(h, &t)) return 0;
    const size_t n = textLength(text, count);
    if (n > (1u << 24)) return 0;
    DrawScope scope(t.target);
    engine::Font* font = dcFont(*t.dc);
    if (!font) return 0;
    TextStyle style{t.dc->bkMode == OPAQUE, t.dc->bkColor, t.dc->textColor};
    return drawTextLayout(scope, t.target, *font, text, n, rect, format, style);
}

}  // extern "C"
