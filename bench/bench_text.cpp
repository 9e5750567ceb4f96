// DrawTextW of a list item of two lines into a row-sized bitmap, with the program's font: the
// cost of drawing one row's text, and whether the glyph cache keeps it free of rasterising.
#include "platform/device.h"
#include "platform/engine/font.h"
#include "platform/winapi.h"

#include <benchmark/benchmark.h>

namespace {

// One draw before the loop fills the glyph cache and the counters are read only after it, so the
// reported figures are differences that cover the timed draws alone.
void BM_DrawTextTwoLineItem(benchmark::State& state) {
    dev::Config config;
    config.virtualClock = true;
    dev::start(config);
    HDC dc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    // Made from the screen's DC: a new memory DC holds a 1 x 1 monochrome bitmap, and a bitmap
    // compatible with that would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 220, 32);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    LOGFONTW lf{};
    // Negative asks for a character height of 16 without internal leading; a positive value would
    // mean the cell height.
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfPitchAndFamily = FF_SWISS;
    const char16_t face[] = u"MS UI Gothic";
    // The terminator is not copied; the zeroed lf supplies it after the 12 characters.
    for (size_t i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const LPCWSTR text = u"TTTT07 VVVV07\nSSSSSSSSSSSSSSSS07";
    RECT r{0, 0, 220, 32};
    DrawTextW(dc, text, -1, &r, DT_WORDBREAK);  // glyphs into the cache
    const uint64_t missesBefore = engine::glyphCacheMisses();
    const uint64_t hitsBefore = engine::glyphCacheHits();
    for (auto _ : state) {
        RECT rect{0, 0, 220, 32};
        benchmark::DoNotOptimize(DrawTextW(dc, text, -1, &rect, DT_WORDBREAK));
    }
    const uint64_t misses = engine::glyphCacheMisses() - missesBefore;
    const uint64_t hits = engine::glyphCacheHits() - hitsBefore;
    state.counters["glyphs_rasterised"] = static_cast<double>(misses);
    // The cast comes before the division, so 3 hits and 1 miss give 0.75, not 0; with no lookups
    // the rate is 0.
    state.counters["glyph_hit_rate"] = hits + misses ? static_cast<double>(hits) / (hits + misses) : 0;
    // GDI objects must be out of the DC before they are deleted, hence select back first, then
    // delete.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    dev::stop();
}
BENCHMARK(BM_DrawTextTwoLineItem);

// Fills the same 220 x 32 area as the text benchmark's row, in a larger bitmap.
void BM_FillRectRow(benchmark::State& state) {
    dev::Config config;
    config.virtualClock = true;
    dev::start(config);
    HDC dc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 320, 320);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    for (auto _ : state) {
        RECT r{0, 0, 220, 32};
        benchmark::DoNotOptimize(FillRect(dc, &r, brush));
    }
    // FillRect takes the brush by handle and it is never selected, so it can go before the DC is
    // restored.
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    dev::stop();
}
BENCHMARK(BM_FillRectRow);

}  // namespace
