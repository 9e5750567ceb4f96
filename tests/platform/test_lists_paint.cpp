// Reference images of the list controls at 96 and 192 dpi: a list box with the selection, the
// focus and its scroll bar, a disabled one, both kinds of SCROLLBAR (one arrow disabled), and a
// drop-down list closed and dropped.
#include "tests/platform/test_lists_support.h"
#include "tests/support/refimage.h"

#include <algorithm>
#include <optional>

namespace {

// Fills one parent window with list boxes, scroll bars and a combo box on the test device, then
// compares the parent's part of the screen with stored images at three moments: at rest, with the
// combo dropped, and with a list arrow held down. The stages share the same windows, so each
// starts from what the one before left behind. The layout is written in 96 dpi units and scaled
// for each run. While the controls paint, a hook on the message recorder supplies the white
// background and one list's colours.
class ListsPaint : public liststest::ListsTest, public ::testing::WithParamInterface<int> {
protected:
    dev::Config deviceConfig() override {
        dev::Config c = ListsTest::deviceConfig();
        c.dpi = GetParam();
        // The screen grows with the dpi, 240 x 320 at 96 and 480 x 640 at 192, so the layout fills
        // the same share of it.
        c.screenWidth = 240 * GetParam() / 96;
        c.screenHeight = 320 * GetParam() / 96;
        return c;
    }
    RECT at(int left, int top, int right, int bottom) {
        // Whole-number scale, 1 at 96 and 2 at 192. A dpi that is no multiple of 96 would not fit:
        // 120 gives k = 1 while the screen becomes 300 wide.
        int k = GetParam() / 96;
        return RECT{left * k, top * k, right * k, bottom * k};
    }
    std::string ref(const char* what) {
        return "tests/platform/ref_imgs/lists_" + std::string(what) + "_" + std::to_string(GetParam()) + ".png";
    }
    static void add(HWND h, UINT msg, std::initializer_list<const char16_t*> items) {
        for (auto s : items) SendMessageW(h, msg, 0, reinterpret_cast<LPARAM>(s));
    }
};

TEST_P(ListsPaint, ControlsInTheirStatesMatchTheReference) {
    HWND lb = child(u"LISTBOX", LBS_NOTIFY | WS_BORDER | WS_VSCROLL, at(8, 8, 128, 98), 1);
    add(lb, LB_ADDSTRING, {u"Apple", u"りんご", u"Banana", u"バナナ", u"Cherry", u"さくらんぼ", u"Grape", u"ぶどう"});
    SendMessageW(lb, LB_SETCURSEL, 2, 0);
    SetFocus(lb);
    HWND off = child(u"LISTBOX", WS_BORDER | LBS_NOINTEGRALHEIGHT, at(136, 8, 232, 60), 2);
    add(off, LB_ADDSTRING, {u"東京", u"大阪"});
    SendMessageW(off, LB_SETCURSEL, 0, 0);
    EnableWindow(off, FALSE);
    HWND vbar = child(u"SCROLLBAR", SBS_VERT, at(136, 68, 149, 158), 3);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 20, 30, 0};
    SetScrollInfo(vbar, SB_CTL, &si, TRUE);
    HWND hbar = child(u"SCROLLBAR", SBS_HORZ, at(8, 106, 128, 119), 4);
    // Not redrawn here; the SetScrollPos that follows passes TRUE and paints both changes.
    SetScrollRange(hbar, SB_CTL, 0, 10, FALSE);
    SetScrollPos(hbar, SB_CTL, 10, TRUE);
    EnableScrollBar(hbar, SB_CTL, ESB_DISABLE_RTDN);
    // A parent's colours for one list, and a plain window with both of its own bars.
    static HBRUSH paper;
    // Static so that the lambda below can return it without a capture. It has to outlive the
    // painting of the list that uses it.
    paper = CreateSolidBrush(RGB(255, 248, 200));
    wmtest::Recorder::get().answer = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_ERASEBKGND) {  // the test windows have no class brush: white, as a program's would be
            RECT rc;
            GetClientRect(hwnd, &rc);
            FillRect(reinterpret_cast<HDC>(wParam), &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            return 1;
        }
        // Only the list with id 6, created below, gets its own colours; other lists and messages
        // get no answer from here.
        if (msg != WM_CTLCOLORLISTBOX || GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != 6) return std::nullopt;
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(128, 0, 0));
        return reinterpret_cast<LRESULT>(paper);
    };
    HWND coloured = child(u"LISTBOX", WS_BORDER | LBS_NOINTEGRALHEIGHT, at(156, 68, 232, 110), 6);
    add(coloured, LB_ADDSTRING, {u"色", u"Colour"});
    HWND both = wmtest::createChild(parent, 8, at(156, 118, 232, 178), WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
    // Ten positions with a page of 5 leave 0..5 to scroll over (9 - 5 + 1), so position 4 is kept
    // as given.
    SCROLLINFO page{sizeof(SCROLLINFO), SIF_ALL, 0, 9, 5, 4, 0};
    SetScrollInfo(both, SB_HORZ, &page, TRUE);
    HWND combo = child(u"COMBOBOX", CBS_DROPDOWNLIST, at(8, 128, 128, 228), 5);
    add(combo, CB_ADDSTRING, {u"東京", u"Osaka", u"名古屋", u"Sapporo", u"福岡", u"Sendai", u"横浜"});
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    dev::pump();
    RECT area;
    GetWindowRect(parent, &area);
    testsupport::expectMatchesReference(dev::screen(), area, ref("states"), 8);

    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // Selected while the list is open, so the image shows the third entry chosen in the list as
    // well as in the closed part.
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    dev::pump();
    testsupport::expectMatchesReference(dev::screen(), area, ref("dropped"), 8);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    dev::pump();

    // The list's down arrow held: the screen is taken while the press's own loop runs.
    static engine::Surface held;
    static POINT lift;
    RECT client;
    GetClientRect(lb, &client);
    // The client area ends where the scroll bar begins, so half a bar width past its right edge is
    // the middle of the bar, and 3 px above the bottom is on the down arrow.
    lift = onScreen(lb, client.right + GetSystemMetrics(SM_CXVSCROLL) / 2, client.bottom - 3);
    // Set before the press, because the pump below stays in the press's loop until the pointer is
    // lifted. At 100 ms the arrow has scrolled once and has not begun to repeat.
    SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        dev::Frame f = dev::screen();
        held.resize(f.width, f.height);
        for (int y = 0; y < f.height; ++y)
            std::copy_n(f.pixels + static_cast<size_t>(y) * f.width, f.width, held.row(y));
        // Lifted only after the copy, since the arrow stops looking pressed once the pointer is
        // up.
        dev::pointerUp(lift.x, lift.y);
    });
    dev::pointerDown(lift.x, lift.y);
    dev::pump();
    testsupport::expectMatchesReference(held, area, ref("pressed"), 8);
    EXPECT_EQ(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), 1);
    // The hook hands out the brush, so it goes first, then the list that paints with it, and the
    // brush last.
    wmtest::Recorder::get().answer = nullptr;
    DestroyWindow(coloured);
    DeleteObject(paper);
}

INSTANTIATE_TEST_SUITE_P(Dpi, ListsPaint, ::testing::Values(96, 192));

}  // namespace
