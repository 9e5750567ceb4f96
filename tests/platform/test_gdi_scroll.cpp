// ScrollDC and ScrollWindowEx: which pixels move, where they may land (the scroll and clip
// rectangles), the area left to be drawn again, and on a window what covered sources, pending
// update areas, children and bad handles do.
#include "platform/device.h"
#include "tests/platform/test_gdi_support.h"
#include "tests/support/device_fixture.h"

#include <optional>
#include <string>

using gditest::Canvas;

namespace {

constexpr int W = 16, H = 12;

// Every pixel says where it started.
COLORREF origin(int x, int y) { return RGB(x, y, 7); }

void paintOrigins(HDC dc, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixel(dc, x, y, origin(x, y));
}

bool inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

std::string text(const RECT& r) {
    return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
}

struct ScrollCase {
    const char* what;
    int dx, dy;
    std::optional<RECT> scroll, clip;
    RECT landed;  // where moved pixels end up
    RECT update;  // the bounds of what is left to draw
};

class GdiScroll : public testsupport::DeviceTest {};

LRESULT CALLBACK plainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(w, m, wp, lp);
}

HWND makeWindow(DWORD style, HWND parent, int x, int y, int w, int h) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = plainProc;
    wc.lpszClassName = u"GdiScrollTest";
    RegisterClassW(&wc);
    return CreateWindowExW(0, u"GdiScrollTest", u"", style | WS_VISIBLE, x, y, w, h, parent,
                           nullptr, nullptr, nullptr);
}

COLORREF screenAt(int x, int y) {
    dev::Frame f = dev::screen();
    return engine::colorrefFromPixel(f.pixels[y * f.width + x]);
}

}  // namespace

TEST_F(GdiScroll, ScrollDCMovesWithinScrollAndClipAndReportsWhatItUncovered) {
    const ScrollCase cases[] = {
        {"up", 0, -3, {}, {}, {0, 0, W, 9}, {0, 9, W, H}},
        {"down", 0, 4, {}, {}, {0, 4, W, H}, {0, 0, W, 4}},
        {"left", -5, 0, {}, {}, {0, 0, 11, H}, {11, 0, W, H}},
        {"diagonal: an L-shaped band", 2, 2, {}, {}, {2, 2, W, H}, {0, 0, W, H}},
        {"scroll rectangle alone: pixels may leave it", 0, -3, RECT{2, 2, 10, 10}, {},
         {2, 0, 10, 7}, {2, 7, 10, 10}},
        {"scroll and clip alike: pixels stay inside", 0, -3, RECT{2, 2, 10, 10},
         RECT{2, 2, 10, 10}, {2, 2, 10, 7}, {2, 7, 10, 10}},
        {"clip smaller than the scroll area", 0, 2, {}, RECT{0, 0, W, 6}, {0, 2, W, 6},
         {0, 0, W, 2}},
        {"farther than the area: all uncovered", 0, -20, {}, {}, {0, 0, 0, 0}, {0, 0, W, H}},
        {"no move", 0, 0, {}, {}, {0, 0, W, H}, {0, 0, 0, 0}},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(W, H);
        paintOrigins(canvas.dc, W, H);
        RECT update{-1, -1, -1, -1};
        HRGN region = CreateRectRgn(-5, -5, 50, 50);  // a previous shape, replaced
        ASSERT_TRUE(ScrollDC(canvas.dc, c.dx, c.dy, c.scroll ? &*c.scroll : nullptr,
                             c.clip ? &*c.clip : nullptr, region, &update));
        EXPECT_EQ(text(update), text(c.update));
        RECT box{-1, -1, -1, -1};
        GetRgnBox(region, &box);
        EXPECT_EQ(text(box), text(c.update)) << "the region's bounds";
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const COLORREF want =
                    inside(c.landed, x, y) ? origin(x - c.dx, y - c.dy) : origin(x, y);
                ASSERT_EQ(canvas.at(x, y), want) << "pixel " << x << "," << y;
                // Left to draw: within the bounds, where no moved pixel landed.
                ASSERT_EQ(PtInRegion(region, x, y) != FALSE,
                          inside(c.update, x, y) && !inside(c.landed, x, y))
                    << "region at " << x << "," << y;
            }
        DeleteObject(region);
    }
}

// A handle that is no region, or a context that is none, fails the call before any pixel moves.
TEST_F(GdiScroll, ScrollDCRefusesBadHandles) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_FALSE(ScrollDC(nullptr, 0, 1, nullptr, nullptr, region, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    Canvas canvas(W, H);
    paintOrigins(canvas.dc, W, H);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    for (HRGN bad : {reinterpret_cast<HRGN>(brush), reinterpret_cast<HRGN>(1)}) {
        SetLastError(0);
        EXPECT_FALSE(ScrollDC(canvas.dc, 0, 1, nullptr, nullptr, bad, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(canvas.at(3, 5), origin(3, 5)) << "nothing moved";
    }
    EXPECT_EQ(ScrollWindowEx(reinterpret_cast<HWND>(brush), 0, 1, nullptr, nullptr, region,
                             nullptr, SW_INVALIDATE),
              ERROR);
    EXPECT_TRUE(ScrollDC(canvas.dc, 0, 1, nullptr, nullptr, nullptr, nullptr)) << "no rectangle asked";
    DeleteObject(brush);
    DeleteObject(region);
}

// A window whose lower right is covered by another: the covered pixels cannot be read, so
// what they would have brought in is left to draw, besides the band the move uncovered.
TEST_F(GdiScroll, ScrollWindowExInvalidatesUncoveredAndUnreadableParts) {
    HWND w = makeWindow(WS_POPUP, nullptr, 0, 40, 60, 60);
    ASSERT_NE(w, nullptr);
    dev::pump();
    HDC dc = GetDC(w);
    paintOrigins(dc, 60, 60);
    ReleaseDC(w, dc);
    HWND cover = makeWindow(WS_POPUP, nullptr, 40, 80, 40, 40);  // client lines 40.. cols 40..
    ASSERT_NE(cover, nullptr);
    dev::pump();
    ASSERT_FALSE(GetUpdateRect(w, nullptr, FALSE));

    RECT update{};
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(ScrollWindowEx(w, 0, -10, nullptr, nullptr, region, &update, SW_INVALIDATE),
              COMPLEXREGION);
    EXPECT_EQ(text(update), text(RECT{0, 30, 60, 60})) << "the band and the columns under the cover";
    const struct {
        int x, y;
        bool left;
    } points[] = {{10, 40, false}, {45, 35, true},  {45, 29, false},
                  {10, 55, true},  {45, 45, false}, {59, 55, false}};  // the last two covered
    for (const auto& p : points)
        EXPECT_EQ(PtInRegion(region, p.x, p.y) != FALSE, p.left) << "region at " << p.x << "," << p.y;
    DeleteObject(region);
    RECT pending{};
    ASSERT_TRUE(GetUpdateRect(w, &pending, FALSE));
    EXPECT_EQ(text(pending), text(update));
    POINT o{0, 0};
    ClientToScreen(w, &o);
    EXPECT_EQ(screenAt(o.x + 5, o.y + 5), origin(5, 15)) << "moved up";
    EXPECT_EQ(screenAt(o.x + 39, o.y + 29), origin(39, 39)) << "moved up, beside the cover";
    DestroyWindow(cover);
    DestroyWindow(w);
}

TEST_F(GdiScroll, ScrollWindowExMovesPendingUpdatesAndChildren) {
    HWND w = makeWindow(WS_POPUP, nullptr, 0, 40, 60, 60);
    ASSERT_NE(w, nullptr);
    dev::pump();
    const RECT waiting{0, 20, 10, 25};
    InvalidateRect(w, &waiting, FALSE);

    // Without SW_INVALIDATE nothing is marked; the update rectangle is still told.
    RECT update{};
    EXPECT_EQ(ScrollWindowEx(w, 0, -5, nullptr, nullptr, nullptr, &update, 0), SIMPLEREGION);
    EXPECT_EQ(text(update), text(RECT{0, 55, 60, 60}));
    RECT pending{};
    ASSERT_TRUE(GetUpdateRect(w, &pending, FALSE));
    EXPECT_EQ(text(pending), text(waiting));

    // A child's pixels are not the window's to read: what they would bring in is left to draw.
    HWND child = makeWindow(WS_CHILD, w, 5, 30, 10, 10);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(ScrollWindowEx(w, 0, -10, nullptr, nullptr, nullptr, &update,
                             SW_INVALIDATE | SW_SCROLLCHILDREN),
              COMPLEXREGION);
    EXPECT_EQ(text(update), text(RECT{0, 20, 60, 60}));
    ASSERT_TRUE(GetUpdateRect(w, &pending, FALSE));
    EXPECT_LE(pending.top, 10) << "the waiting area moved up with its pixels: " << text(pending);
    EXPECT_EQ(pending.bottom, 60) << "and the uncovered band was added";
    RECT childRect{};
    GetWindowRect(child, &childRect);
    POINT at{childRect.left, childRect.top};
    ScreenToClient(w, &at);
    EXPECT_EQ(at.x, 5);
    EXPECT_EQ(at.y, 20) << "the child moved with the pixels";

    EXPECT_EQ(ScrollWindowEx(w, 0, 0, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE), NULLREGION);
    EXPECT_EQ(ScrollWindowEx(nullptr, 0, 1, nullptr, nullptr, nullptr, nullptr, 0), ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    DestroyWindow(w);
}

TEST_F(GdiScroll, BitBltWithinOneSurfaceMatchesACopyThroughAnother) {
    // A window partly covered has several clip rectangles: a copy within the screen must
    // still read every source pixel before it is overwritten.
    HWND w = makeWindow(WS_POPUP, nullptr, 0, 40, 60, 60);
    ASSERT_NE(w, nullptr);
    HWND cover = makeWindow(WS_POPUP, nullptr, 20, 60, 10, 10);
    ASSERT_NE(cover, nullptr);
    dev::pump();
    HDC dc = GetDC(w);
    paintOrigins(dc, 60, 60);
    ASSERT_TRUE(BitBlt(dc, 3, 4, 50, 50, dc, 0, 0, SRCCOPY));
    POINT o{0, 0};
    ClientToScreen(w, &o);
    for (POINT p : {POINT{3, 4}, POINT{52, 53}, POINT{10, 30}, POINT{40, 10}})
        EXPECT_EQ(screenAt(o.x + p.x, o.y + p.y), origin(p.x - 3, p.y - 4)) << p.x << "," << p.y;
    ReleaseDC(w, dc);
    DestroyWindow(cover);
    DestroyWindow(w);
}
