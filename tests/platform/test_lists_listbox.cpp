// The LISTBOX class through its messages: the item store (sorted and not) with its results and
// errors, selection by stylus and keys with the notifications each gives, the scroll bar that
// follows the items, and owner-drawn rows.
#include "tests/platform/test_lists_support.h"

namespace {

using liststest::ListsTest;
using wmtest::Recorder;

// Creates list boxes of various styles and checks them from outside, through message results, the
// parent's notifications and window state. The helpers wrap the messages that need casts or
// buffers, and a test combines them with injected taps and keys. Rows are located by asking the
// list for their rectangles, so the tests don't depend on the font's row height.
class ListBox : public ListsTest {
protected:
    HWND list(DWORD style, RECT r = RECT{10, 10, 150, 110}) { return child(u"LISTBOX", style, r); }
    static LRESULT add(HWND lb, const char16_t* text) {
        return SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    static std::u16string text(HWND lb, int i) {
        // One extra unit makes room for the terminator that LB_GETTEXT writes, and pop_back
        // removes it again. The index must be that of an existing item: LB_ERR is -1, which would
        // give an empty string with nothing to pop.
        std::u16string s(static_cast<size_t>(SendMessageW(lb, LB_GETTEXTLEN, i, 0)) + 1, u'\0');
        SendMessageW(lb, LB_GETTEXT, i, reinterpret_cast<LPARAM>(s.data()));
        s.pop_back();
        return s;
    }
    // The middle of row i in client coordinates, ready to use as the y of a tap. The row should be
    // in view, since the rectangle follows the scroll position.
    static int rowCentre(HWND lb, int i) {
        RECT r;
        SendMessageW(lb, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        return (r.top + r.bottom) / 2;
    }
};

TEST_F(ListBox, SortedItemsFollowTheCaseBlindOrder) {
    HWND lb = list(LBS_SORT | LBS_NOTIFY);
    // Items that differ only in case count as equal, and a newcomer goes after its equals: "apple"
    // lands at 1 behind "Apple", and "Banana" at 3 behind "banana" at 2. The index returned is the
    // place at the time of adding, which later inserts may shift.
    struct Step {
        const char16_t* item;
        LRESULT index;
    } steps[] = {{u"pear", 0}, {u"Apple", 0}, {u"banana", 1}, {u"apple", 1}, {u"りんご", 4}, {u"Banana", 3}};
    for (const Step& s : steps) EXPECT_EQ(add(lb, s.item), s.index) << std::string(s.item, s.item + 1);
    const char16_t* order[] = {u"Apple", u"apple", u"banana", u"Banana", u"pear", u"りんご"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(text(lb, i), order[i]) << i;
    // A start of -1 searches from the top, so "BAN" meets "banana" at 2 before "Banana" at 3. From
    // 3 the search passes 4, 5, 0 and 1 before reaching 2. The exact search ignores case as well
    // but refuses a mere prefix such as "pea".
    struct Find {
        UINT msg;
        WPARAM start;
        const char16_t* key;
        LRESULT found;
    } finds[] = {
        {LB_FINDSTRING, static_cast<WPARAM>(-1), u"BAN", 2},
        {LB_FINDSTRING, 2, u"ban", 3},            // starts after the given item
        {LB_FINDSTRING, 3, u"ban", 2},            // and wraps round
        {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), u"PEAR", 4},
        {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), u"pea", LB_ERR},
        {LB_FINDSTRING, static_cast<WPARAM>(-1), u"りん", 5},
        {LB_FINDSTRING, static_cast<WPARAM>(-1), u"kiwi", LB_ERR},
    };
    for (const Find& f : finds)
        EXPECT_EQ(SendMessageW(lb, f.msg, f.start, reinterpret_cast<LPARAM>(f.key)), f.found)
            << f.msg << " " << f.start;
}

TEST_F(ListBox, MessagesAnswerWithTheirResultsAndErrors) {
    HWND lb = list(LBS_NOTIFY);
    add(lb, u"one");
    add(lb, u"two");
    // The steps run on one list in order. The inserts give one, middle, two, last; selecting 2 and
    // deleting item 0 leaves middle, two, last with the selection on 1. That is why the text
    // length at 0 is 6 and "LA" is found at 2. Clearing the selection with -1 returns LB_ERR
    // although it succeeds, and deleting the selected item leaves no selection rather than a
    // neighbour.
    struct Step {
        const char* name;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
    } steps[] = {
        {"insert at 1", LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(u"middle"), 1},
        {"insert at end", LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"last"), 3},
        {"insert past the end", LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(u"x"), LB_ERR},
        {"null string", LB_ADDSTRING, 0, 0, LB_ERR},
        {"count", LB_GETCOUNT, 0, 0, 4},
        {"no selection", LB_GETCURSEL, 0, 0, LB_ERR},
        {"select 2", LB_SETCURSEL, 2, 0, 2},
        {"select past the end", LB_SETCURSEL, 4, 0, LB_ERR},
        {"selection kept", LB_GETCURSEL, 0, 0, 2},
        {"delete before it", LB_DELETESTRING, 0, 0, 3},
        {"selection follows", LB_GETCURSEL, 0, 0, 1},
        {"delete past the end", LB_DELETESTRING, 3, 0, LB_ERR},
        {"data", LB_SETITEMDATA, 1, 0x1234, TRUE},
        {"data back", LB_GETITEMDATA, 1, 0, 0x1234},
        {"data past the end", LB_GETITEMDATA, 7, 0, LB_ERR},
        {"text length", LB_GETTEXTLEN, 0, 0, 6},
        {"text past the end", LB_GETTEXTLEN, 3, 0, LB_ERR},
        {"select by prefix", LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"LA"), 2},
        {"selected", LB_GETCURSEL, 0, 0, 2},
        {"delete the selection", LB_DELETESTRING, 2, 0, 2},
        {"selection gone", LB_GETCURSEL, 0, 0, LB_ERR},
        {"clear selection", LB_SETCURSEL, static_cast<WPARAM>(-1), 0, LB_ERR},
        {"top past the end", LB_SETTOPINDEX, 5, 0, LB_ERR},
        {"item height too tall", LB_SETITEMHEIGHT, 0, 300, LB_ERR},
        {"text into no buffer", LB_GETTEXT, 0, 0, LB_ERR},
        {"item rect into nothing", LB_GETITEMRECT, 0, 0, LB_ERR},
        {"several selected, single list", LB_GETSELITEMS, 4, 0, LB_ERR},
        {"reset", LB_RESETCONTENT, 0, 0, LB_OKAY},
        {"empty", LB_GETCOUNT, 0, 0, 0},
    };
    for (const Step& s : steps) EXPECT_EQ(SendMessageW(lb, s.msg, s.wParam, s.lParam), s.result) << s.name;
    // Programs' changes are not the user's: no notification.
    EXPECT_TRUE(notifications(lb).empty());
    // Tells a dialog's keyboard handling to leave arrows and characters to the list, which needs
    // them to move and to search.
    EXPECT_EQ(SendMessageW(lb, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListBox, TapsSelectAndNotifyOnlyWithLbsNotify) {
    // Selection and focus must work alike for both styles. LBS_NOTIFY governs the selection change
    // and the double click, while LBN_SETFOCUS is sent without it too.
    for (DWORD style : {static_cast<DWORD>(LBS_NOTIFY), 0u}) {
        HWND lb = list(style);
        for (auto s : {u"a", u"b", u"c"}) add(lb, s);
        dev::pump();
        clearLog();
        tap(lb, 20, rowCentre(lb, 1));
        EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(GetFocus(), lb);
        // No time passes between the taps, so this one counts as a double click: it gives
        // LBN_DBLCLK and no second LBN_SELCHANGE, as the selection stays on row 1.
        tap(lb, 20, rowCentre(lb, 1));  // a second tap on the same row, at once
        tap(lb, 20, rowCentre(lb, 2));
        std::vector<int> want;
        if (style) want = {LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK, LBN_SELCHANGE};
        else want = {LBN_SETFOCUS};
        EXPECT_EQ(notifications(lb), want) << style;
        // The next round puts its list in the same rectangle, so this one has to be gone before
        // that one is tapped.
        DestroyWindow(lb);
    }
}

TEST_F(ListBox, KeysMoveTheSelectionAndSearchByFirstLetter) {
    HWND lb = list(LBS_NOTIFY, RECT{10, 10, 150, 10 + 4 * 17});
    const char16_t* items[] = {u"alpha", u"beta", u"bravo", u"charlie", u"delta", u"echo", u"さくら", u"foxtrot"};
    for (auto s : items) add(lb, s);
    SetFocus(lb);
    // Rows that fit are worked out from the client area, because the list may have shrunk from the
    // requested 68 pixels to a whole number of rows.
    int rows = 0;
    {
        RECT rc;
        GetClientRect(lb, &rc);
        rows = static_cast<int>(rc.bottom / SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0));
    }
    // The selection carries over from step to step. If four rows fit, page down goes from 0 to 3,
    // the last row in view; b then searches on from there and wraps to "beta" at 1, B moves to
    // "bravo" at 2, and the next b wraps to 1 again. A key or letter that leaves the selection
    // where it was sends nothing.
    struct Step {
        const char* name;
        UINT vk;       // 0: the character below
        char16_t ch;
        int cur;
        bool notified;
    } steps[] = {
        {"down from none", VK_DOWN, 0, 0, true},
        {"up at the top", VK_UP, 0, 0, false},
        {"end", VK_END, 0, 7, true},
        {"home", VK_HOME, 0, 0, true},
        {"page down", VK_NEXT, 0, rows - 1, true},
        {"letter b", 0, u'b', 1, true},
        {"b again", 0, u'B', 2, true},
        {"b wraps", 0, u'b', 1, true},
        {"no such letter", 0, u'z', 1, false},
        {"japanese", 0, u'さ', 6, true},
    };
    for (const Step& s : steps) {
        clearLog();
        if (s.vk) key(s.vk);
        else {
            SendMessageW(lb, WM_CHAR, s.ch, 0);
        }
        EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), s.cur) << s.name;
        EXPECT_EQ(notifications(lb), s.notified ? std::vector<int>{LBN_SELCHANGE} : std::vector<int>{}) << s.name;
        int top = static_cast<int>(SendMessageW(lb, LB_GETTOPINDEX, 0, 0));
        // Moving the selection must scroll it into view: with four rows, End selects 7, so the top
        // has to lie between 4 and 7.
        EXPECT_TRUE(s.cur >= top && s.cur < top + rows) << s.name << ": the selection is shown";
    }
}

TEST_F(ListBox, TheScrollBarFollowsTheItemsAndScrollsTheList) {
    HWND lb = list(WS_VSCROLL | LBS_NOINTEGRALHEIGHT, RECT{10, 10, 150, 80});
    RECT rc;
    GetClientRect(lb, &rc);
    EXPECT_EQ(rc.right, 140);  // no bar while the items fit
    const int height = static_cast<int>(SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0));
    const int rows = 70 / height;
    // The <= adds one item more than fits, the smallest number that brings up the bar.
    for (int i = 0; i <= rows; ++i) add(lb, u"item");
    GetClientRect(lb, &rc);
    EXPECT_EQ(rc.right, 140 - GetSystemMetrics(SM_CXVSCROLL));
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(lb, SB_VERT, &si));
    // nMax is the last index and nPage the rows in view, so the furthest top is nMax - nPage + 1.
    // With rows of 16 pixels, 70 / 16 = 4 fit and 5 items give nMax 4, nPage 4 and a furthest top
    // of 1, where the page down below stops.
    EXPECT_EQ(si.nMax, rows);
    EXPECT_EQ(si.nPage, static_cast<UINT>(rows));

    SendMessageW(lb, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), 1);  // no further than the last page
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 1);
    SendMessageW(lb, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), 0);
    POINT p{20, height / 2};
    // A zero high word says that the point lies inside the client area; the low word is the item,
    // 0 because the list is back at its top.
    EXPECT_EQ(SendMessageW(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y)), MAKELONG(0, 0));

    // Emptying the list must take the bar away and give its width back to the client area.
    SendMessageW(lb, LB_RESETCONTENT, 0, 0);
    GetClientRect(lb, &rc);
    EXPECT_EQ(rc.right, 140);
}

TEST_F(ListBox, ADragPastTheLastRowScrollsARowAMoveAndNotifiesOnceOnLift) {
    HWND lb = list(WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, RECT{10, 10, 150, 80});
    for (int i = 0; i < 10; ++i) add(lb, u"row");
    const int rows = static_cast<int>(70 / SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0));
    dev::pump();
    clearLog();
    // One point lies in row 0, the other five pixels below the 70-pixel client area. Later moves
    // reach the list from outside only because it holds the capture.
    POINT in = onScreen(lb, 20, 2), below = onScreen(lb, 20, 75);
    dev::pointerDown(in.x, in.y);
    dev::pump();  // input is routed as it is injected: the list takes the capture first
    // The pointer stays at one spot, so it is the number of moves, not the distance, that scrolls.
    // Three moves bring the top to 3 and select the last row in view, 3 + rows - 1 = rows + 2. The
    // single LBN_SELCHANGE waits for the lift.
    for (int i = 0; i < 3; ++i) dev::pointerMove(below.x, below.y);
    dev::pointerUp(below.x, below.y);
    dev::pump();
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), rows + 2);
    EXPECT_EQ(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), 3);
    EXPECT_EQ(notifications(lb), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
}

TEST_F(ListBox, WithRedrawOffItemsArriveUnseenUntilItIsOn) {
    HWND lb = list(WS_VSCROLL | LBS_NOINTEGRALHEIGHT, RECT{10, 10, 150, 80});
    // Lets the first paint finish. Otherwise the update region left by creation would still be
    // there when the test expects none.
    dev::pump();
    SendMessageW(lb, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < 20; ++i) add(lb, u"row");
    RECT update;
    EXPECT_FALSE(GetUpdateRect(lb, &update, FALSE));
    EXPECT_FALSE(GetWindowLongW(lb, GWL_STYLE) & WS_VSCROLL);
    // Turning redraw back on has to make up for what was held back: the list becomes due for
    // painting, and the 20 rows get their bar at last.
    SendMessageW(lb, WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(GetUpdateRect(lb, &update, FALSE));
    EXPECT_TRUE(GetWindowLongW(lb, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ListBox, WithoutNoIntegralHeightItShowsWholeRowsOnly) {
    // The 57 pixels are an upper limit: with rows of 16, for instance, the client area would
    // shrink to 48.
    HWND lb = list(0, RECT{10, 10, 150, 10 + 57});
    RECT rc;
    GetClientRect(lb, &rc);
    EXPECT_EQ(rc.bottom % SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0), 0);
    EXPECT_LE(rc.bottom, 57);
}

TEST_F(ListBox, OwnerDrawnRowsAreMeasuredOnceAndDrawnByTheParent) {
    // Must be in place before the list is created, because WM_MEASUREITEM is sent during creation.
    // The height of 20 given here is what LB_GETITEMHEIGHT reports straight afterwards.
    Recorder::get().answer = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            EXPECT_EQ(mis->CtlType, static_cast<UINT>(ODT_LISTBOX));
            EXPECT_EQ(mis->CtlID, 7u);
            mis->itemHeight = 20;
            return TRUE;
        }
        return std::nullopt;
    };
    std::vector<DRAWITEMSTRUCT> drawn;
    HWND lb = list(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, RECT{10, 10, 150, 50});
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0), 20);
    for (LPARAM v : {11, 22, 33}) SendMessageW(lb, LB_ADDSTRING, 0, v);  // no strings: the values are the items
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMDATA, 1, 0), 22);
    // Without strings the search compares the item values themselves, so 33 is found at index 2.
    EXPECT_EQ(SendMessageW(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), 33), 2);
    SendMessageW(lb, LB_SETCURSEL, 1, 0);
    // Replaces the measuring answer with one that copies each DRAWITEMSTRUCT, as the pointer is
    // good only while the message is being handled. It is set after the selection, so what it
    // collects comes from the repaint forced below.
    Recorder::get().answer = [&drawn](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_DRAWITEM) drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return std::nullopt;
    };
    InvalidateRect(lb, nullptr, TRUE);
    dev::pump();
    // The lambda refers to the local vector, so it must not stay installed after this test
    // returns.
    Recorder::get().answer = nullptr;
    EXPECT_EQ(Recorder::get().of(WM_MEASUREITEM).size(), 1u);
    // A height of 40 with rows of 20 shows items 0 and 1; item 2 is out of view and must not be
    // drawn. Row 1 starts at 20 and carries the selected state set earlier.
    ASSERT_EQ(drawn.size(), 2u);  // the rows that show
    EXPECT_EQ(drawn[0].itemID, 0u);
    EXPECT_EQ(drawn[0].itemData, 11u);
    EXPECT_EQ(drawn[0].itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(drawn[1].itemID, 1u);
    EXPECT_EQ(drawn[1].itemState & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
    EXPECT_EQ(drawn[1].rcItem.top, 20);
    EXPECT_EQ(drawn[1].hwndItem, lb);
    EXPECT_EQ(drawn[1].CtlType, static_cast<UINT>(ODT_LISTBOX));
}

TEST_F(ListBox, MultipleSelectionTogglesEachTappedRow) {
    HWND lb = list(LBS_MULTIPLESEL | LBS_NOTIFY);
    for (auto s : {u"a", u"b", u"c"}) add(lb, s);
    tap(lb, 20, rowCentre(lb, 0));
    tap(lb, 20, rowCentre(lb, 2));
    EXPECT_EQ(SendMessageW(lb, LB_GETSELCOUNT, 0, 0), 2);
    int sel[3] = {};
    // The return value is the number of indices written, and they come in ascending order; the 3
    // is the buffer's capacity.
    EXPECT_EQ(SendMessageW(lb, LB_GETSELITEMS, 3, reinterpret_cast<LPARAM>(sel)), 2);
    EXPECT_EQ(sel[0], 0);
    EXPECT_EQ(sel[1], 2);
    // Moves the clock on, so the next tap stands apart from the earlier ones. It turns row 0 off
    // and leaves the caret there.
    dev::advance(1000);
    tap(lb, 20, rowCentre(lb, 0));
    EXPECT_EQ(SendMessageW(lb, LB_GETSEL, 0, 0), 0);
    // Keys move the caret and notify even where the selection stays; space toggles.
    clearLog();
    // Up cannot leave row 0 yet still notifies; Down takes the caret to 1 without selecting it;
    // space then selects 1. That makes three notifications for a single change of selection.
    key(VK_UP);
    key(VK_DOWN);
    key(VK_SPACE);
    EXPECT_EQ(notifications(lb), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
    EXPECT_EQ(SendMessageW(lb, LB_GETCARETINDEX, 0, 0), 1);
    EXPECT_EQ(SendMessageW(lb, LB_GETSEL, 1, 0), 1);
    EXPECT_EQ(SendMessageW(lb, LB_SETCURSEL, 1, 0), LB_ERR);  // single-selection only
}

TEST_F(ListBox, ExtendedSelectionTakesARangeWithShift) {
    HWND lb = list(LBS_EXTENDEDSEL | LBS_NOTIFY);
    for (auto s : {u"a", u"b", u"c", u"d"}) add(lb, s);
    // A plain tap sets the anchor at row 1. The shifted tap on 3 selects 1 to 3, three rows, and
    // Up then moves the far end to 2, leaving two.
    tap(lb, 20, rowCentre(lb, 1));
    dev::keyDown(VK_SHIFT);
    // The key press has to be processed before the tap arrives, so that the list sees shift held.
    dev::pump();
    tap(lb, 20, rowCentre(lb, 3));
    EXPECT_EQ(SendMessageW(lb, LB_GETSELCOUNT, 0, 0), 3);
    key(VK_UP);  // shift still held: the range shrinks from the same anchor
    EXPECT_EQ(SendMessageW(lb, LB_GETSELCOUNT, 0, 0), 2);
    // Shift must be up before the last tap: a plain tap drops the range and selects row 0 alone,
    // where a shifted one would extend from the anchor.
    dev::keyUp(VK_SHIFT);
    dev::pump();
    tap(lb, 20, rowCentre(lb, 0));
    EXPECT_EQ(SendMessageW(lb, LB_GETSELCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(lb, LB_GETSEL, 0, 0), 1);
}

TEST_F(ListBox, WantKeyboardInputLetsTheParentAnswerKeys) {
    HWND lb = list(LBS_WANTKEYBOARDINPUT | LBS_NOTIFY);
    for (auto s : {u"a", u"b", u"c", u"d"}) add(lb, s);
    SendMessageW(lb, LB_SETCURSEL, 1, 0);
    SetFocus(lb);
    // The parent's reply to WM_VKEYTOITEM decides what the key does: -1 lets the list act, moving
    // from 1 to 2; -2 means that it is dealt with, so the selection stays at 2; zero or more names
    // the item to go to. The cases run in order on one list.
    struct Case {
        const char* name;
        LRESULT answer;
        int cur;
    } cases[] = {{"default action", -1, 2}, {"parent did it all", -2, 2}, {"go to item 0", 0, 0}};
    for (const Case& c : cases) {
        LRESULT answer = c.answer;
        Recorder::get().answer = [answer](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_VKEYTOITEM) return answer;
            return std::nullopt;
        };
        clearLog();
        key(VK_DOWN);
        // The parent must be asked exactly once per key press, with the key code in the low word.
        auto asked = Recorder::get().of(WM_VKEYTOITEM);
        ASSERT_EQ(asked.size(), 1u) << c.name;
        EXPECT_EQ(LOWORD(asked[0].wParam), VK_DOWN) << c.name;
        EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), c.cur) << c.name;
    }
    Recorder::get().answer = nullptr;
}

TEST_F(ListBox, AFontSetsTheRowHeight) {
    HWND lb = list(LBS_NOINTEGRALHEIGHT);
    const LRESULT before = SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0);
    LOGFONTW lf{};
    // A negative height asks for characters 30 pixels tall rather than a cell of that height, so
    // the row must grow well past its default.
    lf.lfHeight = -30;
    HFONT big = CreateFontIndirectW(&lf);
    SendMessageW(lb, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    EXPECT_GT(SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0), before + 10);
    EXPECT_EQ(SendMessageW(lb, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
    // The list goes before the font: WM_SETFONT does not hand over ownership, so the caller
    // deletes the font once no window uses it.
    DestroyWindow(lb);
    DeleteObject(big);
}

}  // namespace
