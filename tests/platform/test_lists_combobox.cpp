// The COMBOBOX class as a drop-down list: its CB_ messages, the field sized from the height
// given at creation, and the drop-down's life by stylus and keys with the CBN_ notifications
// each path sends.
#include "tests/platform/test_lists_support.h"

namespace {

using liststest::ListsTest;

// Each test starts with the items 赤, green and blue at 0, 1 and 2, the first one selected and the
// log empty. The indexes in the tests rest on this order, which holds because the style does not
// ask for sorting.
class ComboBox : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        combo = child(u"COMBOBOX", CBS_DROPDOWNLIST, RECT{10, 10, 150, 150});
        for (auto s : {u"赤", u"green", u"blue"}) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
        dev::pump();
        // Cleared after the pump, so that messages from the creation and set-up are not counted in
        // a test.
        clearLog();
    }
    int cur() { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }
    bool dropped() { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }
    // A point in the dropped list's row i, in screen pixels.
    POINT listRow(int i) {
        RECT r;
        SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
        int h = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
        // One pixel steps over the list's border, and half a row aims at the middle: with rows of
        // 16, row 2 is at top + 1 + 32 + 8. Rows are counted from the first one shown, so in a
        // scrolled list row 0 is not item 0.
        return POINT{r.left + 20, r.top + 1 + i * h + h / 2};
    }
    // Takes screen pixels, unlike the base's tap(), because the dropped list lies outside the
    // combo's client area. The pump makes sure that the tap has been handled on return.
    void tapScreen(POINT p) {
        dev::pointerDown(p.x, p.y);
        dev::pointerUp(p.x, p.y);
        dev::pump();
    }
    HWND combo = nullptr;
};

TEST_F(ComboBox, ItsMessagesAreItsListsAndItsTextTheSelection) {
    RECT rc;
    GetWindowRect(combo, &rc);
    EXPECT_LT(rc.bottom - rc.top, 140);  // the field only: the rest of the height is the list's
    // The steps build on one another. After the insert the list is 赤, white, green, blue, so "BL"
    // is found at 3 and "gr" selects 2. Deleting item 0 leaves three items and moves the selection
    // to 1. A step added or moved changes the results of those after it.
    struct Step {
        const char* name;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
    } steps[] = {
        {"count", CB_GETCOUNT, 0, 0, 3},
        {"insert", CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(u"white"), 1},
        {"find", CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"BL"), 3},
        {"find exact", CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"gree"), CB_ERR},
        {"select string", CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"gr"), 2},
        {"length", CB_GETLBTEXTLEN, 2, 0, 5},
        {"length past the end", CB_GETLBTEXTLEN, 9, 0, CB_ERR},
        {"data", CB_SETITEMDATA, 2, 77, TRUE},
        {"data back", CB_GETITEMDATA, 2, 0, 77},
        {"delete", CB_DELETESTRING, 0, 0, 3},
        {"selection follows", CB_GETCURSEL, 0, 0, 1},
        {"select past the end", CB_SETCURSEL, 5, 0, CB_ERR},
    };
    for (const Step& s : steps) EXPECT_EQ(SendMessageW(combo, s.msg, s.wParam, s.lParam), s.result) << s.name;
    WCHAR text[16] = {};
    // The five letters of "green": the refused CB_SETCURSEL with 5 left the selection where it
    // was.
    EXPECT_EQ(GetWindowTextW(combo, text, 16), 5);
    EXPECT_EQ(std::u16string(text), u"green");
    // Messages from the program change the selection silently; the notifications tell of the
    // user's actions.
    EXPECT_TRUE(notifications(combo).empty());
}

TEST_F(ComboBox, TheStylusDropsTheListAndChoosesOrCancels) {
    RECT rc;
    GetClientRect(combo, &rc);
    // Five pixels in from the right edge, on the arrow. The combo has no focus yet, so
    // CBN_SETFOCUS comes before CBN_DROPDOWN.
    tap(combo, rc.right - 5, rc.bottom / 2);
    EXPECT_TRUE(dropped());
    EXPECT_EQ(notifications(combo), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN}));

    clearLog();
    tapScreen(listRow(2));
    EXPECT_FALSE(dropped());
    EXPECT_EQ(cur(), 2);
    // By stylus the change is told before the acceptance. With the down key on a closed combo the
    // two come the other way round.
    EXPECT_EQ(notifications(combo), (std::vector<int>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));

    // The left of the field opens the list as well as the arrow does. The log is cleared after it,
    // so just the cancelling is compared.
    tap(combo, 10, rc.bottom / 2);
    clearLog();
    tapScreen(POINT{200, 300});  // outside the list
    EXPECT_FALSE(dropped());
    EXPECT_EQ(cur(), 2);
    EXPECT_EQ(notifications(combo), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(ComboBox, KeysChangeTheSelectionAndOpenAndCloseTheList) {
    SetFocus(combo);
    // Each row starts from the state the row before left. Down on the closed combo is accepted at
    // once. In the open list it moves from 1 to 2, and escape returns to the 1 held at the
    // opening, with a further CBN_SELCHANGE. Up at item 0 changes nothing and so sends nothing.
    struct Step {
        const char* name;
        UINT vk;
        int cur;
        bool dropped;
        std::vector<int> heard;
    } steps[] = {
        {"down while closed", VK_DOWN, 1, false, {CBN_SELENDOK, CBN_SELCHANGE}},
        {"F4 opens", VK_F4, 1, true, {CBN_DROPDOWN}},
        {"down in the list", VK_DOWN, 2, true, {CBN_SELCHANGE}},
        {"escape reverts", VK_ESCAPE, 1, false, {CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_SELCHANGE}},
        {"F4 again", VK_F4, 1, true, {CBN_DROPDOWN}},
        {"up in the list", VK_UP, 0, true, {CBN_SELCHANGE}},
        {"enter keeps it", VK_RETURN, 0, false, {CBN_SELENDOK, CBN_CLOSEUP}},
        {"up at the top", VK_UP, 0, false, {}},
    };
    for (const Step& s : steps) {
        clearLog();
        key(s.vk);
        EXPECT_EQ(cur(), s.cur) << s.name;
        EXPECT_EQ(dropped(), s.dropped) << s.name;
        EXPECT_EQ(notifications(combo), s.heard) << s.name;
    }
    clearLog();
    // A letter selects the item that starts with it: from 0, b goes to blue at 2.
    SendMessageW(combo, WM_CHAR, u'b', 0);
    EXPECT_EQ(cur(), 2);
    EXPECT_EQ(SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0), TRUE);
    EXPECT_TRUE(dropped());
    clearLog();
    SetFocus(parent);  // losing the focus closes it, the choice not taken
    EXPECT_FALSE(dropped());
    EXPECT_EQ(notifications(combo), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
    SetFocus(combo);
    clearLog();
    SetFocus(parent);  // closed, it still ends the selection unprocessed
    EXPECT_EQ(notifications(combo), (std::vector<int>{CBN_SELENDCANCEL, CBN_KILLFOCUS}));
}

TEST_F(ComboBox, TheDroppedListScrollsByItsOwnBarAndStaysDropped) {
    // Seven more make ten items, more than the list shows at once, which gives it a scroll bar.
    for (auto s : {u"cyan", u"magenta", u"yellow", u"black", u"white", u"grey", u"brown"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    dev::pump();
    RECT r;
    SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
    clearLog();
    tapScreen(POINT{r.right - 5, r.bottom - 5});  // the list's down arrow
    // A tap on the bar is not a choice: the list neither closes nor notifies.
    EXPECT_TRUE(dropped());
    EXPECT_TRUE(notifications(combo).empty());
    tapScreen(listRow(0));  // the first row now shown is the second item
    EXPECT_EQ(cur(), 1);
    EXPECT_FALSE(dropped());
}

TEST_F(ComboBox, AParentMayDestroyItInTheMiddleOfAChoice) {
    // Each round destroys the combo from inside a different notification of one choice, so after
    // each of these the control has to cope with its window being gone.
    for (int code : {CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}) {
        HWND c = child(u"COMBOBOX", CBS_DROPDOWNLIST, RECT{10, 160, 150, 300}, 9);
        for (auto s : {u"one", u"two"}) SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        // The control's handle comes in lParam. Returning nullopt gives the message no answer of
        // its own.
        wmtest::Recorder::get().answer = [code](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_COMMAND && HIWORD(wParam) == code) DestroyWindow(reinterpret_cast<HWND>(lParam));
            return std::nullopt;
        };
        SendMessageW(c, CB_SHOWDROPDOWN, TRUE, 0);
        dev::pump();
        RECT r;
        SendMessageW(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
        // Five pixels down is the first row. Nothing was selected in this combo, so choosing "one"
        // is a change and CBN_SELCHANGE is sent.
        tapScreen(POINT{r.left + 10, r.top + 5});
        EXPECT_FALSE(IsWindow(c)) << code;
        wmtest::Recorder::get().answer = nullptr;
    }
    // The capture must not stay with a window that was destroyed while its list was down.
    EXPECT_EQ(GetCapture(), nullptr);
    tapScreen(POINT{100, 100});  // input flows on
}

}  // namespace
