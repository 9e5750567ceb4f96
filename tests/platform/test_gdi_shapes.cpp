// Shapes, pens, blits and aligned text: the pixel facts each call promises (bounds, fill
// rules, dash runs, sampling, alignment) and two reference pictures that show them together.
#include "platform/device.h"
#include "tests/platform/test_gdi_support.h"
#include "tests/support/device_fixture.h"
#include "tests/support/refimage.h"

#include <vector>

using gditest::Canvas;
using gditest::Tools;

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF GREEN = RGB(0, 160, 0);
constexpr COLORREF YELLOW = RGB(255, 220, 0);


class GdiShapes : public testsupport::DeviceTest {};

// Filled shapes keep to their bounding box, right and bottom edges left out, as Rectangle does.
TEST_F(GdiShapes, FilledShapesKeepToTheirBox) {
    const struct {
        const char* name;
        BOOL (*draw)(HDC);
    } SHAPES[] = {
        {"ellipse", [](HDC dc) { return Ellipse(dc, 3, 4, 30, 20); }},
        {"round rect", [](HDC dc) { return RoundRect(dc, 3, 4, 30, 20, 10, 8); }},
        {"chord", [](HDC dc) { return Chord(dc, 3, 4, 30, 20, 30, 12, 3, 12); }},  // the upper half
    };
    for (const auto& s : SHAPES) {
        Canvas c(40, 30);
        Tools t(c.dc, PS_SOLID, 1, BLUE, RED);
        EXPECT_TRUE(s.draw(c.dc)) << s.name;
        const RECT ink = c.ink();
        EXPECT_EQ(ink.left, 3) << s.name;
        EXPECT_EQ(ink.top, 4) << s.name;
        EXPECT_EQ(ink.right, 30) << s.name;
        EXPECT_LE(ink.bottom, 20) << s.name;
        EXPECT_EQ(c.at(16, 8), RED) << s.name;  // inside: the brush
    }
    Canvas c(40, 30);
    Tools t(c.dc, PS_SOLID, 1, BLUE, RED);
    Ellipse(c.dc, 3, 4, 30, 20);
    EXPECT_EQ(c.at(3, 4), WHITE);  // the box's corner is outside the ellipse
    EXPECT_EQ(c.at(16, 19), BLUE);  // its bottom edge is the pen
}

// A five-pointed star drawn in one stroke: its middle is inside by the winding rule, outside
// by the alternate one.
TEST_F(GdiShapes, PolygonFillRules) {
    const POINT star[] = {{20, 2}, {32, 36}, {2, 14}, {38, 14}, {8, 36}};
    for (int mode : {ALTERNATE, WINDING}) {
        Canvas c(40, 40);
        Tools t(c.dc, PS_NULL, 1, BLUE, RED);
        EXPECT_EQ(SetPolyFillMode(c.dc, mode), ALTERNATE);
        EXPECT_TRUE(Polygon(c.dc, star, 5));
        EXPECT_EQ(c.at(20, 20), mode == WINDING ? RED : WHITE) << mode;
        EXPECT_EQ(c.at(20, 8), RED) << mode;  // a point of the star
        SetPolyFillMode(c.dc, ALTERNATE);
    }
    Canvas c(10, 10);
    EXPECT_FALSE(Polygon(c.dc, star, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(Polyline(c.dc, nullptr, 3));
    EXPECT_EQ(SetPolyFillMode(c.dc, 7), 0);
}

// The dashed styles' runs, their gaps in the background colour only when the mode is opaque,
// and a wide pen as wide as asked.
TEST_F(GdiShapes, PenStylesAndWidths) {
    const struct {
        int style;
        std::vector<int> runs;  // drawn, left, drawn, ...
    } STYLES[] = {
        {PS_DASH, {18, 6}}, {PS_DOT, {3, 3}}, {PS_DASHDOT, {9, 6, 3, 6}}, {PS_DASHDOTDOT, {9, 3, 3, 3, 3, 3}},
    };
    for (const auto& s : STYLES)
        for (int mode : {OPAQUE, TRANSPARENT}) {
            Canvas c(40, 3);
            Tools t(c.dc, s.style, 1, BLUE, WHITE);
            SetBkMode(c.dc, mode);
            SetBkColor(c.dc, YELLOW);
            MoveToEx(c.dc, 0, 1, nullptr);
            LineTo(c.dc, 40, 1);
            int x = 0;
            for (size_t k = 0; k < s.runs.size(); ++k)
                for (int i = 0; i < s.runs[k]; ++i, ++x)
                    EXPECT_EQ(c.at(x, 1), k % 2 == 0 ? BLUE : (mode == OPAQUE ? YELLOW : WHITE))
                        << "style " << s.style << " mode " << mode << " x " << x;
        }
    Canvas c(30, 30);
    Tools t(c.dc, PS_SOLID, 5, BLUE, WHITE);
    MoveToEx(c.dc, 5, 15, nullptr);
    LineTo(c.dc, 25, 15);
    const RECT ink = c.ink();
    EXPECT_EQ(ink.bottom - ink.top, 5);
    EXPECT_EQ(ink.top, 13);
    EXPECT_EQ(CreatePen(9, 1, BLUE), nullptr);
}

// StretchBlt samples the nearest pixel, doubles and mirrors exactly; PatBlt's operations.
TEST_F(GdiShapes, StretchAndPatternBlits) {
    Canvas src(2, 2);
    SetPixel(src.dc, 0, 0, RED);
    SetPixel(src.dc, 1, 0, GREEN);
    SetPixel(src.dc, 0, 1, BLUE);
    SetPixel(src.dc, 1, 1, YELLOW);
    const struct {
        const char* name;
        int x, y, w, h;
        COLORREF topLeft, topRight, bottomLeft;
    } CASES[] = {
        {"doubled", 0, 0, 4, 4, RED, GREEN, BLUE},
        {"mirrored across", 3, 0, -4, 4, GREEN, RED, YELLOW},
        {"mirrored down", 0, 3, 4, -4, BLUE, YELLOW, RED},
    };
    for (const auto& k : CASES) {
        Canvas c(4, 4);
        EXPECT_TRUE(StretchBlt(c.dc, k.x, k.y, k.w, k.h, src.dc, 0, 0, 2, 2, SRCCOPY)) << k.name;
        EXPECT_EQ(c.at(0, 0), k.topLeft) << k.name;
        EXPECT_EQ(c.at(1, 1), k.topLeft) << k.name;
        EXPECT_EQ(c.at(3, 0), k.topRight) << k.name;
        EXPECT_EQ(c.at(0, 3), k.bottomLeft) << k.name;
    }
    Canvas c(4, 1, RGB(0x12, 0x34, 0x56));
    HBRUSH b = CreateSolidBrush(RGB(0xFF, 0x00, 0xFF));
    HGDIOBJ old = SelectObject(c.dc, b);
    EXPECT_TRUE(PatBlt(c.dc, 0, 0, 1, 1, DSTINVERT));
    EXPECT_TRUE(PatBlt(c.dc, 1, 0, 1, 1, PATINVERT));
    EXPECT_TRUE(PatBlt(c.dc, 3, 0, -1, 1, BLACKNESS));  // negative extent: the pixel left of 3
    EXPECT_EQ(c.at(0, 0), RGB(0xED, 0xCB, 0xA9));
    EXPECT_EQ(c.at(1, 0), RGB(0xED, 0x34, 0xA9));
    EXPECT_EQ(c.at(2, 0), RGB(0, 0, 0));
    EXPECT_EQ(c.at(3, 0), RGB(0x12, 0x34, 0x56));
    EXPECT_FALSE(PatBlt(c.dc, 0, 0, 1, 1, SRCCOPY));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    SelectObject(c.dc, old);
    DeleteObject(b);
}

// Text alignment moves the text about its reference point; TA_UPDATECP draws from the current
// position and moves it on by the text's width.
TEST_F(GdiShapes, TextAlignmentAndTheCurrentPosition) {
    const WCHAR text[] = u"Wide";
    SIZE size;
    {
        Canvas probe(10, 10);
        ASSERT_TRUE(GetTextExtentPoint32W(probe.dc, text, 4, &size));
    }
    TEXTMETRICW tm;
    const struct {
        UINT align;
        int left, top;  // the text box's top left, for a reference point at (100, 40)
    } CASES[] = {
        {TA_LEFT | TA_TOP, 100, 40},
        {TA_RIGHT | TA_TOP, 100 - size.cx, 40},
        {TA_CENTER | TA_BOTTOM, 100 - size.cx / 2, 40 - size.cy},
    };
    for (const auto& k : CASES) {
        Canvas c(200, 80);
        SetBkMode(c.dc, OPAQUE);
        SetBkColor(c.dc, YELLOW);  // the opaque box shows where the text went
        EXPECT_EQ(SetTextAlign(c.dc, k.align), 0u);
        EXPECT_EQ(GetTextAlign(c.dc), k.align);
        EXPECT_TRUE(TextOutW(c.dc, 100, 40, text, 4));
        const RECT ink = c.ink();
        EXPECT_EQ(ink.left, k.left) << k.align;
        EXPECT_EQ(ink.top, k.top) << k.align;
    }
    Canvas c(200, 80);
    GetTextMetricsW(c.dc, &tm);
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, YELLOW);
    SetTextAlign(c.dc, TA_UPDATECP | TA_BASELINE);
    MoveToEx(c.dc, 10, 50, nullptr);
    TextOutW(c.dc, 0, 0, text, 4);  // the coordinates are not used
    POINT at;
    MoveToEx(c.dc, 0, 0, &at);
    EXPECT_EQ(at.x, 10 + size.cx);
    EXPECT_EQ(at.y, 50);
    EXPECT_EQ(c.ink().top, 50 - tm.tmAscent);
    EXPECT_EQ(c.ink().left, 10);
    EXPECT_EQ(SetTextAlign(nullptr, TA_LEFT), static_cast<UINT>(GDI_ERROR));
    EXPECT_FALSE(TextOutW(c.dc, 0, 0, text, -1));
}

// Every shape with a wide pen, the dashed pens and both fill rules in one picture.
TEST_F(GdiShapes, ShapesPicture) {
    Canvas c(240, 160);
    {
        Tools t(c.dc, PS_SOLID, 1, BLUE, RED);
        Ellipse(c.dc, 4, 4, 60, 44);
        RoundRect(c.dc, 68, 4, 124, 44, 16, 12);
        Pie(c.dc, 132, 4, 180, 52, 180, 28, 156, 4);
        Chord(c.dc, 184, 4, 236, 44, 236, 24, 184, 24);
    }
    {
        Tools t(c.dc, PS_SOLID, 3, GREEN, YELLOW);
        const POINT star[] = {{30, 54}, {48, 104}, {4, 72}, {56, 72}, {12, 104}};
        SetPolyFillMode(c.dc, WINDING);
        Polygon(c.dc, star, 5);
        SetPolyFillMode(c.dc, ALTERNATE);
        const POINT star2[] = {{90, 54}, {108, 104}, {64, 72}, {116, 72}, {72, 104}};
        Polygon(c.dc, star2, 5);
        Arc(c.dc, 124, 56, 184, 104, 124, 80, 184, 80);
        const POINT zigzag[] = {{190, 60}, {200, 100}, {210, 60}, {220, 100}, {232, 60}};
        Polyline(c.dc, zigzag, 5);
    }
    const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    SetBkColor(c.dc, YELLOW);
    for (int i = 0; i < 5; ++i) {
        Tools t(c.dc, styles[i], 1, BLUE, WHITE);
        SetBkMode(c.dc, i % 2 ? OPAQUE : TRANSPARENT);
        MoveToEx(c.dc, 4, 112 + 8 * i, nullptr);
        LineTo(c.dc, 120, 112 + 8 * i);
        Rectangle(c.dc, 128 + 22 * i, 112, 146 + 22 * i, 152);
    }
    testsupport::expectMatchesReference(c.surface(), RECT{0, 0, 240, 160},
                                        "tests/platform/ref_imgs/gdi_shapes_96.png");
}

// Stretched and mirrored copies, pattern blits, text in each alignment about a marked point,
// and a fill through a clipping region with holes.
TEST_F(GdiShapes, BlitsTextAndClipPicture) {
    Canvas c(240, 160);
    Canvas tile(6, 4);
    {
        Tools t(tile.dc, PS_SOLID, 1, BLUE, RED);
        Rectangle(tile.dc, 0, 0, 4, 3);
        SetPixel(tile.dc, 5, 3, GREEN);
    }
    StretchBlt(c.dc, 4, 4, 48, 32, tile.dc, 0, 0, 6, 4, SRCCOPY);
    StretchBlt(c.dc, 104, 4, -48, 32, tile.dc, 0, 0, 6, 4, SRCCOPY);
    StretchBlt(c.dc, 108, 36, 24, -32, tile.dc, 0, 0, 6, 4, SRCCOPY);
    HBRUSH hatch = CreateSolidBrush(GREEN);
    HGDIOBJ oldBrush = SelectObject(c.dc, hatch);
    PatBlt(c.dc, 140, 4, 40, 32, PATCOPY);
    PatBlt(c.dc, 150, 10, 40, 20, DSTINVERT);
    PatBlt(c.dc, 196, 4, 40, 32, BLACKNESS);
    PatBlt(c.dc, 206, 10, 20, 20, WHITENESS);
    SelectObject(c.dc, oldBrush);
    DeleteObject(hatch);

    const UINT aligns[] = {TA_LEFT | TA_TOP, TA_CENTER | TA_BASELINE, TA_RIGHT | TA_BOTTOM};
    SetBkMode(c.dc, TRANSPARENT);
    for (int i = 0; i < 3; ++i) {
        const int x = 40 + 80 * i, y = 64;
        SetTextAlign(c.dc, aligns[i]);
        TextOutW(c.dc, x, y, u"Align", 5);
        SetPixel(c.dc, x, y, RED);
    }
    SetTextAlign(c.dc, TA_LEFT | TA_TOP);

    HRGN outer = CreateRectRgn(8, 88, 232, 156);
    HRGN hole = CreateRectRgn(60, 100, 180, 144);
    HRGN bar = CreateRectRgn(100, 92, 140, 152);
    CombineRgn(hole, hole, bar, RGN_XOR);  // a cross without its middle
    CombineRgn(outer, outer, hole, RGN_DIFF);
    DeleteObject(bar);
    SelectClipRgn(c.dc, outer);
    HBRUSH blue = CreateSolidBrush(BLUE);
    RECT all{0, 0, 240, 160};
    FillRect(c.dc, &all, blue);
    SelectClipRgn(c.dc, nullptr);
    DeleteObject(blue);
    DeleteObject(outer);
    DeleteObject(hole);
    testsupport::expectMatchesReference(c.surface(), RECT{0, 0, 240, 160},
                                        "tests/platform/ref_imgs/gdi_blits_text_96.png", 8);
}

}  // namespace
