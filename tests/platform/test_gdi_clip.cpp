// Regions and clipping: the set operations and their complexity results, what a clipping
// region lets through on memory and window contexts, and the states SaveDC keeps.
#include "platform/device.h"
#include "tests/platform/test_gdi_support.h"
#include "tests/support/device_fixture.h"
#include "tests/support/wm_test_window.h"

#include <vector>

using gditest::Canvas;

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF RED = RGB(255, 0, 0);

// RECT has no equality operator of its own, so the four edges are compared one by one and must
// match exactly.
bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Starts from an empty region and ORs in one rectangle at a time, so an empty list gives an empty
// region and touching or overlapping rectangles merge. CombineRgn copies the area into r, which
// may be source and destination at once, so each part can be deleted straight away. The caller
// owns the returned region and must delete it.
HRGN regionOf(const std::vector<RECT>& rects) {
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& x : rects) {
        HRGN part = CreateRectRgnIndirect(&x);
        CombineRgn(r, r, part, RGN_OR);
        DeleteObject(part);
    }
    return r;
}

// Adds nothing to the device fixture; it gives these tests a suite name of their own.
class GdiClip : public testsupport::DeviceTest {};

TEST_F(GdiClip, CombineGivesTheSystemsResults) {
    // A and B share the columns 5 to 9 and the same rows, while C touches neither. Right and
    // bottom edges are exclusive, so A's last pixel is (9, 9) and the point (10, 0) is already
    // outside it.
    const RECT A{0, 0, 10, 10}, B{5, 0, 15, 10}, C{20, 20, 30, 30};
    const struct {
        const char* name;
        std::vector<RECT> a, b;
        int mode;
        int expected;  // the complexity CombineRgn answers
        RECT box;
        std::vector<POINT> inside, outside;
    } CASES[] = {
        {"and of overlapping", {A}, {B}, RGN_AND, SIMPLEREGION, {5, 0, 10, 10}, {{5, 0}, {9, 9}}, {{4, 0}, {10, 0}}},
        {"or of overlapping is one rectangle", {A}, {B}, RGN_OR, SIMPLEREGION, {0, 0, 15, 10}, {{0, 0}, {14, 9}}, {{15, 0}}},
        {"or of apart", {A}, {C}, RGN_OR, COMPLEXREGION, {0, 0, 30, 30}, {{0, 0}, {25, 25}}, {{15, 15}}},
        {"diff", {A}, {B}, RGN_DIFF, SIMPLEREGION, {0, 0, 5, 10}, {{4, 9}}, {{5, 5}}},
        {"xor", {A}, {B}, RGN_XOR, COMPLEXREGION, {0, 0, 15, 10}, {{0, 0}, {14, 0}}, {{7, 5}}},
        {"and of apart is empty", {A}, {C}, RGN_AND, NULLREGION, {0, 0, 0, 0}, {}, {{5, 5}}},
        {"diff of itself is empty", {A}, {A}, RGN_DIFF, NULLREGION, {0, 0, 0, 0}, {}, {{0, 0}}},
        {"copy", {A, C}, {}, RGN_COPY, COMPLEXREGION, {0, 0, 30, 30}, {{9, 9}}, {{10, 10}}},
        {"hole in the middle", {{0, 0, 30, 30}}, {{10, 10, 20, 20}}, RGN_DIFF, COMPLEXREGION, {0, 0, 30, 30},
         {{9, 15}, {20, 15}}, {{10, 10}, {19, 19}}},
    };
    for (const auto& k : CASES) {
        // The destination starts as a one-pixel region rather than an empty one, so an operation
        // with an empty result has to replace what was there. In "diff of itself is empty" the
        // point (0, 0) would still be inside if it did not.
        HRGN a = regionOf(k.a), b = regionOf(k.b), out = CreateRectRgn(0, 0, 1, 1);
        // RGN_COPY reads only the first source, so that row passes null for the second; its b is
        // still created, empty, and deleted with the others.
        EXPECT_EQ(CombineRgn(out, a, k.mode == RGN_COPY ? nullptr : b, k.mode), k.expected) << k.name;
        RECT box;
        EXPECT_EQ(GetRgnBox(out, &box), k.expected) << k.name;
        EXPECT_TRUE(sameRect(box, k.box)) << k.name;
        for (POINT p : k.inside) EXPECT_TRUE(PtInRegion(out, p.x, p.y)) << k.name << " " << p.x << "," << p.y;
        for (POINT p : k.outside) EXPECT_FALSE(PtInRegion(out, p.x, p.y)) << k.name << " " << p.x << "," << p.y;
        for (HRGN r : {a, b, out}) DeleteObject(r);
    }
}

TEST_F(GdiClip, RegionCallsAndTheirFailures) {
    // Counted before anything is created, so that the same count at the end shows the failing
    // calls left no object behind.
    const int before = dev::liveGdiObjects();
    HRGN r = CreateRectRgn(10, 10, 0, 0);  // given backwards: put in order
    RECT box;
    EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
    EXPECT_TRUE(sameRect(box, RECT{0, 0, 10, 10}));
    // The rectangle moves from 0, 0, 10, 10 to 5, -5, 15, 5. That makes (5, -5) its first pixel
    // and puts (15, 5) just beyond its last one, (14, 4).
    EXPECT_EQ(OffsetRgn(r, 5, -5), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(r, 5, -5));
    EXPECT_FALSE(PtInRegion(r, 15, 5));  // right edge left out
    // The first rectangle covers the region's last pixel, (14, 4). The second begins at (15, 5),
    // where the two share only a corner and no pixel.
    const RECT touching{14, 4, 20, 20}, apart{15, 5, 20, 20};
    EXPECT_TRUE(RectInRegion(r, &touching));
    EXPECT_FALSE(RectInRegion(r, &apart));
    // An empty rectangle empties the region but keeps the handle, which the calls below go on
    // using.
    EXPECT_TRUE(SetRectRgn(r, 0, 0, 0, 0));
    EXPECT_EQ(GetRgnBox(r, &box), NULLREGION);
    // Two halves meeting at x = 5 equal the single rectangle: what counts is the area covered, not
    // how it was put together.
    HRGN same1 = regionOf({{0, 0, 5, 10}, {5, 0, 10, 10}}), same2 = CreateRectRgn(0, 0, 10, 10);
    EXPECT_TRUE(EqualRgn(same1, same2));
    EXPECT_EQ(GetObjectType(r), static_cast<DWORD>(OBJ_REGION));

    const HRGN bogus = reinterpret_cast<HRGN>(static_cast<uintptr_t>(0x4000FFF0));
    HBRUSH brush = CreateSolidBrush(RED);
    EXPECT_EQ(CombineRgn(r, same1, bogus, RGN_OR), ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // 9 lies outside the combine modes, which run from RGN_AND (1) to RGN_COPY (5). Both sources
    // are valid here, so the error is about the parameter and not a handle.
    EXPECT_EQ(CombineRgn(r, same1, same2, 9), ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CombineRgn(r, same1, reinterpret_cast<HRGN>(brush), RGN_OR), ERROR);  // not a region
    EXPECT_EQ(OffsetRgn(nullptr, 1, 1), ERROR);
    EXPECT_EQ(GetRgnBox(r, nullptr), ERROR);
    EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
    {
        Canvas c(4, 4);
        EXPECT_EQ(SelectClipRgn(c.dc, bogus), ERROR);
        // A null region means "no clip" only with RGN_COPY; with any other mode there is nothing
        // to combine, so the call fails.
        EXPECT_EQ(ExtSelectClipRgn(c.dc, nullptr, RGN_AND), ERROR);
        EXPECT_EQ(GetClipBox(nullptr, &box), ERROR);
    }
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(r), static_cast<HGDIOBJ>(same1), static_cast<HGDIOBJ>(same2),
                      static_cast<HGDIOBJ>(brush)})
        EXPECT_TRUE(DeleteObject(o));
    EXPECT_EQ(dev::liveGdiObjects(), before);
}

// Each step narrows or widens the clip; the box, the complexity and the pixels that a fill of
// everything reaches follow.
TEST_F(GdiClip, ClippingSteps) {
    Canvas c(40, 40);
    HBRUSH red = CreateSolidBrush(RED);
    HRGN band = CreateRectRgn(0, 10, 40, 20);
    // The rows are cumulative: each step works on the clip the row before it left, so their order
    // matters. For example, the band cuts the square 5 to 30 with its hole 10 to 20 down to two
    // pieces, 5 to 10 and 20 to 30 across in rows 10 to 19, hence a complex region with the box 5,
    // 10, 30, 20.
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture; the band reaches them as the
        // second argument.
        int (*step)(HDC, HRGN);
        int expected;
        RECT box;
        std::vector<POINT> painted, untouched;
    } STEPS[] = {
        {"no clip: the whole surface", [](HDC, HRGN) { return SIMPLEREGION; }, SIMPLEREGION, {0, 0, 40, 40},
         {{0, 0}, {39, 39}}, {}},
        {"intersect", [](HDC dc, HRGN) { return IntersectClipRect(dc, 5, 5, 30, 30); }, SIMPLEREGION,
         {5, 5, 30, 30}, {{5, 5}, {29, 29}}, {{4, 5}, {30, 29}}},
        {"exclude a middle", [](HDC dc, HRGN) { return ExcludeClipRect(dc, 10, 10, 20, 20); }, COMPLEXREGION,
         {5, 5, 30, 30}, {{9, 15}, {20, 15}}, {{10, 10}, {19, 19}}},
        {"and with a band", [](HDC dc, HRGN r) { return ExtSelectClipRgn(dc, r, RGN_AND); }, COMPLEXREGION,
         {5, 10, 30, 20}, {{5, 10}, {25, 19}}, {{5, 9}, {15, 15}, {25, 20}}},
        {"select the band", [](HDC dc, HRGN r) { return SelectClipRgn(dc, r); }, SIMPLEREGION, {0, 10, 40, 20},
         {{0, 10}, {15, 15}}, {{0, 9}, {0, 20}}},
        {"exclude everything", [](HDC dc, HRGN) { return ExcludeClipRect(dc, -5, -5, 50, 50); }, NULLREGION,
         {0, 0, 0, 0}, {}, {{15, 15}}},
        {"select none: unclipped again", [](HDC dc, HRGN) { return SelectClipRgn(dc, nullptr); }, SIMPLEREGION,
         {0, 0, 40, 40}, {{0, 0}, {39, 39}}, {}},
    };
    RECT all{0, 0, 40, 40};
    HBRUSH white = CreateSolidBrush(WHITE);
    for (const auto& s : STEPS) {
        EXPECT_EQ(s.step(c.dc, band), s.expected) << s.name;
        RECT box;
        EXPECT_EQ(GetClipBox(c.dc, &box), s.expected) << s.name;
        EXPECT_TRUE(sameRect(box, s.box)) << s.name << ": " << box.left << "," << box.top << "," << box.right
                                          << "," << box.bottom;
        // Filled white unclipped, red through the clip, and read back unclipped.
        HRGN saved = CreateRectRgn(0, 0, 0, 0);
        // GetClipRgn copies the clip into an existing region and answers 1, or answers 0 when no
        // clip is set.
        const int had = GetClipRgn(c.dc, saved);
        // The saved state brings the step's clip back after the unclipped white fill, which wipes
        // the red of the previous row.
        SaveDC(c.dc);
        SelectClipRgn(c.dc, nullptr);
        FillRect(c.dc, &all, white);
        RestoreDC(c.dc, -1);
        FillRect(c.dc, &all, red);
        SelectClipRgn(c.dc, nullptr);
        for (POINT p : s.painted) EXPECT_EQ(c.at(p.x, p.y), RED) << s.name << " " << p.x << "," << p.y;
        for (POINT p : s.untouched) EXPECT_EQ(c.at(p.x, p.y), WHITE) << s.name << " " << p.x << "," << p.y;
        // Reading back removed the clip, and the next row needs it to build on. With no clip to
        // begin with, the context is already as the step left it.
        if (had == 1) SelectClipRgn(c.dc, saved);
        DeleteObject(saved);
    }
    // The selected clip is a copy: changing the region afterwards changes nothing.
    SelectClipRgn(c.dc, band);
    SetRectRgn(band, 0, 0, 1, 1);
    RECT box;
    GetClipBox(c.dc, &box);
    EXPECT_TRUE(sameRect(box, RECT{0, 10, 40, 20}));
    DeleteObject(band);
    DeleteObject(red);
    DeleteObject(white);
}

// On a window context the clip is in client coordinates and still within the window.
TEST_F(GdiClip, WindowClipIsInClientCoordinates) {
    wmtest::registerTestClass();
    HWND top = wmtest::createTop();
    // The child is 60 wide and 40 high, which is the clip box expected below with its origin at 0,
    // 0 instead of 20, 30.
    HWND child = wmtest::createChild(top, 1, RECT{20, 30, 80, 70});
    dev::runUntilIdle();
    HDC dc = GetDC(child);
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_TRUE(sameRect(box, RECT{0, 0, 60, 40}));
    // The requested rectangle reaches to 100, 100, but the window ends at 60, 40, so what remains
    // is 50, 30, 60, 40.
    EXPECT_EQ(IntersectClipRect(dc, 50, 30, 100, 100), SIMPLEREGION);
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_TRUE(sameRect(box, RECT{50, 30, 60, 40}));
    HBRUSH red = CreateSolidBrush(RED);
    // Larger than the child on each side, so only the clip limits the fill.
    RECT all{-100, -100, 300, 300};
    FillRect(dc, &all, red);
    EXPECT_EQ(GetPixel(dc, 50, 30), RED);
    EXPECT_NE(GetPixel(dc, 49, 30), RED);
    ReleaseDC(child, dc);
    DeleteObject(red);
}

// SaveDC keeps the objects, colours, modes, position, alignment and clip; RestoreDC takes a
// depth SaveDC answered or counts back from the latest, and refuses what is not there.
TEST_F(GdiClip, SaveAndRestoreStates) {
    Canvas c(20, 20);
    HPEN pen = CreatePen(PS_DOT, 1, RED);
    const HGDIOBJ firstPen = GetCurrentObject(c.dc, OBJ_PEN);
    // State 1 holds the context as created; the checks after the restore to depth 1 compare with
    // it.
    EXPECT_EQ(SaveDC(c.dc), 1);
    SelectObject(c.dc, pen);
    SetBkColor(c.dc, RGB(1, 2, 3));
    SetTextColor(c.dc, RGB(4, 5, 6));
    SetBkMode(c.dc, TRANSPARENT);
    SetTextAlign(c.dc, TA_BASELINE | TA_RIGHT);
    SetPolyFillMode(c.dc, WINDING);
    MoveToEx(c.dc, 7, 8, nullptr);
    IntersectClipRect(c.dc, 0, 0, 5, 5);
    EXPECT_EQ(SaveDC(c.dc), 2);
    SetBkColor(c.dc, RGB(9, 9, 9));
    SelectClipRgn(c.dc, nullptr);
    EXPECT_EQ(SaveDC(c.dc), 3);

    EXPECT_TRUE(RestoreDC(c.dc, -1));  // back to state 3: nothing changed since
    EXPECT_EQ(GetBkColor(c.dc), RGB(9, 9, 9));
    EXPECT_TRUE(RestoreDC(c.dc, -1));  // state 2
    EXPECT_EQ(GetBkColor(c.dc), RGB(1, 2, 3));
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    EXPECT_TRUE(sameRect(box, RECT{0, 0, 5, 5}));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), pen);
    EXPECT_EQ(GetTextAlign(c.dc), static_cast<UINT>(TA_BASELINE | TA_RIGHT));
    // Two restores removed states 3 and 2, leaving one, so the next save answers 2 again.
    EXPECT_EQ(SaveDC(c.dc), 2);

    // Two states are saved at this point. Depth 0 names none, 3 is past the latest, and -3 counts
    // back past the first, since -1 is state 2 and -2 is state 1.
    const struct {
        int which;
        bool ok;
    } BAD[] = {{0, false}, {3, false}, {-3, false}};
    for (const auto& b : BAD) {
        EXPECT_FALSE(RestoreDC(c.dc, b.which)) << b.which;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    EXPECT_TRUE(RestoreDC(c.dc, 1));  // by depth: everything after it goes too
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), firstPen);
    EXPECT_EQ(GetBkColor(c.dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
    EXPECT_EQ(GetTextAlign(c.dc), 0u);
    EXPECT_EQ(GetPolyFillMode(c.dc), ALTERNATE);
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    EXPECT_TRUE(sameRect(box, RECT{0, 0, 20, 20}));
    POINT at;
    // MoveToEx hands back the position it replaces, which shows that the move to 7, 8 was undone.
    MoveToEx(c.dc, 0, 0, &at);
    EXPECT_EQ(at.x, 0);
    EXPECT_FALSE(RestoreDC(c.dc, -1));  // nothing saved any more
    EXPECT_EQ(SaveDC(nullptr), 0);
    // The restore to state 1 selected the first pen again, so this one is no longer in use by the
    // context when it is deleted.
    EXPECT_TRUE(DeleteObject(pen));
}

}  // namespace
