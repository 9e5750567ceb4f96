// Mapping modes, regions of every shape and the contexts' extra calls: conversions that round
// trip, the fixed modes' scale, MM_ISOTROPIC's equal units, zero extents refused, drawing and
// clipping in logical units, elliptic and polygon regions by both fill rules, and a picture.
#include "platform/device.h"
#include "tests/platform/test_gdi_support.h"
#include "tests/support/device_fixture.h"
#include "tests/support/refimage.h"

#include <cmath>
#include <vector>

using gditest::Canvas;

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);

// Device points and back: every mode's conversions undo each other where a logical unit is
// no larger than a pixel; the other way round for modes whose unit is larger.
void expectRoundTrip(HDC dc, const char* what) {
    const POINT device[] = {{0, 0}, {1, 0}, {0, 1}, {17, -3}, {-240, 320}, {1000, 999}};
    for (POINT p : device) {
        POINT q = p;
        ASSERT_TRUE(DPtoLP(dc, &q, 1));
        ASSERT_TRUE(LPtoDP(dc, &q, 1));
        EXPECT_EQ(q.x, p.x) << what;
        EXPECT_EQ(q.y, p.y) << what;
    }
}

}  // namespace

class GdiMapping : public testsupport::DeviceTest {};

TEST_F(GdiMapping, EveryModeRoundTripsAndTheFixedOnesKeepTheirScale) {
    Canvas c(8, 8);
    struct Mode {
        int mode;
        int unitsPerInch;  // 0: not a fixed mode
    };
    const Mode modes[] = {{MM_TEXT, 0},           {MM_LOMETRIC, 254}, {MM_HIMETRIC, 2540}, {MM_LOENGLISH, 100},
                          {MM_HIENGLISH, 1000},   {MM_TWIPS, 1440},   {MM_ISOTROPIC, 0},   {MM_ANISOTROPIC, 0}};
    for (const Mode& m : modes) {
        EXPECT_NE(SetMapMode(c.dc, m.mode), 0);
        EXPECT_EQ(GetMapMode(c.dc), m.mode);
        SetViewportOrgEx(c.dc, 5, 7, nullptr);
        SetWindowOrgEx(c.dc, -3, 2, nullptr);
        expectRoundTrip(c.dc, "mode");
        if (m.unitsPerInch) {
            // One inch is the dpi's pixels, and y goes up.
            POINT p[2] = {{-3, 2}, {-3 + m.unitsPerInch, 2 + m.unitsPerInch}};
            LPtoDP(c.dc, p, 2);
            EXPECT_EQ(p[1].x - p[0].x, 96) << m.mode;
            EXPECT_EQ(p[1].y - p[0].y, -96) << m.mode;
            // Extents are ignored in the fixed modes.
            SIZE before{}, after{};
            GetWindowExtEx(c.dc, &before);
            EXPECT_TRUE(SetWindowExtEx(c.dc, 3, 3, nullptr));
            GetWindowExtEx(c.dc, &after);
            EXPECT_EQ(after.cx, before.cx);
        }
        SetViewportOrgEx(c.dc, 0, 0, nullptr);
        SetWindowOrgEx(c.dc, 0, 0, nullptr);
    }
    // A scale-up mode: logical points go to device and back exactly.
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowExtEx(c.dc, 10, 10, nullptr);
    SetViewportExtEx(c.dc, 30, -20, nullptr);
    POINT p{7, -4};
    LPtoDP(c.dc, &p, 1);
    EXPECT_EQ(p.x, 21);
    EXPECT_EQ(p.y, 8);
    DPtoLP(c.dc, &p, 1);
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, -4);
    OffsetViewportOrgEx(c.dc, 2, 3, nullptr);
    OffsetWindowOrgEx(c.dc, 1, 1, nullptr);
    POINT o{}, w{};
    GetViewportOrgEx(c.dc, &o);
    GetWindowOrgEx(c.dc, &w);
    EXPECT_EQ(o.x, 2);
    EXPECT_EQ(w.y, 1);
    SIZE ext{};
    EXPECT_TRUE(ScaleViewportExtEx(c.dc, 1, 2, 3, 1, nullptr));
    GetViewportExtEx(c.dc, &ext);
    EXPECT_EQ(ext.cx, 15);
    EXPECT_EQ(ext.cy, -60);
}

// MM_ISOTROPIC shrinks the axis that would get the larger unit; a zero extent or scale changes
// nothing and fails; a bad mode is refused.
TEST_F(GdiMapping, IsotropicUnitsAndRefusedExtents) {
    Canvas c(8, 8);
    SetMapMode(c.dc, MM_ISOTROPIC);
    SetWindowExtEx(c.dc, 1000, 1000, nullptr);
    SetViewportExtEx(c.dc, 200, -100, nullptr);
    SIZE v{};
    GetViewportExtEx(c.dc, &v);
    EXPECT_EQ(v.cx, 100);
    EXPECT_EQ(v.cy, -100);
    SIZE prev{};
    EXPECT_FALSE(SetWindowExtEx(c.dc, 0, 5, &prev));
    EXPECT_EQ(prev.cx, 1000);
    EXPECT_FALSE(SetViewportExtEx(c.dc, 5, 0, nullptr));
    EXPECT_FALSE(ScaleWindowExtEx(c.dc, 1, 0, 1, 1, nullptr));
    EXPECT_FALSE(ScaleViewportExtEx(c.dc, 0, 1, 1, 1, nullptr));
    SIZE w{};
    GetWindowExtEx(c.dc, &w);
    GetViewportExtEx(c.dc, &v);
    EXPECT_EQ(w.cx, 1000);
    EXPECT_EQ(w.cy, 1000);
    EXPECT_EQ(v.cx, 100);
    EXPECT_EQ(v.cy, -100);
    SetLastError(0);
    EXPECT_EQ(SetMapMode(c.dc, 0), 0);
    EXPECT_EQ(SetMapMode(c.dc, MM_ANISOTROPIC + 1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetMapMode(c.dc), MM_ISOTROPIC);
    HDC fake = reinterpret_cast<HDC>(static_cast<uintptr_t>(0x48004321));
    POINT p{1, 1};
    EXPECT_FALSE(LPtoDP(fake, &p, 1));
    EXPECT_FALSE(SetViewportOrgEx(fake, 1, 1, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // The state is saved and restored with the rest.
    const int saved = SaveDC(c.dc);
    SetMapMode(c.dc, MM_TEXT);
    RestoreDC(c.dc, saved);
    EXPECT_EQ(GetMapMode(c.dc), MM_ISOTROPIC);
}

// Drawing calls and clipping take logical units: at twice the scale with the origin moved
// every shape lands on the pixels LPtoDP names; a selected region stays in device units.
TEST_F(GdiMapping, DrawingAndClippingInLogicalUnits) {
    Canvas c(60, 60);
    // The bitmap's pixels, whatever the mapping.
    auto at = [&](int x, int y) { return engine::colorrefFromPixel(c.surface().row(y)[x]); };
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowExtEx(c.dc, 1, 1, nullptr);
    SetViewportExtEx(c.dc, 2, 2, nullptr);
    SetViewportOrgEx(c.dc, 10, 10, nullptr);
    HBRUSH red = CreateSolidBrush(RED);
    RECT r{0, 0, 5, 3};
    FillRect(c.dc, &r, red);
    EXPECT_EQ(c.ink().left, 10);
    EXPECT_EQ(c.ink().top, 10);
    EXPECT_EQ(c.ink().right, 20);
    EXPECT_EQ(c.ink().bottom, 16);
    RECT box{};
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, -5);
    EXPECT_EQ(box.right, 25);
    // A clip rectangle in logical units, a region in device units.
    IntersectClipRect(c.dc, 10, 10, 15, 15);  // device 30..40
    RECT all{-5, -5, 25, 25};
    HBRUSH blue = CreateSolidBrush(BLUE);
    FillRect(c.dc, &all, blue);
    EXPECT_EQ(at(30, 30), BLUE);
    EXPECT_EQ(at(29, 30), WHITE);
    EXPECT_EQ(at(40, 40), WHITE);
    HRGN device = CreateRectRgn(0, 0, 12, 12);
    SelectClipRgn(c.dc, device);
    FillRect(c.dc, &all, blue);
    EXPECT_EQ(at(11, 11), BLUE);
    EXPECT_EQ(at(12, 11), RED);
    SelectClipRgn(c.dc, nullptr);
    // A line and a pixel land where LPtoDP says.
    MoveToEx(c.dc, 20, 0, nullptr);
    LineTo(c.dc, 20, 10);
    EXPECT_EQ(at(50, 10), RGB(0, 0, 0));
    EXPECT_EQ(at(50, 29), RGB(0, 0, 0));
    EXPECT_EQ(at(50, 30), WHITE) << "the end point stays out";
    SetPixel(c.dc, 22, 22, RED);
    EXPECT_EQ(at(54, 54), RED);
    EXPECT_EQ(GetPixel(c.dc, 22, 22), RED);
    DeleteObject(device);
    DeleteObject(red);
    DeleteObject(blue);
}

// A font's height is in logical units: the same font at twice the scale draws twice as tall,
// and the measures come back in logical units.
TEST_F(GdiMapping, TextScalesWithTheMappingAndMeasuresInLogicalUnits) {
    HFONT font = gditest::makeFont(u"Tahoma", -12, ANSI_CHARSET);
    Canvas plain(200, 80), scaled(200, 80);
    for (Canvas* c : {&plain, &scaled}) {
        SelectObject(c->dc, font);
        SetBkMode(c->dc, TRANSPARENT);
    }
    SetMapMode(scaled.dc, MM_ISOTROPIC);
    SetWindowExtEx(scaled.dc, 1, 1, nullptr);
    SetViewportExtEx(scaled.dc, 2, 2, nullptr);
    TextOutW(plain.dc, 0, 0, u"Height", 6);
    TextOutW(scaled.dc, 0, 0, u"Height", 6);
    const RECT a = plain.ink(), b = scaled.ink();
    EXPECT_NEAR(b.bottom - b.top, 2 * (a.bottom - a.top), 2);
    EXPECT_NEAR(b.right - b.left, 2 * (a.right - a.left), 4);
    TEXTMETRICW tp{}, ts{};
    GetTextMetricsW(plain.dc, &tp);
    GetTextMetricsW(scaled.dc, &ts);
    EXPECT_NEAR(ts.tmHeight, tp.tmHeight, 1);
    SIZE sp{}, ss{};
    GetTextExtentPoint32W(plain.dc, u"Height", 6, &sp);
    GetTextExtentPoint32W(scaled.dc, u"Height", 6, &ss);
    EXPECT_NEAR(ss.cx, sp.cx, 2);
    RECT calc{0, 0, 0, 0};
    DrawTextW(scaled.dc, u"Height", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_NEAR(calc.right, sp.cx, 2);
    EXPECT_NEAR(calc.bottom, tp.tmHeight, 1);
    // The extra space after each character widens the text by that much a character.
    EXPECT_EQ(SetTextCharacterExtra(plain.dc, 3), 0);
    EXPECT_EQ(GetTextCharacterExtra(plain.dc), 3);
    SIZE wide{};
    GetTextExtentPoint32W(plain.dc, u"Height", 6, &wide);
    EXPECT_EQ(wide.cx, sp.cx + 18);
    int widths[3] = {};
    EXPECT_TRUE(GetCharWidth32W(plain.dc, 'a', 'c', widths));
    EXPECT_GT(widths[0], 0);
    WCHAR face[LF_FACESIZE] = {};
    EXPECT_EQ(GetTextFaceW(plain.dc, LF_FACESIZE, face), 6);
    EXPECT_EQ(std::u16string(face), u"Tahoma");
    EXPECT_EQ(GetTextFaceW(plain.dc, 0, nullptr), 7);
    EXPECT_FALSE(GetCharWidth32W(plain.dc, 'c', 'a', widths));
    for (Canvas* c : {&plain, &scaled}) SelectObject(c->dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// Elliptic, rounded and polygon regions hold the pixels whose centres lie inside; a star's
// middle is inside by the winding rule and outside by the alternate one; nested squares make
// a hole by the alternate rule.
TEST_F(GdiMapping, RegionsOfEveryShapeAndBothFillRules) {
    HRGN ellipse = CreateEllipticRgn(0, 0, 40, 20);
    EXPECT_TRUE(PtInRegion(ellipse, 20, 10));
    EXPECT_FALSE(PtInRegion(ellipse, 1, 1));
    EXPECT_FALSE(PtInRegion(ellipse, 39, 19));
    RECT box{};
    EXPECT_EQ(GetRgnBox(ellipse, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 40);
    RECT r{0, 0, 40, 20};
    HRGN same = CreateEllipticRgnIndirect(&r);
    EXPECT_TRUE(EqualRgn(ellipse, same));
    HRGN rounded = CreateRoundRectRgn(0, 0, 40, 20, 10, 10);
    EXPECT_TRUE(PtInRegion(rounded, 5, 10));
    EXPECT_FALSE(PtInRegion(rounded, 0, 0));
    EXPECT_TRUE(PtInRegion(rounded, 20, 0));
    const POINT star[] = {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
    HRGN alternate = CreatePolygonRgn(star, 5, ALTERNATE);
    HRGN winding = CreatePolygonRgn(star, 5, WINDING);
    EXPECT_FALSE(PtInRegion(alternate, 20, 20));
    EXPECT_TRUE(PtInRegion(winding, 20, 20));
    EXPECT_TRUE(PtInRegion(alternate, 20, 5));
    const POINT squares[] = {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {10, 10}, {20, 10}, {20, 20}, {10, 20}};
    const int counts[] = {4, 4};
    HRGN holed = CreatePolyPolygonRgn(squares, counts, 2, ALTERNATE);
    HRGN filled = CreatePolyPolygonRgn(squares, counts, 2, WINDING);
    EXPECT_FALSE(PtInRegion(holed, 15, 15));
    EXPECT_TRUE(PtInRegion(holed, 5, 15));
    EXPECT_TRUE(PtInRegion(filled, 15, 15));
    // Bad counts and modes are refused.
    SetLastError(0);
    EXPECT_EQ(CreatePolygonRgn(star, 1, ALTERNATE), nullptr);
    EXPECT_EQ(CreatePolygonRgn(star, 5, 3), nullptr);
    EXPECT_EQ(CreatePolyPolygonRgn(squares, counts, 0, WINDING), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A region's paints: the brush over it, its edge, its inversion.
    Canvas c(50, 50);
    HBRUSH red = CreateSolidBrush(RED);
    EXPECT_TRUE(FillRgn(c.dc, ellipse, red));
    EXPECT_EQ(c.at(20, 10), RED);
    EXPECT_TRUE(InvertRgn(c.dc, ellipse));
    EXPECT_EQ(c.at(20, 10), RGB(0, 255, 255));
    Canvas f(50, 50);
    EXPECT_TRUE(FrameRgn(f.dc, holed, red, 2, 2));
    EXPECT_EQ(f.at(0, 15), RED);
    EXPECT_EQ(f.at(1, 15), RED);
    EXPECT_EQ(f.at(2, 15), WHITE);
    EXPECT_EQ(f.at(9, 15), RED) << "the hole's edge too";
    SelectObject(f.dc, red);
    EXPECT_TRUE(PaintRgn(f.dc, winding));
    EXPECT_EQ(f.at(20, 20), RED);
    for (HRGN h : {ellipse, same, rounded, alternate, winding, holed, filled}) DeleteObject(h);
    DeleteObject(red);
}

// The display's own contexts, GetDCEx's options, and a locked window that draws nothing.
TEST_F(GdiMapping, DisplayContextsAndLockedWindows) {
    HDC display = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(GetDeviceCaps(display, HORZRES), dev::config().screenWidth);
    EXPECT_EQ(ReleaseDC(nullptr, display), 0) << "made by CreateDC: freed by DeleteDC";
    EXPECT_TRUE(DeleteDC(display));
    HDC info = CreateICW(u"display", nullptr, nullptr, nullptr);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(GetDeviceCaps(info, LOGPIXELSY), 96);
    RECT clip{};
    EXPECT_EQ(GetClipBox(info, &clip), NULLREGION) << "an information context draws nothing";
    EXPECT_TRUE(DeleteDC(info));
    SetLastError(0);
    EXPECT_EQ(CreateDCW(u"WINSPOOL", u"Printer", nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"MappingProbe";
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, u"MappingProbe", u"", WS_POPUP | WS_VISIBLE, 10, 10, 50, 40, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    HDC dc = GetDCEx(w, nullptr, DCX_CACHE | DCX_CLIPCHILDREN);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right, 50);
    ReleaseDC(w, dc);
    // A region of the screen limits what the context reaches (the window's client area starts
    // at 10, 10 on the screen, below the top bar).
    HRGN part = CreateRectRgn(10, 40, 30, 50);
    dc = GetDCEx(w, part, DCX_INTERSECTRGN);
    GetClipBox(dc, &clip);
    EXPECT_EQ(clip.top, 30);
    EXPECT_EQ(clip.right, 20);
    EXPECT_EQ(clip.bottom, 40);
    ReleaseDC(w, dc);
    DeleteObject(part);
    EXPECT_TRUE(LockWindowUpdate(w));
    EXPECT_FALSE(LockWindowUpdate(GetDesktopWindow())) << "one window at a time";
    dc = GetDC(w);
    EXPECT_EQ(GetClipBox(dc, &clip), NULLREGION);
    ReleaseDC(w, dc);
    dc = GetDCEx(w, nullptr, DCX_LOCKWINDOWUPDATE);
    EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
    ReleaseDC(w, dc);
    ValidateRect(w, nullptr);
    EXPECT_TRUE(LockWindowUpdate(nullptr));
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE)) << "unlocked: drawn again";
    SetLastError(0);
    EXPECT_EQ(GetDCEx(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7777)), nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    DestroyWindow(w);
}

// A clock face in MM_ISOTROPIC with the y axis up, text in MM_LOMETRIC, a stretched and a
// clipped drawing in MM_ANISOTROPIC, and region paints.
TEST_F(GdiMapping, MappingPicture) {
    Canvas c(240, 120);
    const int saved = SaveDC(c.dc);
    SetMapMode(c.dc, MM_ISOTROPIC);
    SetWindowExtEx(c.dc, 1000, 1000, nullptr);
    SetViewportExtEx(c.dc, 55, -55, nullptr);
    SetViewportOrgEx(c.dc, 60, 60, nullptr);
    HPEN pen = CreatePen(PS_SOLID, 40, RGB(30, 60, 140));
    HGDIOBJ oldPen = SelectObject(c.dc, pen);
    HBRUSH face = CreateSolidBrush(RGB(250, 240, 200));
    HGDIOBJ oldBrush = SelectObject(c.dc, face);
    Ellipse(c.dc, -1000, -1000, 1000, 1000);
    for (int i = 0; i < 12; ++i) {
        const double a = i * 3.14159265358979 / 6;
        MoveToEx(c.dc, static_cast<int>(850 * std::sin(a)), static_cast<int>(850 * std::cos(a)), nullptr);
        LineTo(c.dc, static_cast<int>(950 * std::sin(a)), static_cast<int>(950 * std::cos(a)));
    }
    const POINT hour[] = {{0, -100}, {60, 0}, {0, 550}, {-60, 0}};
    Polygon(c.dc, hour, 4);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 700, -300);
    SelectObject(c.dc, oldPen);
    SelectObject(c.dc, oldBrush);
    RestoreDC(c.dc, saved);
    SetMapMode(c.dc, MM_LOMETRIC);
    SetViewportOrgEx(c.dc, 124, 8, nullptr);
    HFONT font = gditest::makeFont(u"Tahoma", -40, ANSI_CHARSET);  // 4 mm
    HGDIOBJ oldFont = SelectObject(c.dc, font);
    SetBkMode(c.dc, TRANSPARENT);
    TextOutW(c.dc, 0, 0, u"4 mm text", 9);
    Rectangle(c.dc, 0, -60, 254, -100);  // an inch wide
    SelectObject(c.dc, oldFont);
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowExtEx(c.dc, 10, 10, nullptr);
    SetViewportExtEx(c.dc, 30, 15, nullptr);
    SetViewportOrgEx(c.dc, 124, 40, nullptr);
    IntersectClipRect(c.dc, 0, 0, 30, 30);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 0, 0));
    oldBrush = SelectObject(c.dc, hatch);
    RoundRect(c.dc, 2, 2, 36, 36, 10, 10);
    SelectClipRgn(c.dc, nullptr);
    SelectObject(c.dc, oldBrush);
    SetMapMode(c.dc, MM_TEXT);
    SetViewportOrgEx(c.dc, 0, 0, nullptr);
    const POINT star[] = {{200, 44}, {224, 116}, {164, 70}, {236, 70}, {176, 116}};
    HRGN winding = CreatePolygonRgn(star, 5, WINDING);
    HBRUSH green = CreateSolidBrush(RGB(0, 150, 60));
    FillRgn(c.dc, winding, green);
    HRGN alternate = CreatePolygonRgn(star, 5, ALTERNATE);
    InvertRgn(c.dc, alternate);
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(face), static_cast<HGDIOBJ>(font),
                      static_cast<HGDIOBJ>(hatch), static_cast<HGDIOBJ>(winding), static_cast<HGDIOBJ>(green),
                      static_cast<HGDIOBJ>(alternate)})
        DeleteObject(o);
    testsupport::expectMatchesReference(c.surface(), RECT{0, 0, 240, 120}, "tests/platform/ref_imgs/gdi_mapping_96.png");
}
