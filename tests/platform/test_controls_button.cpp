// The BUTTON class: each style's answer to clicks and check messages, radio groups, the stylus
// and the space key, focus notifications, the parent's colours, owner drawing, and the look
// of every state at 96 and 192 dpi.
#include "tests/platform/test_controls_support.h"
#include "tests/platform/test_shell_support.h"
#include "tests/support/refimage.h"

#include <algorithm>

namespace {

using namespace controltest;
using Buttons = ControlsTest;

// Each test makes buttons with make, drives them by messages, by the stylus helpers or by device
// keys, and compares what the parent was told and what the button reports of itself. notes hands
// over the notifications gathered so far and starts afresh, so a bare call to it drops what the
// setup caused. Where the parent has to answer, for colours or owner drawing, a test puts a
// function into the Recorder. The last part draws every style and state onto one panel with
// drawPanel and compares it with a reference image at each resolution.
constexpr RECT BOX{10, 10, 110, 34};
constexpr int ID = 300;

// One style and what it must answer; the expectations build on each other, as the test clicks the
// same button three times and then sets its check.
struct StyleCase {
    const char* name;
    DWORD style;
    UINT afterClicks[3];  // BM_GETCHECK after each of three BM_CLICKs
    UINT afterSetTwo;     // BM_GETCHECK after BM_SETCHECK BST_INDETERMINATE
    LRESULT dlgCode;
};

// The automatic styles change their own check: two states alternate 1, 0, 1, three go round 1, 2,
// 0, and a radio button stays at 1. The plain ones leave it to the program. Asked for the third
// state, a button with only two becomes checked, and one without a check stays at 0.
const StyleCase STYLE_CASES[] = {
    {"push", BS_PUSHBUTTON, {0, 0, 0}, 0, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
    {"default push", BS_DEFPUSHBUTTON, {0, 0, 0}, 0, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
    {"check box", BS_CHECKBOX, {0, 0, 0}, BST_CHECKED, DLGC_BUTTON},
    {"auto check box", BS_AUTOCHECKBOX, {1, 0, 1}, BST_CHECKED, DLGC_BUTTON},
    {"3-state", BS_3STATE, {0, 0, 0}, BST_INDETERMINATE, DLGC_BUTTON},
    {"auto 3-state", BS_AUTO3STATE, {1, 2, 0}, BST_INDETERMINATE, DLGC_BUTTON},
    {"radio", BS_RADIOBUTTON, {0, 0, 0}, BST_CHECKED, DLGC_BUTTON | DLGC_RADIOBUTTON},
    {"auto radio", BS_AUTORADIOBUTTON, {1, 1, 1}, BST_CHECKED, DLGC_BUTTON | DLGC_RADIOBUTTON},
    {"group box", BS_GROUPBOX, {0, 0, 0}, 0, DLGC_STATIC},
};

TEST_F(Buttons, EachStyleAnswersClicksAndCheckMessages) {
    for (const StyleCase& c : STYLE_CASES) {
        SCOPED_TRACE(c.name);
        HWND b = make(u"BUTTON", c.style, u"Button", BOX, ID);
        ASSERT_NE(b, nullptr);
        notes();
        for (UINT expected : c.afterClicks) {
            SendMessageW(b, BM_CLICK, 0, 0);
            EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(expected));
        }
        // Exactly one BN_CLICKED for each click, also from the styles that change their own check
        // and from the group box.
        std::vector<Note> clicked(3, Note{ID, BN_CLICKED});
        EXPECT_EQ(notes(), clicked);
        SendMessageW(b, BM_SETCHECK, BST_INDETERMINATE, 0);
        EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.afterSetTwo));
        // BM_GETSTATE also carries the pushed and focus bits, so they are masked off before the
        // comparison.
        EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & (BST_CHECKED | BST_INDETERMINATE),
                  static_cast<LRESULT>(c.afterSetTwo));
        EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), c.dlgCode);
        // Each case uses the same place and id, so the button goes before the next one comes.
        DestroyWindow(b);
    }
}

TEST_F(Buttons, AutoRadioButtonsClearTheirGroupOnlyAndTabStopFollowsTheCheck) {
    // WS_GROUP opens a group that runs to the next control with that style: A1, A2, the label and
    // A3 are one, B1 and B2 the other.
    HWND a1 = make(u"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, u"A1", RECT{0, 0, 60, 20}, 1);
    HWND a2 = make(u"BUTTON", BS_AUTORADIOBUTTON, u"A2", RECT{0, 20, 60, 40}, 2);
    // It has no WS_GROUP and so does not end the group, though it is no radio button itself.
    HWND label = make(u"STATIC", 0, u"not a radio", RECT{0, 40, 60, 60}, 3);
    HWND a3 = make(u"BUTTON", BS_AUTORADIOBUTTON, u"A3", RECT{0, 60, 60, 80}, 4);
    HWND b1 = make(u"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, u"B1", RECT{0, 80, 60, 100}, 5);
    HWND b2 = make(u"BUTTON", BS_AUTORADIOBUTTON, u"B2", RECT{0, 100, 60, 120}, 6);
    ASSERT_TRUE(a1 && a2 && label && a3 && b1 && b2);
    // Made with CreateWindow, the siblings stand in the order of their creation, as a
    // dialog's controls do.
    ASSERT_EQ(GetWindow(a1, GW_HWNDNEXT), a2);
    auto checks = [&] {
        std::vector<LRESULT> out;
        for (HWND h : {a1, a2, a3, b1, b2}) out.push_back(SendMessageW(h, BM_GETCHECK, 0, 0));
        return out;
    };
    // B2 is checked first, so that the clicks in group A below can show that they leave group B
    // alone.
    SendMessageW(b2, BM_CLICK, 0, 0);
    SendMessageW(a1, BM_CLICK, 0, 0);
    EXPECT_EQ(checks(), (std::vector<LRESULT>{1, 0, 0, 0, 1}));
    SendMessageW(a3, BM_CLICK, 0, 0);  // across the static text: still group A
    EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 0, 1, 0, 1}));
    SendMessageW(b1, BM_CLICK, 0, 0);
    EXPECT_EQ(checks(), (std::vector<LRESULT>{0, 0, 1, 1, 0}));
    // The tab stop has moved with the check, from A1, which was checked first, to A3.
    EXPECT_TRUE(GetWindowLongW(a3, GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongW(a1, GWL_STYLE) & WS_TABSTOP);
}

// A quick second tap: owner-drawn, radio and user buttons, and any button with BS_NOTIFY, tell
// BN_DBLCLK and take no second press; the others take it as a second click (the system's
// answer, Wine's too but for its automatic radio and user buttons, see docs/device.md).
TEST_F(Buttons, QuickSecondTapIsADoubleClickWhereTheStyleAsksForIt) {
    struct Case {
        const char* name;
        DWORD style;
        bool doubleClick;  // the second tap tells BN_DBLCLK rather than BN_CLICKED
        UINT check;        // BM_GETCHECK afterwards
    };
    // The check shows how many presses counted: two take the automatic check box from 1 back to 0
    // and the three-state one to 2. With BS_NOTIFY the second tap is no press, and the check box
    // stays at 1.
    const Case cases[] = {
        {"push", BS_PUSHBUTTON, false, 0},
        {"auto check box", BS_AUTOCHECKBOX, false, 0},
        {"auto 3-state", BS_AUTO3STATE, false, BST_INDETERMINATE},
        {"radio", BS_RADIOBUTTON, true, 0},
        {"auto radio", BS_AUTORADIOBUTTON, true, BST_CHECKED},
        {"owner-drawn", BS_OWNERDRAW, true, 0},
        {"user", BS_USERBUTTON, true, 0},
        {"push, notify", BS_PUSHBUTTON | BS_NOTIFY, true, 0},
        {"auto check box, notify", BS_AUTOCHECKBOX | BS_NOTIFY, true, BST_CHECKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND b = make(u"BUTTON", c.style, u"Twice", BOX, ID);
        // The focus is given before the notes are dropped. Otherwise the first tap would bring it,
        // and the BS_NOTIFY buttons would add a BN_SETFOCUS to the list.
        SetFocus(b);
        notes();
        tap(b, 5, 5);
        tap(b, 5, 5);
        EXPECT_EQ(notes(), (std::vector<Note>{{ID, BN_CLICKED}, {ID, static_cast<WORD>(c.doubleClick ? BN_DBLCLK : BN_CLICKED)}}));
        EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.check));
        // The second tap must not leave the button pressed or holding the capture, whichever way
        // it was taken.
        EXPECT_FALSE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
        EXPECT_EQ(GetCapture(), nullptr);
        // Moves the device's clock past the double-click time, so that the third tap stands alone
        // and is a click for every style.
        dev::advance(GetDoubleClickTime() + 1);
        tap(b, 5, 5);
        EXPECT_EQ(notes(), (std::vector<Note>{{ID, BN_CLICKED}})) << "a slow second tap is a click";
        DestroyWindow(b);
    }
}

TEST_F(Buttons, StylusClicksOnlyWhenReleasedOnTheButtonAndSpaceClicksOnRelease) {
    HWND b = make(u"BUTTON", BS_AUTOCHECKBOX, u"Check", BOX, ID);
    notes();
    down(b, 5, 5);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_TRUE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // x = 500 is far outside the button, which is 100 wide. The press goes on with the highlight
    // off, and a release out there must neither notify nor change the check.
    move(b, 500, 5);
    EXPECT_FALSE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED) << "the highlight follows the stylus";
    up(b, 500, 5);
    EXPECT_TRUE(notes().empty());
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    tap(b, 5, 5);
    EXPECT_EQ(notes(), (std::vector<Note>{{ID, BN_CLICKED}}));
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_CHECKED);

    // Key down and key up are each followed by a turn of the loop, so that the state between them
    // can be looked at: pressed, but not yet clicked.
    dev::keyDown(VK_SPACE);
    loop();
    EXPECT_TRUE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_TRUE(notes().empty()) << "the click comes with the key's release";
    dev::keyUp(VK_SPACE);
    loop();
    EXPECT_EQ(notes(), (std::vector<Note>{{ID, BN_CLICKED}}));
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // BM_CLICK is sent straight to the button, so it is the button itself that has to refuse while
    // disabled.
    EnableWindow(b, FALSE);
    SendMessageW(b, BM_CLICK, 0, 0);
    EXPECT_TRUE(notes().empty()) << "a disabled button is not clicked";
}

TEST_F(Buttons, FocusIsReportedOnlyWithNotifyAndStateAndStyleMessagesHold) {
    HWND quiet = make(u"BUTTON", BS_PUSHBUTTON, u"Quiet", BOX, 1);
    HWND loud = make(u"BUTTON", BS_PUSHBUTTON | BS_NOTIFY, u"Loud", RECT{10, 40, 110, 64}, 2);
    notes();
    // The focus goes to quiet, to loud and back. Quiet gains it twice and loses it once without a
    // word; only id 2 reports.
    SetFocus(quiet);
    SetFocus(loud);
    SetFocus(quiet);
    EXPECT_EQ(notes(), (std::vector<Note>{{2, BN_SETFOCUS}, {2, BN_KILLFOCUS}}));
    // Compared whole and not by a mask, so a stray check or pushed bit would fail here too.
    EXPECT_EQ(SendMessageW(quiet, BM_GETSTATE, 0, 0), BST_FOCUS);
    SendMessageW(quiet, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessageW(quiet, BM_GETSTATE, 0, 0), BST_FOCUS | BST_PUSHED);
    SendMessageW(quiet, BM_SETSTATE, FALSE, 0);
    SendMessageW(quiet, BM_SETSTYLE, BS_AUTOCHECKBOX, TRUE);
    EXPECT_EQ(GetWindowLongW(quiet, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
    EXPECT_TRUE(GetWindowLongW(quiet, GWL_STYLE) & WS_CHILD) << "only the button bits change";
    // The click shows that the new style governs the behaviour and not only the style bits: a push
    // button would have stayed at 0.
    SendMessageW(quiet, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(quiet, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(Buttons, ParentPicksColoursWithTheMessageOfTheButtonsKind) {
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    // Sets the text colour in the control's own DC and returns the brush for its background; any
    // other message is left unanswered.
    wmtest::Recorder::get().answer = [green](HWND, UINT msg, WPARAM dc, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_CTLCOLORSTATIC && msg != WM_CTLCOLORBTN) return std::nullopt;
        SetTextColor(reinterpret_cast<HDC>(dc), RGB(255, 0, 0));
        return reinterpret_cast<LRESULT>(green);
    };
    HWND push = make(u"BUTTON", BS_PUSHBUTTON, u"Push", BOX, 1);
    HWND check = make(u"BUTTON", BS_CHECKBOX, u"Check", RECT{10, 40, 110, 64}, 2);
    // Each UpdateWindow paints at once, so the parent is asked for the push button first and the
    // order in the log is certain.
    UpdateWindow(push);
    UpdateWindow(check);
    std::vector<UINT> asked;
    for (const wmtest::Received& m : wmtest::Recorder::get().log)
        if (m.message == WM_CTLCOLORSTATIC || m.message == WM_CTLCOLORBTN) {
            EXPECT_EQ(reinterpret_cast<HWND>(m.lParam), m.message == WM_CTLCOLORBTN ? push : check);
            asked.push_back(m.message);
        }
    EXPECT_EQ(asked, (std::vector<UINT>{WM_CTLCOLORBTN, WM_CTLCOLORSTATIC}));
    HDC dc = GetDC(check);
    // The far right end near the top of the 100 x 24 control, clear of the mark and the text, so
    // only the background can show.
    EXPECT_EQ(GetPixel(dc, 99, 2), RGB(0, 160, 0)) << "the check box stands on the parent's brush";
    int red = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 20; x < 100; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            // Smoothed letter edges mix the red with the green behind them, so nearly red counts
            // as red. The columns start at 20, past the check mark.
            red += GetRValue(c) > 200 && GetGValue(c) < 100;
        }
    EXPECT_GT(red, 0) << "and its text takes the parent's colour";
    ReleaseDC(check, dc);
    // The buttons go before the brush, since they could ask for it again as long as they can
    // paint.
    DestroyWindow(push);
    DestroyWindow(check);
    DeleteObject(green);
}

TEST_F(Buttons, OwnerDrawnButtonsAskTheParentWithTheirState) {
    std::vector<DRAWITEMSTRUCT> asked;
    wmtest::Recorder::get().answer = [&asked](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg != WM_DRAWITEM) return std::nullopt;
        // The structure is copied because the pointer is good only while the message is being
        // handled.
        asked.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    };
    HWND b = make(u"BUTTON", BS_OWNERDRAW, u"", BOX, ID);
    UpdateWindow(b);
    // A change of the pushed state must cause a second drawing. UpdateWindow then has it done
    // before the count is checked.
    SendMessageW(b, BM_SETSTATE, TRUE, 0);
    UpdateWindow(b);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(asked[0].CtlID, static_cast<UINT>(ID));
    EXPECT_EQ(asked[0].hwndItem, b);
    EXPECT_EQ(asked[0].rcItem.right, BOX.right - BOX.left);
    EXPECT_EQ(asked[0].itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(asked[1].itemState & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
}

TEST_F(Buttons, AnIconButtonShowsTheImageItWasGiven) {
    shelltest::registerResources();
    HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(shelltest::IDI_ICON));
    ASSERT_NE(icon, nullptr);
    HWND b = make(u"BUTTON", BS_PUSHBUTTON | BS_ICON, u"", RECT{10, 10, 60, 60}, ID);
    // The message returns the image that was there before: 0, as none had been set.
    EXPECT_EQ(SendMessageW(b, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
    EXPECT_EQ(SendMessageW(b, BM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
    UpdateWindow(b);
    HDC dc = GetDC(b);
    EXPECT_EQ(GetPixel(dc, 25, 25), RGB(255, 0, 0)) << "the icon's red, centred";
    // A 32-pixel icon centred in 50 x 50 starts at 25 - 16 = 9. ICON_RED_AT is where its red
    // begins, so one pixel less is still border.
    EXPECT_EQ(GetPixel(dc, 25, 25 - 16 + shelltest::ICON_RED_AT - 1), RGB(240, 240, 240))
        << "its transparent border shows the face";
    ReleaseDC(b, dc);
}

// Every state on one panel: a row per style, a column per state. Only one button has the focus
// at a time, so each focused cell is taken from the screen as it was drawn.
template <int Dpi>
engine::Surface drawPanel(HWND host) {
    // Positions are given for 96 dpi and scaled here: a width of 36 is 72 at 192 dpi.
    auto px = [](int v) { return v * Dpi / 96; };
    struct Row { DWORD style; LPCWSTR text; };
    const Row rows[] = {{BS_PUSHBUTTON, u"押す"}, {BS_DEFPUSHBUTTON, u"OK"},
                        {BS_AUTOCHECKBOX, u"確"}, {BS_AUTO3STATE, u"三"},
                        {BS_AUTORADIOBUTTON | WS_GROUP, u"選"}, {BS_AUTOCHECKBOX | BS_PUSHLIKE, u"Like"},
                        {BS_AUTOCHECKBOX | BS_LEFTTEXT, u"左"}};
    // The columns in their order from the left. STATES comes last and so is their number.
    enum { NORMAL, FOCUSED, PRESSED, CHECKED, MIXED, DISABLED, STATES };
    struct Cell { RECT r; std::vector<uint32_t> pixels; };
    std::vector<Cell> focusedCells;
    POINT origin = ControlsTest::onScreen(host, 0, 0);
    int y = px(4);
    for (const Row& row : rows) {
        for (int state = NORMAL; state < STATES; ++state) {
            // A column is 36 wide with a gap of 2: DISABLED, number 5, runs from 194 to 230 at 96
            // dpi. The rows follow every 22.
            RECT r{px(4 + state * 38), y, px(4 + state * 38 + 36), y + px(20)};
            HWND b = CreateWindowExW(0, u"BUTTON", row.text, WS_CHILD | WS_VISIBLE | row.style,
                                     r.left, r.top, r.right - r.left, r.bottom - r.top, host,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
            EXPECT_NE(b, nullptr);
            if (state == FOCUSED) {
                // Tab is down while SetFocus runs, and the loop has already taken it in. Released
                // earlier, the key would no longer be what the focus came from.
                dev::keyDown(VK_TAB);  // focus that came from the keyboard shows its mark
                ControlsTest::loop();
                SetFocus(b);
                dev::keyUp(VK_TAB);
                ControlsTest::loop();
            }
            if (state == PRESSED) SendMessageW(b, BM_SETSTATE, TRUE, 0);
            if (state == CHECKED) SendMessageW(b, BM_SETCHECK, BST_CHECKED, 0);
            // Styles with two states show this as checked and push buttons not at all, so the
            // column differs from CHECKED only for the three-state row.
            if (state == MIXED) SendMessageW(b, BM_SETCHECK, BST_INDETERMINATE, 0);
            if (state == DISABLED) {
                SendMessageW(b, BM_SETCHECK, BST_CHECKED, 0);
                EnableWindow(b, FALSE);
            }
            UpdateWindow(b);
            if (state == FOCUSED) {
                Cell c{r, {}};
                // The button's place is relative to host, while the frame's pixels are those of
                // the whole screen.
                OffsetRect(&c.r, origin.x, origin.y);
                dev::Frame f = dev::screen();
                for (LONG yy = c.r.top; yy < c.r.bottom; ++yy)
                    for (LONG xx = c.r.left; xx < c.r.right; ++xx)
                        c.pixels.push_back(f.pixels[yy * f.width + xx]);
                focusedCells.push_back(std::move(c));
            }
        }
        y += px(22);
    }
    HWND group = CreateWindowExW(0, u"BUTTON", u"グループ", WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                                 px(4), y, px(120), px(40), host, nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND groupOff = CreateWindowExW(0, u"BUTTON", u"Off", WS_CHILD | WS_VISIBLE | BS_GROUPBOX | WS_DISABLED,
                                    px(128), y, px(100), px(40), host, nullptr, GetModuleHandleW(nullptr), nullptr);
    UpdateWindow(group);
    UpdateWindow(groupOff);
    // Taken after all is drawn. By now just the last focused button can still show its mark, so
    // the saved cells are put over this frame.
    dev::Frame f = dev::screen();
    engine::Surface out;
    out.resize(f.width, f.height);
    std::copy(f.pixels, f.pixels + f.width * f.height, out.pixels.begin());
    for (const Cell& c : focusedCells) {
        // Runs through the pixels row by row, in the order in which they were saved.
        size_t i = 0;
        for (LONG yy = c.r.top; yy < c.r.bottom; ++yy)
            for (LONG xx = c.r.left; xx < c.r.right; ++xx) out.row(yy)[xx] = c.pixels[i++];
    }
    return out;
}

using Buttons96 = ControlsAtDpi<96>;
using Buttons192 = ControlsAtDpi<192>;

TEST_F(Buttons96, EveryStateMatchesTheReference) {
    // Paints the host's own background before the buttons go onto it.
    UpdateWindow(host);
    engine::Surface panel = drawPanel<96>(host);
    POINT o = onScreen(host, 0, 0);
    // The panel starts at the host's corner, wherever that lies on the screen. 236 x 212 takes in
    // the six columns, the seven rows and the two group boxes below, which end at 198.
    testsupport::expectMatchesReference(panel, RECT{o.x, o.y, o.x + 236, o.y + 212},
                                        "tests/platform/ref_imgs/buttons_96.png", 8);
}

TEST_F(Buttons192, EveryStateMatchesTheReference) {
    UpdateWindow(host);
    engine::Surface panel = drawPanel<192>(host);
    POINT o = onScreen(host, 0, 0);
    // Twice the size used at 96 dpi, as px doubles every measure.
    testsupport::expectMatchesReference(panel, RECT{o.x, o.y, o.x + 472, o.y + 424},
                                        "tests/platform/ref_imgs/buttons_192.png", 8);
}

}  // namespace
