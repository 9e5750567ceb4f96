// System metrics and device capabilities against what the device draws: a caption's height and
// a scroll bar's width as drawn, a full-screen window's client area, the icons' size, the dpi's
// scaling, the fixed modes' millimetres, and 0 for what the device does not have.
#include "platform/device.h"
#include "tests/support/device_fixture.h"

#include <vector>

namespace {

struct Dpi : testsupport::DeviceTest {
    int dpi = 96;
    dev::Config deviceConfig() override {
        dev::Config c = testsupport::DeviceTest::deviceConfig();
        c.dpi = dpi;
        return c;
    }
};
struct Metrics96 : Dpi {};
struct Metrics192 : Dpi {
    Metrics192() { dpi = 192; }
};

uint32_t screenAt(int x, int y) {
    const dev::Frame f = dev::screen();
    return f.pixels[static_cast<size_t>(y) * f.width + x] & 0x00FFFFFF;
}

// The rows of the screen's column x, from y down, that keep the colour y has.
int runDown(int x, int y) {
    const uint32_t c = screenAt(x, y);
    int n = 0;
    while (y + n < dev::screen().height && screenAt(x, y + n) == c) ++n;
    return n;
}

// A window with a caption and both scroll bars, painted: its caption strip is SM_CYCAPTION
// rows of the caption's colour, its bars SM_CXVSCROLL and SM_CYHSCROLL pixels across, and the
// client area is what is left.
void expectDrawnAsMeasured() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = u"MetricsProbe";
    RegisterClassW(&wc);
    const int top = GetSystemMetrics(SM_CYSCREEN) / 3;
    HWND w = CreateWindowExW(0, u"MetricsProbe", u"", WS_POPUP | WS_CAPTION | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE,
                             10, top, 150, 150, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    UpdateWindow(w);
    RECT window{}, client{};
    GetWindowRect(w, &window);
    GetClientRect(w, &client);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(origin.y - window.top, caption);
    EXPECT_EQ(runDown(window.left + 2, window.top), caption) << "the caption strip as drawn";
    const int vbar = GetSystemMetrics(SM_CXVSCROLL), hbar = GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_EQ(window.right - (origin.x + client.right), vbar);
    EXPECT_EQ(window.bottom - (origin.y + client.bottom), hbar);
    // The bars are drawn over exactly those pixels: the client's white stops where they start.
    const int midY = origin.y + client.bottom / 2, midX = origin.x + client.right / 2;
    EXPECT_EQ(screenAt(origin.x + client.right - 1, midY), 0xFFFFFFu);
    EXPECT_NE(screenAt(origin.x + client.right, midY), 0xFFFFFFu);
    EXPECT_NE(screenAt(window.right - 1, midY), 0xFFFFFFu);
    EXPECT_EQ(screenAt(midX, origin.y + client.bottom - 1), 0xFFFFFFu);
    EXPECT_NE(screenAt(midX, origin.y + client.bottom), 0xFFFFFFu);
    // AdjustWindowRect adds the caption and only the caption (no frame is drawn).
    RECT r{0, 0, 100, 100};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    EXPECT_EQ(r.top, -caption);
    EXPECT_EQ(r.left, -GetSystemMetrics(SM_CXFRAME));
    DestroyWindow(w);
    // A full-screen window's client area is SM_CXFULLSCREEN by SM_CYFULLSCREEN.
    HWND full = CreateWindowExW(0, u"MetricsProbe", u"full", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    GetClientRect(full, &client);
    EXPECT_EQ(client.right, GetSystemMetrics(SM_CXFULLSCREEN));
    EXPECT_EQ(client.bottom, GetSystemMetrics(SM_CYFULLSCREEN));
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(work.bottom - work.top, GetSystemMetrics(SM_CYMAXIMIZED));
    DestroyWindow(full);
    // The system's icons are SM_CXICON across.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 100, 100);
    HGDIOBJ old = SelectObject(memory, canvas);
    PatBlt(memory, 0, 0, 100, 100, WHITENESS);
    DrawIcon(memory, 0, 0, LoadIconW(nullptr, IDI_APPLICATION));
    int right = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (GetPixel(memory, x, y) != RGB(255, 255, 255)) right = std::max(right, x + 1);
    EXPECT_LE(right, GetSystemMetrics(SM_CXICON));
    EXPECT_GT(right, GetSystemMetrics(SM_CXICON) * 3 / 4);
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

}  // namespace

TEST_F(Metrics96, CaptionsBarsAndIconsAreDrawnAsTheMetricsSay) { expectDrawnAsMeasured(); }
TEST_F(Metrics192, CaptionsBarsAndIconsAreDrawnAsTheMetricsSay) { expectDrawnAsMeasured(); }

// Sizes scale with the dpi; counts, flags and one-pixel lines do not; what the device lacks,
// and indexes the system does not know, are 0.
TEST_F(Metrics192, SizesScaleWithTheDpiAndTheRestDoesNot) {
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 48);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 26);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 40);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 64);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXFOCUSBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CMOUSEBUTTONS), 2);
    EXPECT_EQ(GetSystemMetrics(SM_MOUSEWHEELPRESENT), 1);
    EXPECT_EQ(GetSystemMetrics(SM_DBCSENABLED), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CXSCREEN));
    for (int lacking : {SM_CXFRAME, SM_CXDLGFRAME, SM_DEBUG, SM_SWAPBUTTON, SM_PENWINDOWS, SM_NETWORK,
                        SM_REMOTESESSION, SM_SHUTTINGDOWN, SM_CYKANJIWINDOW, SM_RESERVED1, -1, 85, 96, 5000})
        EXPECT_EQ(GetSystemMetrics(lacking), 0) << lacking;
}

// The capabilities of the screen, for any context: its size in millimetres agrees with its
// pixels at its dpi, as MM_LOMETRIC's extents do.
TEST_F(Metrics96, DeviceCapsDescribeTheScreen) {
    HDC dc = GetDC(nullptr);
    const int mm = GetDeviceCaps(dc, HORZSIZE);
    EXPECT_NEAR(mm, GetDeviceCaps(dc, HORZRES) * 25.4 / GetDeviceCaps(dc, LOGPIXELSX), 0.5);
    EXPECT_NEAR(GetDeviceCaps(dc, VERTSIZE), GetDeviceCaps(dc, VERTRES) * 25.4 / GetDeviceCaps(dc, LOGPIXELSY), 0.5);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES), 32);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    EXPECT_EQ(GetDeviceCaps(dc, ASPECTX), GetDeviceCaps(dc, ASPECTY));
    EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHBLT, 0);
    EXPECT_NE(GetDeviceCaps(dc, CLIPCAPS) & CP_REGION, 0);
    EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 0);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 0);
    EXPECT_EQ(GetDeviceCaps(dc, 9999), 0);
    SetMapMode(dc, MM_LOMETRIC);
    SIZE ext{};
    GetWindowExtEx(dc, &ext);
    EXPECT_NEAR(ext.cx, mm * 10, 5);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(GetDeviceCaps(nullptr, HORZRES), 0);
}
