// Start-up of the program: what the main window holds once it is up, the layout scaled to the
// screen's resolution, the single-instance check, and the failures that end it quietly.
#include "tests/app/navuro_fixture.h"

#include <algorithm>
#include <cstdint>

using namespace navurotest;

namespace {

// Starts the program on a simulated device and checks the outcome through list messages, window
// rectangles and presented pixels. Most tests go through startProgram, which stops short of the
// message loop; the failure cases run WinMain itself, since its return value and what it leaves
// behind are the point. Message hooks and the frame sink are installed before the start, because
// what they record happens during it, and are removed afterwards because their lambdas refer to
// locals of the test.
class StartupTest : public NavuroTest {};

TEST_F(StartupTest, ListHoldsTheHundredItemsInTheirFormat) {
    startProgram();
    ASSERT_EQ(list(SLM_GETCOUNT), 100);
    struct Case {
        LONG index;
        const char16_t* text;
    };
    // The number is padded to two digits in all three places, so 7 reads 07; the cases take the
    // first item, a one-digit one and the last.
    const Case cases[] = {{0, u"TTTT00 VVVV00\nSSSSSSSSSSSSSSSS00"},
                          {7, u"TTTT07 VVVV07\nSSSSSSSSSSSSSSSS07"},
                          {99, u"TTTT99 VVVV99\nSSSSSSSSSSSSSSSS99"}};
    for (const Case& c : cases) {
        ListItem item{};
        ASSERT_EQ(list(SLM_GETITEM, c.index, reinterpret_cast<LPARAM>(&item)), 0);
        EXPECT_EQ(std::u16string(item.text), c.text) << "item " << c.index;
        EXPECT_EQ(item.flags, 0u) << "item " << c.index;
        // The text is compared before this call, since the item is given back here and its text
        // must not be read afterwards.
        list(SLM_FREEITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
}

TEST_F(StartupTest, RowsAreTwoLinesOfTheProgramsFontInItsColours) {
    startProgram();
    HDC dc = GetDC(listWindow);
    HGDIOBJ old = SelectObject(dc, appFont);
    TEXTMETRICW tm{};
    // The font is measured on the list's own device context instead of assuming a height: a
    // tmHeight of 14 would call for rows of 28.
    ASSERT_TRUE(GetTextMetricsW(dc, &tm));
    SelectObject(dc, old);
    ReleaseDC(listWindow, dc);
    ASSERT_GT(tm.tmHeight, 0);
    EXPECT_EQ(defaultHeight(), 2 * tm.tmHeight);
    EXPECT_EQ(SendMessageW(statusLabel, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(appFont));

    // A COLORREF holds blue in its high byte, so 0x402020 is red 0x20, green 0x20, blue 0x40. The
    // order follows the index i given to SLM_GETCOLOR; entry 4 is the item ground that the pixel
    // check below looks for.
    const COLORREF expected[SLC_COUNT] = {0xE0E0E0, 0xF0F0F0, 0x202020, 0x404040,
                                          0x402020, 0xF08080, 0xFF0000, 0x000000,
                                          0x808080, 0xFFFFFF, 0xF08080};
    for (int i = 0; i < SLC_COUNT; ++i) {
        EXPECT_EQ(static_cast<COLORREF>(list(SLM_GETCOLOR(i))), expected[i]) << "colour " << i;
    }
    // The first row shows on the screen in the item ground.
    EXPECT_EQ(listPixel(1, 1), 0x402020u);
}

TEST_F(StartupTest, CircularModeStartsOffWithItsMarkClear) {
    startProgram();
    ASSERT_NE(menuBar, nullptr);
    ASSERT_NE(loopMenu(), nullptr);
    // GetMenuState returns 0xFFFFFFFF for an item it cannot find, which has the MF_CHECKED bit
    // set, so a clear mark also shows that the menu holds IDM_LOOP.
    EXPECT_FALSE(loopChecked());
    EXPECT_EQ(list(SLM_GETOPTIONS, SLO_LOOP), 0);
    EXPECT_EQ(GetFocus(), listWindow);
}

// Every presented frame is kept; the label's area must never show more than the centred 0.
TEST_F(StartupTest, LabelReadsZeroCentredAndItsPlaceholderIsNeverPresented) {
    struct Shot {
        std::vector<uint32_t> pixels;
        int width;
    };
    std::vector<Shot> frames;
    dev::setFrameSink([&frames](const dev::Frame& f) {
        // Copies the pixels, so each Shot keeps its own picture however the screen changes later.
        frames.push_back({std::vector<uint32_t>(f.pixels, f.pixels + f.width * f.height), f.width});
    });
    startProgram();
    dev::setFrameSink(nullptr);
    EXPECT_EQ(windowText(statusLabel), u"0");
    EXPECT_TRUE(GetWindowLongW(statusLabel, GWL_STYLE) & SS_CENTER);
    ASSERT_FALSE(frames.empty());

    RECT label;
    GetWindowRect(statusLabel, &label);
    auto at = [](const Shot& s, int x, int y) { return s.pixels[y * s.width + x]; };
    // The ink of the final 0: the columns that differ from the label's ground.
    const Shot& last = frames.back();
    uint32_t ground = at(last, label.left, label.top);
    // The bounds start crossed: for a label from 10 to 230 they are 230 and 9. If no pixel differs
    // from the ground they stay crossed, and the assertion after the loops reports an empty label.
    int inkLeft = label.right, inkRight = label.left - 1;
    for (int y = label.top; y < label.bottom; ++y) {
        for (int x = label.left; x < label.right; ++x) {
            if (at(last, x, y) != ground) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    ASSERT_LE(inkLeft, inkRight) << "the label shows no text";
    int centre = (label.left + label.right) / 2;
    // Two pixels of slack cover the halving of odd widths and a digit that does not sit exactly in
    // the middle of its cell.
    EXPECT_LE(std::abs((inkLeft + inkRight) / 2 - centre), 2);
    // Outside the 0's columns every frame shows one uniform ground: no wider text ever.
    for (size_t n = 0; n < frames.size(); ++n) {
        // The ground is taken anew from each frame, since the area may have another colour before
        // the label is first painted. With ink from 117 to 122, columns 116 to 123 are exempt and
        // the rest must match this corner pixel.
        uint32_t first = at(frames[n], label.left, label.top);
        for (int y = label.top; y < label.bottom; ++y) {
            for (int x = label.left; x < label.right; ++x) {
                if (x < inkLeft - 1 || x > inkRight + 1) {
                    ASSERT_EQ(at(frames[n], x, y), first) << "frame " << n << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(StartupTest, SecondInstanceRaisesTheFirstAndEndsBeforeRegistering) {
    startProgram();
    HWND first = mainWindow;
    int windows = dev::liveWindows();
    // The first main window is still alive in this process, so the second call has to find it,
    // bring it to the front and return FALSE without adding a window.
    EXPECT_FALSE(initInstance(instance, SW_SHOW));
    EXPECT_EQ(dev::liveWindows(), windows);
    EXPECT_EQ(GetForegroundWindow(), first);
    EXPECT_EQ(FindWindowW(u"NAVURO", u"navuro"), first);
}

// ---- the layout at three resolutions -----------------------------------------------------------

struct DpiCase {
    int dpi;
    int width, height;  // screen
    // Expected pixels for base lengths of 10, 220, 16, 50, 220 and 190 at 96 dpi, each multiplied
    // by dpi / 96 and rounded to the nearest whole.
    LONG left, labelWidth, labelHeight, listTop, listWidth, listHeight;  // scaled base values
};

class ScaledLayoutTest : public NavuroTest, public ::testing::WithParamInterface<DpiCase> {
protected:
    // Changes just the resolution and the screen size; the rest of the device stays as in the
    // other tests.
    dev::Config deviceConfig() override {
        dev::Config c = NavuroTest::deviceConfig();
        c.dpi = GetParam().dpi;
        c.screenWidth = GetParam().width;
        c.screenHeight = GetParam().height;
        return c;
    }
};

TEST_P(ScaledLayoutTest, LengthsScaleAndTheListFillsTheClientAfterAResize) {
    const DpiCase& c = GetParam();
    EXPECT_EQ(scaleX(10), c.left);
    EXPECT_EQ(scaleX(220), c.labelWidth);
    EXPECT_EQ(scaleY(16), c.labelHeight);
    EXPECT_EQ(scaleY(50), c.listTop);
    EXPECT_EQ(scaleY(190), c.listHeight);

    // The list's creation rectangle, before the first resize replaces it.
    RECT created{};
    dev::MessageHook hook;
    // WM_CREATE carries the rectangle as passed to CreateWindowEx, relative to the parent for a
    // child window. The class name picks out the list from the other windows created during the
    // start.
    hook.enter = [&created](const dev::MessageEvent& e) {
        if (e.message != WM_CREATE) {
            return;
        }
        auto* cs = reinterpret_cast<const CREATESTRUCTW*>(e.lParam);
        if (cs->lpszClass && std::u16string(cs->lpszClass) == SWIPELIST_CLASSNAME) {
            created = {cs->x, cs->y, cs->x + cs->cx, cs->y + cs->cy};
        }
    };
    int id = dev::addMessageHook(hook);
    startProgram();
    dev::removeMessageHook(id);
    EXPECT_EQ(created.left, c.left);
    EXPECT_EQ(created.top, c.listTop);
    EXPECT_EQ(created.right - created.left, c.listWidth);
    EXPECT_EQ(created.bottom - created.top, c.listHeight);

    RECT label = rectInParent(statusLabel);
    const RECT expectedLabel = {c.left, 0, c.left + c.labelWidth, c.labelHeight};
    EXPECT_TRUE(EqualRect(&label, &expectedLabel));

    RECT mainRect;
    GetWindowRect(mainWindow, &mainRect);
    // The first size is the one the window already has, so that pass checks the layout as started;
    // the second, 137 by 169 on a 240 by 320 screen, forces a real resize.
    for (SIZE size : {SIZE{mainRect.right - mainRect.left, mainRect.bottom - mainRect.top},
                      SIZE{c.width / 2 + 17, c.height / 2 + 9}}) {
        MoveWindow(mainWindow, mainRect.left, mainRect.top, size.cx, size.cy, TRUE);
        ASSERT_TRUE(dev::runUntilIdle());
        RECT client;
        GetClientRect(mainWindow, &client);
        RECT listRect = rectInParent(listWindow);
        // A client of 240 by 268 at 96 dpi gives 10, 20, 230, 258. The margins are scaled as sums,
        // not added up after scaling: at 131 dpi scaleX(20) is 27 while twice scaleX(10) is 28, so
        // on a client 327 wide the right edge is 314 and the right margin 13, not 14.
        const RECT expectedList = {scaleX(10), scaleY(20), scaleX(10) + client.right - scaleX(20),
                                   scaleY(20) + client.bottom - scaleY(30)};
        EXPECT_TRUE(EqualRect(&listRect, &expectedList))
            << listRect.left << "," << listRect.top << "," << listRect.right << ","
            << listRect.bottom << " for a client of " << client.right << "x" << client.bottom;
        label = rectInParent(statusLabel);
        EXPECT_TRUE(EqualRect(&label, &expectedLabel)) << "the label never moves";
    }
}

// 96 leaves lengths unchanged and 192 doubles them; 131 is no whole multiple, so it exposes
// truncation: 10 becomes 13.6 and must give 14, while 50 becomes 68.2 and must give 68.
INSTANTIATE_TEST_SUITE_P(Resolutions, ScaledLayoutTest,
                         ::testing::Values(DpiCase{96, 240, 320, 10, 220, 16, 50, 220, 190},
                                           DpiCase{192, 480, 640, 20, 440, 32, 100, 440, 380},
                                           DpiCase{131, 327, 436, 14, 300, 22, 68, 300, 259}),
                         [](const ::testing::TestParamInfo<DpiCase>& info) {
                             // Test names may hold only letters, digits and underscores, hence
                             // dpi131 with no separator.
                             return "dpi" + std::to_string(info.param.dpi);
                         });

// ---- start-up failures ---------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    // Returns nothing because the ASSERT macros need a void function. A failed one leaves just the
    // lambda: the test runs on but is already marked as failed.
    std::function<void(HINSTANCE)> provoke;
};

class StartupFailureTest : public NavuroTest, public ::testing::WithParamInterface<FailureCase> {};

// Occupies a class name for this module, so that a later RegisterClassW with the same name and
// instance fails.
ATOM registerPlainClass(HINSTANCE instance, LPCWSTR name) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = name;
    return RegisterClassW(&wc);
}

TEST_P(StartupFailureTest, EndsQuietlyWithZeroAndLeavesNothingBehind) {
    GetParam().provoke(instance);
    // Counted after the provocation, so whatever that created is not charged to the program. The
    // comparison at the end allows fewer objects but no more.
    int gdiObjects = dev::liveGdiObjects();
    WCHAR empty[1] = {0};
    EXPECT_EQ(WinMain(instance, nullptr, empty, SW_SHOW), 0);
    EXPECT_EQ(FindWindowW(u"NAVURO", u"navuro"), nullptr);
    EXPECT_EQ(dev::liveWindows(), baselineWindows);
    EXPECT_LE(dev::liveGdiObjects(), gdiObjects);
}

// Two causes are failures injected through failAt, for the font and for a window. The other two
// register one of the program's classes beforehand and assert that this worked; otherwise the
// program's own registration would have no reason to fail.
INSTANTIATE_TEST_SUITE_P(
    Causes, StartupFailureTest,
    ::testing::Values(
        FailureCase{"FontCannotBeMade",
                    [](HINSTANCE) { dev::failAt(dev::Resource::Font, 1, true); }},
        FailureCase{"ListClassTaken",
                    [](HINSTANCE i) { ASSERT_NE(registerSwipeListClass(i), 0); }},
        FailureCase{"MainClassTaken",
                    [](HINSTANCE i) { ASSERT_NE(registerPlainClass(i, u"NAVURO"), 0); }},
        FailureCase{"MainWindowCannotBeMade",
                    [](HINSTANCE) { dev::failAt(dev::Resource::Window, 1, true); }}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
