// Fills, lines, blits and pixels: exclusive edges, the left-out end point, clipping at every
// edge, and drawing on window contexts.
#include "platform/device.h"
#include "tests/platform/test_gdi_support.h"
#include "tests/support/device_fixture.h"

using gditest::Canvas;

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
}  // namespace

class GdiDraw : public testsupport::DeviceTest {};

// RECT{2, 3, 5, 7} covers columns 2 to 4 and rows 3 to 6, so (4, 6) is the last pixel filled,
// while ink() reports the box with the same exclusive right and bottom.
TEST_F(GdiDraw, FillRectLeavesOutRightAndBottom) {
    Canvas c(10, 10);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT r{2, 3, 5, 7};
    EXPECT_NE(FillRect(c.dc, &r, red), 0);
    EXPECT_EQ(c.ink().left, 2);
    EXPECT_EQ(c.ink().top, 3);
    EXPECT_EQ(c.ink().right, 5);
    EXPECT_EQ(c.ink().bottom, 7);
    EXPECT_EQ(c.at(4, 6), kRed);
    // Empty, inverted and far-off rectangles fill nothing; a null brush fills nothing.
    Canvas d(10, 10);
    // The last two are wide enough that right - left does not fit in 32 signed bits, yet they lie
    // wholly above the bitmap, so nothing may be painted.
    for (RECT e : {RECT{5, 5, 5, 9}, RECT{6, 6, 2, 2}, RECT{-2000000000, -5, 2000000000, -1},
                   RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN + 1}})
        FillRect(d.dc, &e, red);
    RECT all{0, 0, 10, 10};
    // A null brush still counts as success. The check on d's ink that follows covers this call and
    // the four rectangles before it, since they share the canvas, and a right edge of 0 means
    // nothing was drawn.
    EXPECT_NE(FillRect(d.dc, &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 0);
    EXPECT_EQ(d.ink().right, 0);
    // Here right - left is 2^32 - 1, which wraps to -1 in 32 bits. Taken as a width, that would
    // make the rectangle look inverted and leave the bitmap white instead of filling it from
    // corner to corner.
    RECT huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    FillRect(d.dc, &huge, red);
    EXPECT_EQ(d.at(0, 0), kRed);
    EXPECT_EQ(d.at(9, 9), kRed);
    DeleteObject(red);
}

TEST_F(GdiDraw, LineToLeavesOutItsEndPoint) {
    struct Case {
        POINT from, to;
        // drawn is a pixel the line must reach, the last one before the end in the first four
        // cases and the start itself in the Bresenham case. notDrawn is the end point.
        POINT drawn, notDrawn;
    };
    const Case cases[] = {
        {{0, 9}, {10, 9}, {9, 9}, {10, 9}},  // a separator on a row's last line, full width
        {{7, 2}, {2, 2}, {3, 2}, {2, 2}},    // right to left
        {{4, 0}, {4, 5}, {4, 4}, {4, 5}},    // vertical
        {{0, 0}, {5, 5}, {4, 4}, {5, 5}},    // diagonal
        {{1, 1}, {8, 3}, {1, 1}, {8, 3}},    // Bresenham
    };
    for (const Case& k : cases) {
        // The canvas is larger than the longest line so that the left-out end point, such as (10,
        // 9), is a real pixel whose white can be read.
        Canvas c(12, 12);
        HPEN pen = CreatePen(PS_SOLID, 1, kRed);
        HGDIOBJ old = SelectObject(c.dc, pen);
        MoveToEx(c.dc, k.from.x, k.from.y, nullptr);
        EXPECT_TRUE(LineTo(c.dc, k.to.x, k.to.y));
        EXPECT_EQ(c.at(k.from.x, k.from.y), kRed);
        EXPECT_EQ(c.at(k.drawn.x, k.drawn.y), kRed) << k.to.x << "," << k.to.y;
        EXPECT_EQ(c.at(k.notDrawn.x, k.notDrawn.y), kWhite) << k.to.x << "," << k.to.y;
        // The pen has to leave the context before it is deleted, as a GDI object must not be
        // deleted while selected.
        SelectObject(c.dc, old);
        DeleteObject(pen);
    }
    // The separator of a 10-pixel-high row: line 9 across the full width and nothing else.
    Canvas row(10, 10);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ old = SelectObject(row.dc, pen);
    MoveToEx(row.dc, 0, 9, nullptr);
    // The end x is 10, one past the last column, because the end point is left out. Ending at 9
    // would leave column 9 white.
    LineTo(row.dc, 10, 9);
    RECT ink = row.ink();
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.right, 10);
    EXPECT_EQ(ink.top, 9);
    EXPECT_EQ(ink.bottom, 10);
    // A null pen moves without drawing.
    Canvas n(10, 10);
    SelectObject(n.dc, GetStockObject(NULL_PEN));
    MoveToEx(n.dc, 0, 0, nullptr);
    EXPECT_TRUE(LineTo(n.dc, 9, 9));
    EXPECT_EQ(n.ink().right, 0);
    SelectObject(row.dc, old);
    DeleteObject(pen);
}

TEST_F(GdiDraw, BitBltClipsAtEveryEdge) {
    // Source 4 x 4 with a distinct colour per pixel; destination 6 x 6 white.
    struct Case {
        int x, y, w, h, sx, sy;
        RECT changed;  // destination pixels expected to change
    };
    // A clipped source edge moves the destination edge with it: with sx = -1, destination column 0
    // would read source column -1 and stays white, column 1 reads source column 0, and columns 1
    // to 3 change.
    const Case cases[] = {
        {1, 1, 4, 4, 0, 0, {1, 1, 5, 5}},
        {-2, 0, 4, 4, 0, 0, {0, 0, 2, 4}},     // destination left
        {0, -3, 4, 4, 0, 0, {0, 0, 4, 1}},     // destination top
        {4, 0, 4, 4, 0, 0, {4, 0, 6, 4}},      // destination right
        {0, 5, 4, 4, 0, 0, {0, 5, 4, 6}},      // destination bottom
        {0, 0, 4, 4, -1, 0, {1, 0, 4, 4}},     // source left
        {0, 0, 4, 4, 0, -2, {0, 2, 4, 4}},     // source top
        {0, 0, 6, 6, 2, 0, {0, 0, 2, 4}},      // source right
        {0, 0, 6, 6, 0, 3, {0, 0, 4, 1}},      // source bottom
        {0, 0, 4, 4, 10, 10, {0, 0, 0, 0}},    // no source at all
        {0, 0, 0, 4, 0, 0, {0, 0, 0, 0}},      // no width
    };
    Canvas src(4, 4);
    // The colour encodes the position, so a copy that is off by one pixel shows up as a wrong
    // value and not just as a wrong outline.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) SetPixel(src.dc, x, y, RGB(10 * x + 1, 10 * y + 1, 7));
    for (const Case& k : cases) {
        Canvas dst(6, 6);
        EXPECT_TRUE(BitBlt(dst.dc, k.x, k.y, k.w, k.h, src.dc, k.sx, k.sy, SRCCOPY));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool inside = x >= k.changed.left && x < k.changed.right && y >= k.changed.top &&
                                    y < k.changed.bottom;
                // Maps a destination pixel back to its source. With x = -2 and sx = 0, destination
                // column 0 comes from source column 2, so its red is 21. The result is used only
                // where inside holds.
                const int sx = x - k.x + k.sx, sy = y - k.y + k.sy;
                const COLORREF want = inside ? RGB(10 * sx + 1, 10 * sy + 1, 7) : kWhite;
                // ASSERT stops at the first wrong pixel, and the case number comes from k's
                // address within the array, which works because k is a reference.
                ASSERT_EQ(dst.at(x, y), want) << "case " << (&k - cases) << " at " << x << "," << y;
            }
    }
    // An operation that reads the source needs one; one that does not, needs none.
    SetLastError(0);
    EXPECT_FALSE(BitBlt(src.dc, 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    Canvas black(2, 2);
    EXPECT_TRUE(BitBlt(black.dc, 0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(black.at(1, 1), RGB(0, 0, 0));
}

TEST_F(GdiDraw, BitBltWithinOneBitmapCopiesOverlapSafely) {
    // The direction matters because source and target overlap. Shifting right by 1 while copying
    // left to right would overwrite column 3 before it is read and smear column 2 across the
    // block.
    for (POINT shift : {POINT{1, 0}, POINT{-1, 0}, POINT{0, 1}, POINT{0, -1}, POINT{2, 2}}) {
        Canvas c(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) SetPixel(c.dc, x, y, RGB(x, y, 0));
        BitBlt(c.dc, 2 + shift.x, 2 + shift.y, 4, 4, c.dc, 2, 2, SRCCOPY);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(c.at(2 + shift.x + x, 2 + shift.y + y), RGB(2 + x, 2 + y, 0))
                    << shift.x << "," << shift.y;
    }
}

TEST_F(GdiDraw, RectangleDrawsPenBorderAndBrushInside) {
    Canvas c(10, 10);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldPen = SelectObject(c.dc, pen), oldBrush = SelectObject(c.dc, blue);
    // The exclusive edges put the border on columns 1 and 5 and rows 1 and 4, so (5, 4) is its far
    // corner and the brush gets columns 2 to 4 of rows 2 and 3.
    EXPECT_TRUE(Rectangle(c.dc, 1, 1, 6, 5));
    EXPECT_EQ(c.at(1, 1), kRed);
    EXPECT_EQ(c.at(5, 4), kRed);
    EXPECT_EQ(c.at(3, 3), RGB(0, 0, 255));
    EXPECT_EQ(c.at(6, 5), kWhite);
    SelectObject(c.dc, oldPen);
    SelectObject(c.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(blue);
}

TEST_F(GdiDraw, PixelsOutsideTheBitmapAreRefused) {
    Canvas c(4, 4);
    EXPECT_EQ(SetPixel(c.dc, 3, 3, kRed), kRed);
    EXPECT_EQ(GetPixel(c.dc, 3, 3), kRed);
    for (POINT p : {POINT{4, 0}, POINT{0, 4}, POINT{-1, 0}, POINT{INT32_MAX, INT32_MAX}}) {
        EXPECT_EQ(SetPixel(c.dc, p.x, p.y, kRed), CLR_INVALID);
        EXPECT_EQ(GetPixel(c.dc, p.x, p.y), CLR_INVALID);
    }
}

namespace {

// Passing messages to DefWindowProcW matters for erasing: it answers WM_ERASEBKGND by filling with
// the class brush, which the BeginPaint test relies on.
LRESULT CALLBACK plainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND makeWindow(int x, int y, int w, int h) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = plainProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = u"GdiDrawTest";
    // The result is ignored, so a call made when the class is already registered still goes on to
    // create its window.
    RegisterClassW(&wc);
    return CreateWindowExW(0, u"GdiDrawTest", u"", WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr,
                           nullptr, nullptr, nullptr);
}

// Takes a new frame on each call, so it sees what was drawn just before. The point must lie on the
// screen, as the index is not checked.
COLORREF screenAt(int x, int y) {
    dev::Frame f = dev::screen();
    return engine::colorrefFromPixel(f.pixels[y * f.width + x]);
}

}  // namespace

TEST_F(GdiDraw, WindowContextDrawsInClientCoordinatesClippedToTheWindow) {
    HWND w = makeWindow(20, 30, 50, 40);
    ASSERT_NE(w, nullptr);
    dev::pump();
    HDC dc = GetDC(w);
    ASSERT_NE(dc, nullptr);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT r{-10, -10, 100, 100};
    FillRect(dc, &r, red);
    POINT origin{0, 0};
    // The client origin is asked for, not assumed to be the position passed to makeWindow. The
    // client area is 50 by 40, so offsets 49 and 39 are its last column and row.
    ClientToScreen(w, &origin);
    EXPECT_EQ(screenAt(origin.x, origin.y), kRed);
    EXPECT_EQ(screenAt(origin.x + 49, origin.y + 39), kRed);
    // What lies behind the window is not known here, so the outside pixels are only required not
    // to be red.
    EXPECT_NE(screenAt(origin.x + 50, origin.y), kRed);
    EXPECT_NE(screenAt(origin.x - 1, origin.y), kRed);
    EXPECT_EQ(ReleaseDC(w, dc), 1);
    DeleteObject(red);
    DestroyWindow(w);
}

TEST_F(GdiDraw, BeginPaintClipsToTheUpdateRectAndErases) {
    HWND w = makeWindow(0, 40, 60, 60);
    ASSERT_NE(w, nullptr);
    dev::pump();
    // Counted once the window exists, so the comparison at the end covers just the paint context
    // and the brush. Both must be released before it.
    const int before = dev::liveGdiObjects();
    RECT inv{10, 10, 20, 20};
    InvalidateRect(w, &inv, TRUE);
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(w, &ps);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(ps.rcPaint.left, 10);
    EXPECT_EQ(ps.rcPaint.bottom, 20);
    EXPECT_FALSE(ps.fErase) << "DefWindowProcW erased with the class brush";
    HBRUSH red = CreateSolidBrush(kRed);
    // The fill asks for the whole client area, so only the clip to 10..20 can keep (20, 10) and
    // (5, 5) from turning red.
    RECT all{0, 0, 60, 60};
    FillRect(dc, &all, red);
    POINT o{0, 0};
    ClientToScreen(w, &o);
    EXPECT_EQ(screenAt(o.x + 10, o.y + 10), kRed);
    EXPECT_EQ(screenAt(o.x + 19, o.y + 19), kRed);
    EXPECT_NE(screenAt(o.x + 20, o.y + 10), kRed);
    EXPECT_NE(screenAt(o.x + 5, o.y + 5), kRed);
    EndPaint(w, &ps);
    DeleteObject(red);
    EXPECT_EQ(dev::liveGdiObjects(), before);
    DestroyWindow(w);
}

TEST_F(GdiDraw, FarOffCoordinatesDrawNothingAndNeverOverflow) {
    Canvas src(4, 4), c(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ old = SelectObject(c.dc, pen);
    // Origin plus size goes far beyond INT32_MAX here, so the far edge cannot be held in 32 bits.
    EXPECT_TRUE(BitBlt(c.dc, INT32_MAX - 1, INT32_MAX - 1, INT32_MAX, INT32_MAX, src.dc, 0, 0, SRCCOPY));
    // Source column 0 would fall on destination column 2^31, past the end of the width, so no
    // pixel is copied and the call still succeeds.
    EXPECT_TRUE(BitBlt(c.dc, 0, 0, INT32_MAX, INT32_MAX, src.dc, INT32_MIN, INT32_MIN, SRCCOPY));
    MoveToEx(c.dc, INT32_MIN, INT32_MIN, nullptr);
    // The line spans 2^32 - 1 columns and 2^32 - 8 rows, so the differences do not fit in 32
    // signed bits and the slope is not an exact diagonal.
    LineTo(c.dc, INT32_MAX, INT32_MAX - 7);
    MoveToEx(c.dc, INT32_MIN, 2, nullptr);
    LineTo(c.dc, INT32_MAX, 2);
    EXPECT_EQ(c.at(0, 2), kRed) << "a line far longer than the bitmap still crosses it";
    EXPECT_TRUE(Rectangle(c.dc, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    SelectObject(c.dc, old);
    DeleteObject(pen);
}
