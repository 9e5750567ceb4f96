// The EDIT class: Japanese text typed and read back with surrogate pairs kept whole, selection
// by keys and by stylus, the notifications, the styles that refuse input, lines and word wrap,
// undo, the clipboard commands, the caret's blink on the device clock, and the look at 96 and
// 192 dpi.
#include "tests/platform/test_controls_support.h"
#include "tests/platform/test_shell_support.h"
#include "tests/support/refimage.h"

#include <algorithm>
#include <functional>

namespace {

using namespace controltest;
using Edits = ControlsTest;

// Drives EDIT controls, most of them made as children of the fixture's host window, and checks
// what they report and draw. Input takes two routes: key() and the stylus helpers inject device
// events and pump the message loop, so key() needs the control focused first, while type() sends
// WM_CHAR straight to the window it is given. Results come back through messages, through the
// WM_COMMAND log that notes() returns and empties, or as pixels of the device screen. Steps within
// a test build on the text, caret and clipboard left by the steps before them, so their order
// matters.
constexpr int ID = 400;
constexpr RECT LINE_BOX{10, 10, 200, 34};
constexpr RECT AREA_BOX{10, 40, 130, 140};
// Offsets in these tests count UTF-16 units, so this one character adds 2 to every length and
// caret position after it.
const std::u16string PAIR = u"\U0002000B";  // a CJK character beyond the BMP: two UTF-16 units

TEST_F(Edits, JapaneseTypedComesBackAndSurrogatePairsStayWhole) {
    HWND e = make(u"EDIT", WS_BORDER | ES_AUTOHSCROLL, u"", LINE_BOX, ID);
    ASSERT_NE(e, nullptr);
    SetFocus(e);
    // type() sends one WM_CHAR per unit, so the two halves of the pair arrive as separate messages
    // and the control has to join them. The total is 3 + 2 + 4 = 9 units.
    type(e, u"日本語" + PAIR + u"テキスト");
    EXPECT_EQ(textOf(e), u"日本語" + PAIR + u"テキスト");
    EXPECT_EQ(GetWindowTextLengthW(e), 9);
    for (int i = 0; i < 4; ++i) key(VK_LEFT);
    EXPECT_EQ(selection(e), std::make_pair(5, 5)) << "after the pair";
    key(VK_LEFT);
    EXPECT_EQ(selection(e), std::make_pair(3, 3)) << "one step crosses both halves";
    key(VK_RIGHT, {VK_SHIFT});
    EXPECT_EQ(selection(e), std::make_pair(3, 5));
    // Left collapses the selection 3..5 to its start, then Right steps over the pair to 5, which
    // leaves the caret just behind it for the backspace.
    key(VK_LEFT);
    key(VK_RIGHT);
    type(e, u"\b");
    EXPECT_EQ(textOf(e), u"日本語テキスト") << "backspace takes the whole pair";
    SendMessageW(e, EM_SETSEL, 4, 4);
    type(e, PAIR);
    EXPECT_EQ(textOf(e), u"日本語テ" + PAIR + u"キスト");
    // The text is now four characters, then the pair in units 4 and 5. Position 5 would split it,
    // so both ends of the selection move back to 4, and the Delete below then removes both units.
    SendMessageW(e, EM_SETSEL, 5, 5);
    EXPECT_EQ(selection(e), std::make_pair(4, 4)) << "a position inside the pair snaps before it";
    key(VK_DELETE);
    EXPECT_EQ(textOf(e), u"日本語テキスト");
}

TEST_F(Edits, KeysSelectAndTheControlLettersActThroughTranslateMessage) {
    HWND e = make(u"EDIT", ES_AUTOHSCROLL, u"", LINE_BOX, ID);
    SetFocus(e);
    SetWindowTextW(e, u"あいう えお");
    // Each step starts from the selection the previous one left. The expected pair is written as
    // anchor then caret, so {6, 0} is a selection made leftwards from the end.
    struct Step { UINT vk; std::vector<UINT> held; std::pair<int, int> sel; };
    // The text has 6 units with the space at 3, so Ctrl+Left from the end lands on 4, the start of
    // the second word. Right on the selection 6..0 only collapses it to its right end, 6.
    const Step steps[] = {
        {VK_END, {}, {6, 6}},
        {VK_HOME, {VK_SHIFT}, {6, 0}},
        {VK_RIGHT, {}, {6, 6}},
        {VK_LEFT, {VK_CONTROL}, {4, 4}},
        {VK_LEFT, {VK_CONTROL, VK_SHIFT}, {4, 0}},
        {'A', {VK_CONTROL}, {0, 6}},
    };
    for (const Step& s : steps) {
        key(s.vk, s.held);
        DWORD a = 0, b = 0;
        // EM_GETSEL gives the lower offset first whatever the direction of the selection, so the
        // expected pair is sorted before comparing.
        SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        EXPECT_EQ(std::make_pair(static_cast<int>(a), static_cast<int>(b)),
                  std::make_pair(std::min(s.sel.first, s.sel.second), std::max(s.sel.first, s.sel.second)))
            << "key " << s.vk;
    }
    key('C', {VK_CONTROL});
    // Ctrl+A left everything selected; without End the paste would replace the text with itself
    // and prove nothing.
    key(VK_END);
    key('V', {VK_CONTROL});
    EXPECT_EQ(textOf(e), u"あいう えおあいう えお") << "Ctrl+A, Ctrl+C, End, Ctrl+V";
    key('Z', {VK_CONTROL});
    EXPECT_EQ(textOf(e), u"あいう えお");
}

TEST_F(Edits, StylusPressPlacesTheCaretAndDragSelects) {
    HWND e = make(u"EDIT", ES_AUTOHSCROLL, u"日本語テキスト", LINE_BOX, ID);
    RECT tr;
    // The formatting rectangle is in client coordinates, so its left edge and middle height give a
    // point in front of the first character whatever the border and font.
    SendMessageW(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&tr));
    int mid = (tr.top + tr.bottom) / 2;
    down(e, tr.left + 1, mid);
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(selection(e), std::make_pair(0, 0));
    // The point lies outside the control's text area, yet the drag must go on selecting until the
    // stylus is lifted.
    move(e, tr.right + 40, mid);  // past the end: the whole text
    up(e, tr.right + 40, mid);
    EXPECT_EQ(selection(e), std::make_pair(0, 7));
    // A tap collapses the selection where it lands; Shift and the arrows grow it from there.
    tap(e, tr.left, mid);
    EXPECT_EQ(selection(e), std::make_pair(0, 0));
    key(VK_RIGHT, {VK_SHIFT});
    key(VK_RIGHT, {VK_SHIFT});
    EXPECT_EQ(selection(e), std::make_pair(0, 2));
}

TEST_F(Edits, NotificationsComeInTheSystemsOrder) {
    HWND e = make(u"EDIT", ES_AUTOHSCROLL, u"", LINE_BOX, ID);
    HWND other = make(u"EDIT", 0, u"", AREA_BOX, ID + 1);
    // Throws away whatever creating the controls logged, so the list below starts at SetFocus.
    notes();
    SetFocus(e);
    type(e, u"ab");
    SetFocus(other);
    // Each typed character yields its own EN_UPDATE and EN_CHANGE pair, and the old control's
    // EN_KILLFOCUS comes before the new one's EN_SETFOCUS.
    EXPECT_EQ(notes(), (std::vector<Note>{{ID, EN_SETFOCUS}, {ID, EN_UPDATE}, {ID, EN_CHANGE},
                                          {ID, EN_UPDATE}, {ID, EN_CHANGE}, {ID, EN_KILLFOCUS},
                                          {ID + 1, EN_SETFOCUS}}));
    SendMessageW(e, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessageW(e, EM_GETLIMITTEXT, 0, 0), 3);
    SendMessageW(e, EM_SETSEL, 2, 2);
    // With "ab" present and a limit of 3, only the "c" of "cdef" fits. The part that fits is
    // inserted and reported first, then EN_MAXTEXT tells of the rest; the "x" typed later changes
    // nothing and gives EN_MAXTEXT alone.
    SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"cdef"));
    EXPECT_EQ(textOf(e), u"abc");
    EXPECT_EQ(notes(), (std::vector<Note>{{ID, EN_UPDATE}, {ID, EN_CHANGE}, {ID, EN_MAXTEXT}}));
    type(e, u"x");
    EXPECT_EQ(notes(), (std::vector<Note>{{ID, EN_MAXTEXT}}));
    EXPECT_EQ(textOf(e), u"abc");
    SetWindowTextW(e, u"set");
    EXPECT_EQ(notes(), (std::vector<Note>{{ID, EN_UPDATE}, {ID, EN_CHANGE}})) << "a single line reports a set text";
    HWND area = make(u"EDIT", ES_MULTILINE, u"", RECT{10, 150, 130, 200}, ID + 2);
    notes();
    SetWindowTextW(area, u"set");
    EXPECT_TRUE(notes().empty()) << "a multi-line control does not";
    DestroyWindow(area);
}

// EN_HSCROLL is for the view the user moved (a key, a character typed past the edge), not for
// one a program's message moved (EM_REPLACESEL, EM_SETSEL, WM_SETTEXT).
TEST_F(Edits, OnlyTheUsersScrollsAreTold) {
    HWND e = make(u"EDIT", ES_AUTOHSCROLL, u"", RECT{10, 10, 60, 34}, ID);
    SetFocus(e);
    notes();
    const LPARAM longText = reinterpret_cast<LPARAM>(u"a line far wider than the box");
    // The steps run in order on one narrow box, 50 pixels wide. The program's caret move back to 0
    // is what gives End a view to scroll, and End in turn gives Home one.
    struct Step {
        const char* name;
        std::function<void()> act;
        bool told;
    } steps[] = {
        {"the program's text past the edge", [&] { SendMessageW(e, EM_REPLACESEL, FALSE, longText); }, false},
        {"the program's caret back home", [&] { SendMessageW(e, EM_SETSEL, 0, 0); }, false},
        {"End", [&] { key(VK_END); }, true},
        {"Home", [&] { key(VK_HOME); }, true},
        {"a set text", [&] { SetWindowTextW(e, u"short"); }, false},
        {"typing past the edge", [&] { key(VK_END); type(e, u" and typed on past the edge"); }, true},
    };
    for (const Step& step : steps) {
        step.act();
        // notes() also empties the log, so each step is judged on its own notifications. The
        // others, such as EN_CHANGE, are ignored.
        std::vector<Note> heard = notes();
        bool told = std::count(heard.begin(), heard.end(), Note{ID, EN_HSCROLL}) > 0;
        EXPECT_EQ(told, step.told) << step.name;
    }
}

// A null result means the exact text depends on the glyph widths, so the test checks only that a
// non-empty, shorter prefix of the typed text was kept.
struct StyleCase {
    const char* name;
    DWORD style;
    const char16_t* typed;
    const char16_t* result;
};

const StyleCase STYLE_CASES[] = {
    {"number", ES_NUMBER | ES_AUTOHSCROLL, u"1a2-3", u"123"},
    {"read-only", ES_READONLY | ES_AUTOHSCROLL, u"abc", u""},
    {"uppercase", ES_UPPERCASE | ES_AUTOHSCROLL, u"abC日", u"ABC日"},
    {"lowercase", ES_LOWERCASE | ES_AUTOHSCROLL, u"ABc", u"abc"},
    {"single line takes no line break", ES_AUTOHSCROLL, u"a\rb", u"ab"},
    {"multi-line: enter is CR LF", ES_MULTILINE | ES_AUTOVSCROLL, u"a\rb", u"a\r\nb"},
    {"multi-line without scrolling: stops at the bottom", ES_MULTILINE, u"a\rb", u"ab"},
    {"no scrolling: stops at the edge", 0, u"0123456789012345678901234567890123456789", nullptr},
};

TEST_F(Edits, StylesDecideWhatTypingDoes) {
    for (const StyleCase& c : STYLE_CASES) {
        SCOPED_TRACE(c.name);
        // The box is 24 pixels high, room for one line only. That is why the multi-line case
        // without ES_AUTOVSCROLL refuses the Enter but still takes the "b" after it.
        HWND e = make(u"EDIT", c.style, u"", RECT{10, 10, 90, 34}, ID);
        SetFocus(e);
        type(e, c.typed);
        if (c.result) {
            EXPECT_EQ(textOf(e), c.result);
        } else {
            std::u16string got = textOf(e);
            EXPECT_FALSE(got.empty());
            EXPECT_LT(got.size(), std::u16string(c.typed).size());
            EXPECT_EQ(got, std::u16string(c.typed).substr(0, got.size()));
        }
        DestroyWindow(e);
    }
    HWND readOnly = make(u"EDIT", ES_READONLY, u"", LINE_BOX, ID);
    SetWindowTextW(readOnly, u"set");
    EXPECT_EQ(textOf(readOnly), u"set") << "a program may still set the text";
    SendMessageW(readOnly, EM_SETREADONLY, FALSE, 0);
    // Setting the text left the caret at 0, so the character lands in front: "!set".
    type(readOnly, u"!");
    EXPECT_EQ(textOf(readOnly), u"!set");
}

TEST_F(Edits, LinesAndWordWrap) {
    HWND e = make(u"EDIT", ES_MULTILINE | ES_AUTOHSCROLL, u"first\r\nsecond line\r\n\r\nlast", AREA_BOX, ID);
    EXPECT_EQ(SendMessageW(e, EM_GETLINECOUNT, 0, 0), 4);
    struct Row { int line, index, length; };
    // Offsets count the CR LF of each line: "first" is 5 long, so the next line starts at 7; 7 +
    // 11 + 2 gives 20 for the empty line, and 20 + 0 + 2 gives 22 for the last.
    for (Row r : {Row{0, 0, 5}, Row{1, 7, 11}, Row{2, 20, 0}, Row{3, 22, 4}}) {
        EXPECT_EQ(SendMessageW(e, EM_LINEINDEX, r.line, 0), r.index) << r.line;
        // EM_LINELENGTH takes a character offset, not a line number, so the row's index is passed
        // here.
        EXPECT_EQ(SendMessageW(e, EM_LINELENGTH, r.index, 0), r.length) << r.line;
        EXPECT_EQ(SendMessageW(e, EM_LINEFROMCHAR, r.index, 0), r.line) << r.line;
    }
    EXPECT_EQ(SendMessageW(e, EM_LINEINDEX, 4, 0), -1);
    WCHAR buffer[16] = {};
    // EM_GETLINE reads its capacity from the first word of the buffer and adds no terminator, so
    // the text is built below from an explicit count of 6 out of the line's 11 characters.
    buffer[0] = 6;  // room for six characters
    EXPECT_EQ(SendMessageW(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer)), 6);
    EXPECT_EQ(std::u16string(buffer, 6), u"second");

    // Without ES_AUTOHSCROLL the lines wrap at the width: at spaces, and anywhere between
    // Japanese characters.
    HWND wrapped = make(u"EDIT", ES_MULTILINE, u"", RECT{140, 40, 200, 200}, ID + 1);
    SetWindowTextW(wrapped, u"one two three four");
    LRESULT latinLines = SendMessageW(wrapped, EM_GETLINECOUNT, 0, 0);
    EXPECT_GE(latinLines, 2);
    for (LRESULT l = 0; l < latinLines; ++l) {
        LRESULT start = SendMessageW(wrapped, EM_LINEINDEX, l, 0);
        // A wrapped line may begin only at 0 or just behind a space, which here means offsets 4, 8
        // or 14; a break inside a word fails.
        EXPECT_TRUE(start == 0 || std::u16string(u"one two three four")[start - 1] == u' ') << l;
    }
    SetWindowTextW(wrapped, u"日本語の文章は空白なしで折り返す");
    EXPECT_GE(SendMessageW(wrapped, EM_GETLINECOUNT, 0, 0), 3);
    SetFocus(wrapped);
    key(VK_END, {VK_CONTROL});
    key(VK_UP);
    // An index of -1 asks for the line holding the caret. Ctrl+End put it on the last line, count
    // - 1, so Up must leave it on count - 2.
    EXPECT_EQ(SendMessageW(wrapped, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0),
              SendMessageW(wrapped, EM_GETLINECOUNT, 0, 0) - 2);
}

TEST_F(Edits, UndoIsOneStepThatUndoesItself) {
    HWND e = make(u"EDIT", ES_AUTOHSCROLL, u"", LINE_BOX, ID);
    SetFocus(e);
    EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));
    type(e, u"abc");
    EXPECT_TRUE(SendMessageW(e, EM_GETMODIFY, 0, 0));
    type(e, u"\b\b");
    EXPECT_EQ(textOf(e), u"a");
    EXPECT_TRUE(SendMessageW(e, EM_UNDO, 0, 0));
    EXPECT_EQ(textOf(e), u"abc") << "the run of deletions is one step";
    SendMessageW(e, WM_UNDO, 0, 0);
    EXPECT_EQ(textOf(e), u"a") << "undo of the undo";
    // Brings "abc" back from "a", so the next step starts from known text. The "x" typed at the
    // start makes "xabc", and undoing it must not touch the earlier edits.
    SendMessageW(e, EM_UNDO, 0, 0);
    key(VK_HOME);
    type(e, u"x");
    SendMessageW(e, EM_UNDO, 0, 0);
    EXPECT_EQ(textOf(e), u"abc") << "typing elsewhere starts a new step";
    // Setting the text from the program drops the undo step and clears the modified flag, so the
    // control starts afresh.
    SetWindowTextW(e, u"new");
    EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(SendMessageW(e, EM_GETMODIFY, 0, 0));
    EXPECT_FALSE(SendMessageW(e, EM_UNDO, 0, 0));
}

TEST_F(Edits, CutCopyPasteGoThroughTheClipboard) {
    HWND from = make(u"EDIT", ES_AUTOHSCROLL, u"コピー元", LINE_BOX, ID);
    HWND to = make(u"EDIT", ES_MULTILINE, u"先:", AREA_BOX, ID + 1);
    SendMessageW(from, EM_SETSEL, 0, 3);
    SendMessageW(from, WM_CUT, 0, 0);
    EXPECT_EQ(textOf(from), u"元");
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    // Puts the caret behind the two characters already there, so the pasted text is appended.
    SendMessageW(to, EM_SETSEL, 2, 2);
    SendMessageW(to, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(to), u"先:コピー");

    // What a program put there, line breaks and all; a single line keeps the first line.
    ASSERT_TRUE(OpenClipboard(host));
    EmptyClipboard();
    const std::u16string lines = u"一行目\r\n二行目";
    // CF_UNICODETEXT must end in a null, hence the extra unit, which the copy below takes from
    // c_str().
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (lines.size() + 1) * sizeof(WCHAR));
    auto* p = static_cast<WCHAR*>(GlobalLock(block));
    std::copy(lines.c_str(), lines.c_str() + lines.size() + 1, p);
    GlobalUnlock(block);
    // Once this succeeds the system owns the block, so the test must not free it.
    ASSERT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
    CloseClipboard();
    SetWindowTextW(to, u"");
    SendMessageW(to, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(to), lines);
    SetWindowTextW(from, u"");
    SendMessageW(from, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(from), u"一行目");

    HWND secret = make(u"EDIT", ES_PASSWORD | ES_AUTOHSCROLL, u"hidden", RECT{10, 150, 130, 174}, ID + 2);
    EXPECT_EQ(SendMessageW(secret, EM_GETPASSWORDCHAR, 0, 0), u'*');
    // An end of -1 selects the whole text, so the copy has something to take. It must leave the
    // clipboard as it was, and the paste below then yields the first line of the earlier text
    // again.
    SendMessageW(secret, EM_SETSEL, 0, -1);
    SendMessageW(secret, WM_COPY, 0, 0);
    SetWindowTextW(from, u"");
    SendMessageW(from, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(from), u"一行目") << "a password is never copied";
}

// The caret blinks by inverting its block: the pixel under it alternates every blink period.
TEST_F(Edits, CaretBlinksOnTheDeviceClockAndSurvivesARepaint) {
    HWND e = make(u"EDIT", ES_AUTOHSCROLL, u"", LINE_BOX, ID);
    UpdateWindow(e);
    SetFocus(e);
    type(e, u"ab");
    UpdateWindow(e);
    POINT caret;
    ASSERT_TRUE(GetCaretPos(&caret));
    RECT tr;
    SendMessageW(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&tr));
    EXPECT_GT(caret.x, tr.left) << "after the two characters";
    // Two pixels below the caret's top, so the sample falls inside its block. The point is fixed
    // once, as the caret does not move again.
    POINT at = onScreen(e, caret.x, caret.y + 2);
    auto pixel = [&] {
        // Takes a new frame at each call, so every check sees the screen as it is then. The mask
        // keeps the three colour bytes only.
        dev::Frame f = dev::screen();
        return f.pixels[at.y * f.width + at.x] & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(), 0x000000u) << "shown, black on the white field";
    UINT blink = GetCaretBlinkTime();
    dev::advance(blink);
    EXPECT_EQ(pixel(), 0xFFFFFFu);
    dev::advance(blink);
    EXPECT_EQ(pixel(), 0x000000u);
    InvalidateRect(e, nullptr, TRUE);
    UpdateWindow(e);
    EXPECT_EQ(pixel(), 0x000000u) << "a paint keeps the caret's phase";
    dev::advance(blink);
    EXPECT_EQ(pixel(), 0xFFFFFFu);
    // The caret is in its hidden phase here, so one more blink period would turn the pixel black
    // if it were still blinking.
    SetFocus(host);
    dev::advance(blink);
    EXPECT_EQ(pixel(), 0xFFFFFFu) << "no caret without the focus";
    EXPECT_FALSE(GetCaretPos(&caret));
}

// A dialog with one edit box; its procedure colours the box through WM_CTLCOLOREDIT, whose
// answer is the brush itself (not a TRUE that points at DWL_MSGRESULT), as for every
// WM_CTLCOLOR* message.
constexpr int IDD_EDIT_BOX = 410, IDC_FIELD = 411;
constexpr COLORREF FIELD_COLOUR = RGB(255, 240, 200);

// Builds the dialog template in memory once: the header with one item and no menu, class or font,
// then the edit field, which has to start on a 4-byte boundary. The blob is static because the
// resource table and the dialog call both hold pointers into its bytes.
const shelltest::Blob& editDialog() {
    static const shelltest::Blob b = [] {
        shelltest::Blob t;
        t.w32(WS_POPUP | WS_VISIBLE).w32(0).w16(1).w16(0).w16(0).w16(120).w16(40);
        t.w16(0).w16(0).str(u"edit");
        t.align4().w32(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL).w32(0);
        t.w16(4).w16(4).w16(100).w16(14).w16(IDC_FIELD);
        t.w16(0xFFFF).w16(0x0081).str(u"").w16(0);
        return t;
    }();
    return b;
}

// Made by the test before the dialog opens and deleted after it closes, since the procedure hands
// it out each time the field asks for its colours.
HBRUSH fieldBrush = nullptr;
// Filled in by the dialog procedure and read by the test after the dialog has ended. Its starting
// value differs from FIELD_COLOUR, so a dialog that never sampled fails the test.
COLORREF seen = 0;

INT_PTR CALLBACK colouringDialog(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_CTLCOLOREDIT) return reinterpret_cast<INT_PTR>(fieldBrush);
    if (msg == WM_INITDIALOG) {
        // The sampling is posted rather than done here, so that it runs from the dialog's message
        // loop once initialisation is over.
        PostMessageW(dialog, WM_APP, 0, 0);
        return TRUE;
    }
    if (msg == WM_APP) {
        HWND field = GetDlgItem(dialog, IDC_FIELD);
        // Forces the field's pending paint, without which the pixel could be read before the brush
        // was used.
        UpdateWindow(field);
        HDC dc = GetDC(field);
        RECT rc;
        GetClientRect(field, &rc);
        // The field is empty and left-aligned, so its lower right corner shows plain background,
        // away from the caret.
        seen = GetPixel(dc, rc.right - 2, rc.bottom - 2);
        ReleaseDC(field, dc);
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    (void)wParam;
    return FALSE;
}

TEST_F(Edits, DialogProceduresColourTheirEditsWithTheBrushTheyReturn) {
    static const RESOURCE_ENTRY table[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_EDIT_BOX), 1041, editDialog().bytes.data(),
         static_cast<DWORD>(editDialog().bytes.size())}};
    // A function-local static, so repeated runs of the test in one process register the table
    // once.
    static const bool registered = (RegisterModuleResources(table, 1), true);
    ASSERT_TRUE(registered);
    fieldBrush = CreateSolidBrush(FIELD_COLOUR);
    auto tmpl = reinterpret_cast<LPCDLGTEMPLATEW>(editDialog().bytes.data());
    EXPECT_EQ(DialogBoxIndirectParamW(GetModuleHandleW(nullptr), tmpl, host, colouringDialog, 0), IDOK);
    EXPECT_EQ(seen, FIELD_COLOUR);
    DeleteObject(fieldBrush);
}

// Lays out one control per row in 96 dpi units and scales them: row 5 starts at 4 + 5 * 26 = 134,
// which is 268 pixels at 192 dpi. With its height of 60 it ends at 194, inside the 200 units the
// reference covers.
template <int Dpi>
void drawEdits(HWND host) {
    auto px = [](int v) { return v * Dpi / 96; };
    auto make = [&](DWORD style, LPCWSTR text, int row, int height = 22) {
        return CreateWindowExW(0, u"EDIT", text, WS_CHILD | WS_VISIBLE | WS_BORDER | style, px(4),
                               px(4 + row * 26), px(228), px(height), host, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    };
    make(ES_AUTOHSCROLL, u"ふつうの入力欄", 0);
    make(ES_AUTOHSCROLL | ES_READONLY, u"読み取り専用", 1);
    HWND disabled = make(ES_AUTOHSCROLL, u"使用不可", 2);
    EnableWindow(disabled, FALSE);
    make(ES_AUTOHSCROLL | ES_PASSWORD, u"secret", 3);
    make(ES_CENTER | ES_MULTILINE, u"中央", 4);
    HWND area = make(ES_MULTILINE, u"複数行の入力欄は幅で折り返し、選択と\r\nキャレットを示す", 5, 60);
    // Focus comes before the selection so that the picture shows this control as the active one,
    // with units 2 to 9 selected.
    SetFocus(area);
    SendMessageW(area, EM_SETSEL, 2, 9);
    ControlsTest::loop();
    // Paints each child now, after the queued messages have been handled, so the screen is
    // complete when the caller compares it.
    for (HWND w = GetWindow(host, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) UpdateWindow(w);
}

using Edits96 = ControlsAtDpi<96>;
using Edits192 = ControlsAtDpi<192>;

TEST_F(Edits96, LooksMatchTheReference) {
    UpdateWindow(host);
    drawEdits<96>(host);
    // The compared area is placed by the host's client origin on the screen, so it holds the
    // controls and not the window's frame.
    POINT o = onScreen(host, 0, 0);
    testsupport::expectMatchesReference(dev::screen(), RECT{o.x, o.y, o.x + 236, o.y + 200},
                                        "tests/platform/ref_imgs/edits_96.png", 8);
}

TEST_F(Edits192, LooksMatchTheReference) {
    UpdateWindow(host);
    drawEdits<192>(host);
    POINT o = onScreen(host, 0, 0);
    // The same 236 by 200 area as at 96 dpi, doubled to match the scaled layout.
    testsupport::expectMatchesReference(dev::screen(), RECT{o.x, o.y, o.x + 472, o.y + 400},
                                        "tests/platform/ref_imgs/edits_192.png", 8);
}

}  // namespace
