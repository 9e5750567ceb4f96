// Raster operations, brushes and monochrome bitmaps: each of the 16 mixes and the 256 ternary
// operations against its formula on every combination of bits, a mix reaching each pixel of a
// shape once, hatches and patterns with their origin, the colours of monochrome blits, the bad
// input each call refuses, and a reference picture.
#include "platform/device.h"
#include "tests/platform/test_gdi_support.h"
#include "tests/support/device_fixture.h"
#include "tests/support/refimage.h"

#include <functional>
#include <vector>

using gditest::Canvas;
using gditest::Tools;

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF GREEN = RGB(0, 160, 0);

// Colour pairs whose bits together hold every combination of a pen bit and a screen bit.
constexpr COLORREF PEN = RGB(0xCC, 0x0F, 0x3C), SCREEN = RGB(0xAA, 0x33, 0x5A);

using Mix = std::function<uint32_t(uint32_t p, uint32_t d)>;

// The mixes as the reference describes them.
const std::vector<std::pair<int, Mix>>& mixes() {
    static const std::vector<std::pair<int, Mix>> table = {
        {R2_BLACK, [](uint32_t, uint32_t) { return 0u; }},
        {R2_NOTMERGEPEN, [](uint32_t p, uint32_t d) { return ~(p | d); }},
        {R2_MASKNOTPEN, [](uint32_t p, uint32_t d) { return ~p & d; }},
        {R2_NOTCOPYPEN, [](uint32_t p, uint32_t) { return ~p; }},
        {R2_MASKPENNOT, [](uint32_t p, uint32_t d) { return p & ~d; }},
        {R2_NOT, [](uint32_t, uint32_t d) { return ~d; }},
        {R2_XORPEN, [](uint32_t p, uint32_t d) { return p ^ d; }},
        {R2_NOTMASKPEN, [](uint32_t p, uint32_t d) { return ~(p & d); }},
        {R2_MASKPEN, [](uint32_t p, uint32_t d) { return p & d; }},
        {R2_NOTXORPEN, [](uint32_t p, uint32_t d) { return ~(p ^ d); }},
        {R2_NOP, [](uint32_t, uint32_t d) { return d; }},
        {R2_MERGENOTPEN, [](uint32_t p, uint32_t d) { return ~p | d; }},
        {R2_COPYPEN, [](uint32_t p, uint32_t) { return p; }},
        {R2_MERGEPENNOT, [](uint32_t p, uint32_t d) { return p | ~d; }},
        {R2_MERGEPEN, [](uint32_t p, uint32_t d) { return p | d; }},
        {R2_WHITE, [](uint32_t, uint32_t) { return 0xFFFFFFu; }},
    };
    return table;
}

COLORREF apply(const Mix& f, COLORREF p, COLORREF d) { return f(p, d) & 0x00FFFFFF; }


}  // namespace

class GdiRaster : public testsupport::DeviceTest {};

// Each mix on a line, a rectangle's outline and fill, an ellipse's, and a wide pen: every pixel
// drawn is its formula of the pen (or brush) and what was there, once.
TEST_F(GdiRaster, EveryMixGivesItsFormulaOncePerPixel) {
    constexpr COLORREF BRUSH = RGB(0x5A, 0xF0, 0x96);
    for (const auto& [mode, f] : mixes()) {
        Canvas c(40, 40, SCREEN);
        Tools tools(c.dc, PS_SOLID, 1, PEN, BRUSH);
        EXPECT_EQ(SetROP2(c.dc, mode), R2_COPYPEN);
        EXPECT_EQ(GetROP2(c.dc), mode);
        MoveToEx(c.dc, 2, 2, nullptr);
        LineTo(c.dc, 30, 9);
        EXPECT_EQ(c.at(2, 2), apply(f, PEN, SCREEN)) << mode;
        EXPECT_EQ(c.at(30, 9), SCREEN) << "the end point stays out";
        Rectangle(c.dc, 2, 12, 12, 22);
        EXPECT_EQ(c.at(2, 12), apply(f, PEN, SCREEN)) << "a corner, once: " << mode;
        EXPECT_EQ(c.at(11, 16), apply(f, PEN, SCREEN)) << mode;
        EXPECT_EQ(c.at(6, 16), apply(f, BRUSH, SCREEN)) << mode;
        // An ellipse's pixels are the pen's or the brush's, never both.
        Canvas e(24, 24, SCREEN);
        Tools round(e.dc, PS_SOLID, 1, PEN, BRUSH);
        SetROP2(e.dc, mode);
        Ellipse(e.dc, 2, 2, 22, 22);
        int outline = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const COLORREF p = e.at(x, y);
                outline += p == apply(f, PEN, SCREEN);
                ASSERT_TRUE(p == SCREEN || p == apply(f, PEN, SCREEN) || p == apply(f, BRUSH, SCREEN))
                    << mode << " at " << x << "," << y;
            }
        EXPECT_EQ(e.at(12, 12), apply(f, BRUSH, SCREEN)) << mode;
        EXPECT_GT(outline, 40) << mode;
        // Every pixel a wide pen reaches is combined once, however many of its stamps cover it.
        Canvas wide(30, 30, SCREEN);
        Tools thick(wide.dc, PS_SOLID, 7, PEN, BRUSH);
        SetROP2(wide.dc, mode);
        MoveToEx(wide.dc, 5, 5, nullptr);
        LineTo(wide.dc, 24, 20);
        int changed = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const COLORREF p = wide.at(x, y);
                if (p == SCREEN) continue;
                ++changed;
                ASSERT_EQ(p, apply(f, PEN, SCREEN)) << mode << " at " << x << "," << y;
            }
        const bool visible = apply(f, PEN, SCREEN) != SCREEN;
        EXPECT_EQ(changed > 100, visible) << mode;
    }
    // FillRect copies the brush whatever the mix.
    Canvas c(4, 4, SCREEN);
    SetROP2(c.dc, R2_XORPEN);
    HBRUSH b = CreateSolidBrush(PEN);
    RECT r{0, 0, 4, 4};
    FillRect(c.dc, &r, b);
    EXPECT_EQ(c.at(1, 1), PEN);
    DeleteObject(b);
}

// Index i of a ternary operation is its truth table: with pattern, source and screen bits
// 0xF0, 0xCC and 0xAA in every channel the result is i itself, whichever call draws it.
TEST_F(GdiRaster, EveryTernaryOperationIsItsTruthTable) {
    Canvas src(2, 2, RGB(0xCC, 0xCC, 0xCC));
    HBRUSH pattern = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
    for (int i = 0; i < 256; ++i) {
        const DWORD rop = static_cast<DWORD>(i) << 16;
        const COLORREF want = RGB(i, i, i);
        Canvas dst(8, 2, RGB(0xAA, 0xAA, 0xAA));
        HGDIOBJ old = SelectObject(dst.dc, pattern);
        ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, rop)) << i;
        ASSERT_TRUE(StretchBlt(dst.dc, 2, 0, 4, 2, src.dc, 0, 0, 2, 2, rop)) << i;
        EXPECT_EQ(dst.at(1, 1), want) << "BitBlt " << i;
        EXPECT_EQ(dst.at(5, 1), want) << "StretchBlt " << i;
        // The operations that read no source are PatBlt's too; the others are refused there.
        const bool readsSource = ((i >> 2) & 0x33) != (i & 0x33);
        SetLastError(0);
        EXPECT_EQ(PatBlt(dst.dc, 6, 0, 2, 2, rop) != FALSE, !readsSource) << i;
        if (!readsSource) EXPECT_EQ(dst.at(7, 1), want) << "PatBlt " << i;
        else EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        SelectObject(dst.dc, old);
    }
    DeleteObject(pattern);
}

// The named operations on ordinary colours, as their formulas say.
TEST_F(GdiRaster, NamedOperationsKeepTheirFormulas) {
    using Op = std::function<uint32_t(uint32_t p, uint32_t s, uint32_t d)>;
    const struct {
        DWORD rop;
        Op f;
    } named[] = {
        {SRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return s; }},
        {SRCPAINT, [](uint32_t, uint32_t s, uint32_t d) { return s | d; }},
        {SRCAND, [](uint32_t, uint32_t s, uint32_t d) { return s & d; }},
        {SRCINVERT, [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; }},
        {SRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return s & ~d; }},
        {NOTSRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return ~s; }},
        {NOTSRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return ~(s | d); }},
        {MERGECOPY, [](uint32_t p, uint32_t s, uint32_t) { return p & s; }},
        {MERGEPAINT, [](uint32_t, uint32_t s, uint32_t d) { return ~s | d; }},
        {PATCOPY, [](uint32_t p, uint32_t, uint32_t) { return p; }},
        {PATPAINT, [](uint32_t p, uint32_t s, uint32_t d) { return p | ~s | d; }},
        {PATINVERT, [](uint32_t p, uint32_t, uint32_t d) { return p ^ d; }},
        {DSTINVERT, [](uint32_t, uint32_t, uint32_t d) { return ~d; }},
        {BLACKNESS, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
        {WHITENESS, [](uint32_t, uint32_t, uint32_t) { return 0xFFFFFFu; }},
    };
    constexpr COLORREF P = RGB(0x12, 0xE4, 0x77), S = RGB(0x9C, 0x31, 0xF0), D = RGB(0x65, 0x8A, 0x0F);
    Canvas src(1, 1, S);
    HBRUSH brush = CreateSolidBrush(P);
    for (const auto& k : named) {
        Canvas dst(1, 1, D);
        HGDIOBJ old = SelectObject(dst.dc, brush);
        BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, k.rop);
        EXPECT_EQ(dst.at(0, 0), k.f(P, S, D) & 0x00FFFFFF) << std::hex << k.rop;
        SelectObject(dst.dc, old);
    }
    DeleteObject(brush);
}

// A monochrome source takes the destination's text colour for 0 and its background colour
// for 1; a colour source on a monochrome destination is white where it has the source's
// background colour. A fresh memory context makes monochrome bitmaps.
TEST_F(GdiRaster, MonochromeBlitsUseTheContextsColours) {
    const BYTE bits[] = {0xA0, 0x00};  // 1 0 1 0 0 0 0 0, rows of 16 bits
    HBITMAP mono = CreateBitmap(8, 1, 1, 1, bits);
    ASSERT_NE(mono, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObjectW(mono, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidthBytes, 2);
    HDC monoDc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(monoDc, mono);
    Canvas c(8, 1);
    SetTextColor(c.dc, RED);
    SetBkColor(c.dc, BLUE);
    BitBlt(c.dc, 0, 0, 8, 1, monoDc, 0, 0, SRCCOPY);
    EXPECT_EQ(c.at(0, 0), BLUE);
    EXPECT_EQ(c.at(1, 0), RED);
    EXPECT_EQ(c.at(2, 0), BLUE);
    EXPECT_EQ(c.at(7, 0), RED);
    // Back into a monochrome bitmap: the source's background colour is white, the rest black.
    SetPixel(c.dc, 3, 0, GREEN);
    SetBkColor(c.dc, GREEN);
    BitBlt(monoDc, 0, 0, 8, 1, c.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDc, 3, 0), WHITE);
    EXPECT_EQ(GetPixel(monoDc, 0, 0), BLACK);
    // Drawing on a monochrome bitmap gives the nearest of black and white.
    EXPECT_EQ(SetPixel(monoDc, 5, 0, RGB(200, 200, 200)), WHITE);
    EXPECT_EQ(SetPixel(monoDc, 6, 0, RGB(90, 20, 200)), BLACK);
    HDC fresh = CreateCompatibleDC(nullptr);
    HBITMAP compatible = CreateCompatibleBitmap(fresh, 4, 4);
    GetObjectW(compatible, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1) << "compatible with the first 1 x 1 monochrome bitmap";
    HBITMAP colour = CreateCompatibleBitmap(c.dc, 4, 4);
    GetObjectW(colour, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    DeleteObject(compatible);
    DeleteObject(colour);
    DeleteDC(fresh);
    SelectObject(monoDc, old);
    DeleteDC(monoDc);
    DeleteObject(mono);
}

// The six hatches: the line in the brush's colour, the gaps in the background colour in the
// opaque mode and untouched in the transparent one, all aligned to the brush origin.
TEST_F(GdiRaster, HatchesAndPatternsFollowModeColoursAndOrigin) {
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        HBRUSH b = CreateHatchBrush(hatch, RED);
        ASSERT_NE(b, nullptr);
        LOGBRUSH lb{};
        GetObjectW(b, sizeof lb, &lb);
        EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_HATCHED));
        EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(hatch));
        Canvas opaque(16, 16, GREEN), clear(16, 16, GREEN);
        SetBkColor(opaque.dc, BLUE);
        SetBkMode(clear.dc, TRANSPARENT);
        RECT r{0, 0, 16, 16};
        FillRect(opaque.dc, &r, b);
        FillRect(clear.dc, &r, b);
        int lines = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool line = opaque.at(x, y) == RED;
                lines += line;
                ASSERT_TRUE(line || opaque.at(x, y) == BLUE) << hatch;
                ASSERT_EQ(clear.at(x, y), line ? RED : GREEN) << hatch;
                ASSERT_EQ(opaque.at(x, y), opaque.at(x % 8, y % 8)) << "an 8 x 8 cell";
            }
        EXPECT_GT(lines, 0);
        // A brush origin moves the pattern with it.
        Canvas moved(16, 16, GREEN);
        SetBkColor(moved.dc, BLUE);
        SetBrushOrgEx(moved.dc, 3, 2, nullptr);
        FillRect(moved.dc, &r, b);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) ASSERT_EQ(moved.at(x + 3, y + 2), opaque.at(x, y)) << hatch;
        DeleteObject(b);
    }
    // A monochrome pattern paints in the context's text (0) and background (1) colours; a
    // colour pattern and a packed DIB's in their own.
    const BYTE checker[] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    HBITMAP mono = CreateBitmap(8, 8, 1, 1, checker);
    HBRUSH monoBrush = CreatePatternBrush(mono);
    DeleteObject(mono);  // the brush keeps its own copy
    Canvas c(8, 8);
    SetTextColor(c.dc, RED);
    SetBkColor(c.dc, BLUE);
    RECT r{0, 0, 8, 8};
    FillRect(c.dc, &r, monoBrush);
    EXPECT_EQ(c.at(0, 0), BLUE);
    EXPECT_EQ(c.at(1, 0), RED);
    EXPECT_EQ(c.at(0, 1), RED);
    DeleteObject(monoBrush);
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colours[2];
        DWORD rows[2];
    } dib{};
    dib.h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 2, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
    dib.colours[0] = RGBQUAD{0, 160, 0, 0};
    dib.colours[1] = RGBQUAD{255, 0, 0, 0};
    dib.rows[0] = 0x40;  // bottom row: 0 1
    dib.rows[1] = 0x80;  // top row: 1 0
    HBRUSH dibBrush = CreateDIBPatternBrushPt(&dib, DIB_RGB_COLORS);
    ASSERT_NE(dibBrush, nullptr);
    FillRect(c.dc, &r, dibBrush);
    EXPECT_EQ(c.at(0, 0), BLUE);
    EXPECT_EQ(c.at(1, 0), GREEN);
    EXPECT_EQ(c.at(1, 1), BLUE);
    EXPECT_EQ(c.at(2, 0), BLUE);
    DeleteObject(dibBrush);
}

// FrameRect, InvertRect and DrawFocusRect: the frame inside the rectangle, an inversion that a
// second call takes back, and a dotted frame that a second call takes away.
TEST_F(GdiRaster, FramesInversionsAndFocusRectangles) {
    Canvas c(12, 12, GREEN);
    HBRUSH red = CreateSolidBrush(RED);
    RECT r{2, 2, 10, 8};
    EXPECT_NE(FrameRect(c.dc, &r, red), 0);
    EXPECT_EQ(c.at(2, 2), RED);
    EXPECT_EQ(c.at(9, 7), RED);
    EXPECT_EQ(c.at(5, 5), GREEN);
    EXPECT_EQ(c.at(10, 8), GREEN);
    const std::vector<uint32_t> before = c.surface().pixels;
    EXPECT_TRUE(InvertRect(c.dc, &r));
    EXPECT_EQ(c.at(5, 5), RGB(255, 95, 255));
    EXPECT_TRUE(InvertRect(c.dc, &r));
    EXPECT_TRUE(DrawFocusRect(c.dc, &r));
    EXPECT_NE(c.surface().pixels, before);
    EXPECT_EQ(c.at(5, 5), GREEN) << "only the frame";
    EXPECT_TRUE(DrawFocusRect(c.dc, &r));
    EXPECT_EQ(c.surface().pixels, before);
    DeleteObject(red);
}

// Bad handles, modes, sizes and styles fail with the system's codes and change nothing.
TEST_F(GdiRaster, BadInputFailsWithTheSystemsCodes) {
    Canvas c(4, 4);
    for (int mode : {0, 17, -1}) {
        SetLastError(0);
        EXPECT_EQ(SetROP2(c.dc, mode), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    EXPECT_EQ(GetROP2(c.dc), R2_COPYPEN);
    HDC fake = reinterpret_cast<HDC>(static_cast<uintptr_t>(0x48001234));
    SetLastError(0);
    EXPECT_EQ(SetROP2(fake, R2_XORPEN), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(CreateHatchBrush(6, RED), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CreatePatternBrush(reinterpret_cast<HBITMAP>(c.dc)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 3, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(-1, 4, 1, 1, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(40000, 4, 1, 32, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CreateDIBPatternBrushPt(nullptr, DIB_RGB_COLORS), nullptr);
    const BITMAPINFOHEADER damaged{7, 2, 2, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
    EXPECT_EQ(CreateDIBPatternBrushPt(&damaged, DIB_RGB_COLORS), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    RECT r{0, 0, 4, 4};
    EXPECT_EQ(FrameRect(c.dc, &r, nullptr), 0);
    EXPECT_FALSE(InvertRect(fake, &r));
    EXPECT_FALSE(DrawFocusRect(c.dc, nullptr));
    EXPECT_EQ(c.ink().right, 0) << "nothing drawn";
}

// Every mix and a row of operations, hatches and patterns in one picture.
TEST_F(GdiRaster, RasterPicture) {
    Canvas c(240, 120);
    HBRUSH stripes = CreateSolidBrush(RGB(40, 120, 200));
    for (int i = 0; i < 16; ++i) {
        RECT band{i * 15, 0, i * 15 + 8, 40};
        FillRect(c.dc, &band, stripes);
    }
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        Tools t(c.dc, PS_SOLID, 3, RGB(230, 60, 30), RGB(250, 200, 40));
        SetROP2(c.dc, mode);
        const int x = (mode - 1) * 15;
        Ellipse(c.dc, x + 1, 4, x + 14, 18);
        MoveToEx(c.dc, x + 2, 22, nullptr);
        LineTo(c.dc, x + 12, 36);
    }
    SetROP2(c.dc, R2_COPYPEN);
    SetBkColor(c.dc, RGB(255, 255, 200));
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        HBRUSH b = CreateHatchBrush(hatch, RGB(0, 100, 0));
        RECT r{4 + hatch * 38, 44, 38 + hatch * 38, 76};
        SetBkMode(c.dc, hatch % 2 ? TRANSPARENT : OPAQUE);
        FillRect(c.dc, &r, b);
        DeleteObject(b);
    }
    Canvas src(40, 36);
    {
        Tools t(src.dc, PS_SOLID, 1, BLUE, RED);
        Ellipse(src.dc, 0, 0, 40, 36);
    }
    const DWORD ops[] = {SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, SRCERASE, NOTSRCCOPY, MERGEPAINT, PATINVERT};
    HBRUSH pattern = CreateHatchBrush(HS_DIAGCROSS, RGB(120, 0, 160));
    HGDIOBJ oldBrush = SelectObject(c.dc, pattern);
    SetBkMode(c.dc, OPAQUE);
    for (int i = 0; i < 8; ++i) {
        RECT back{i * 30, 80, i * 30 + 28, 118};
        FillRect(c.dc, &back, stripes);
        StretchBlt(c.dc, i * 30, 80, 28, 38, src.dc, 0, 0, 40, 36, ops[i]);
    }
    SelectObject(c.dc, oldBrush);
    DeleteObject(pattern);
    DeleteObject(stripes);
    testsupport::expectMatchesReference(c.surface(), RECT{0, 0, 240, 120}, "tests/platform/ref_imgs/gdi_raster_96.png");
}
