// The "BUTTON" class: push and default push buttons, check boxes (two- and three-state, auto or
// not), radio buttons (auto ones clear the others of their WS_GROUP group), group boxes and
// owner-drawn buttons; with BS_ICON the icon of BM_SETIMAGE stands in for the text. A tap
// released on the button, BM_CLICK or the space key clicks it: BN_CLICKED to the parent; a quick
// second tap is BN_DBLCLK where the style asks for it.
#include "platform/controls/control_support.h"
#include "platform/dialogs/dlg_internal.h"
#include "platform/resources/res_internal.h"

#include <algorithm>
#include <new>

namespace {

using controls::scaled;

// The system colours the button draws with.
constexpr int BUTTON_FACE = COLOR_BTNFACE;
constexpr int BUTTON_PRESSED_FACE = COLOR_HIGHLIGHT;
constexpr int BUTTON_FRAME = COLOR_BTNSHADOW;
constexpr int BUTTON_DEFAULT_FRAME = COLOR_3DDKSHADOW;
constexpr int BUTTON_TEXT = COLOR_BTNTEXT;
constexpr int BUTTON_PRESSED_TEXT = COLOR_HIGHLIGHTTEXT;
constexpr int BUTTON_DISABLED_TEXT = COLOR_GRAYTEXT;
constexpr int GLYPH_BACKGROUND = COLOR_WINDOW;
constexpr int GLYPH_MARK = COLOR_WINDOWTEXT;
constexpr int GLYPH_INDETERMINATE = COLOR_BTNSHADOW;

COLORREF sys(int index) { return GetSysColor(index); }

// The GLYPH, CHECK, FOCUS and GROUP sizes go through scaled() before use, so they follow the
// context's dpi. The one-pixel frames in the painters are plain numbers and stay one pixel at any
// density.
constexpr int GLYPH_SIZE = 13;          // px at 96 dpi: the check box and the radio disc
constexpr int GLYPH_TEXT_GAP = 4;       // px at 96 dpi between the glyph and its text
constexpr int GLYPH_INNER_INSET = 3;    // px at 96 dpi: the indeterminate square, the radio dot
constexpr int CHECK_STROKE = 2;         // px at 96 dpi: the thickness of the check mark
constexpr int FOCUS_INSET = 3;          // px at 96 dpi: a push button's focus mark
constexpr int GROUP_TEXT_INDENT = 8;    // px at 96 dpi: where a group box's title starts
constexpr int GROUP_TEXT_PAD = 2;       // px at 96 dpi either side of the title

// One record per window: onCreate allocates it, onDestroy frees it, and the handlers in between
// get it from buttonProc. The font and icon handles are borrowed, since nothing here destroys
// them.
struct ButtonRecord {
    HFONT font = nullptr;      // from WM_SETFONT; null for the UI font
    HICON icon = nullptr;      // BM_SETIMAGE, shown in place of the text with BS_ICON
    UINT check = BST_UNCHECKED;
    bool pushed = false;       // drawn pushed: held by the pointer or space, or BM_SETSTATE
    bool tracking = false;     // the pointer went down on it and holds it captured
    bool spaceDown = false;    // the space key went down on it and has not come up
    bool focused = false;
    bool cues = false;         // show the focus mark: focus came by a key, or a key was pressed
};

ButtonRecord* recordOf(HWND hwnd) { return controls::recordOf<ButtonRecord>(hwnd); }
LONG_PTR styleOf(HWND hwnd) { return GetWindowLongW(hwnd, GWL_STYLE); }
// The type is a number in the low bits, not a set of flags, so it has to be compared with == after
// masking.
UINT typeOf(LONG_PTR style) { return static_cast<UINT>(style & BS_TYPEMASK); }

bool isCheckType(UINT t) {
    return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
}
bool isRadioType(UINT t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
bool isThreeState(UINT t) { return t == BS_3STATE || t == BS_AUTO3STATE; }
// Chooses paintPush over paintCheck in onPaint. A check or radio button with BS_PUSHLIKE changes
// only its look here; click and onSetCheck go by the type and still treat it as a check or radio
// button.
bool looksPushed(LONG_PTR style) {
    UINT t = typeOf(style);
    return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_USERBUTTON ||
           t == BS_PUSHBOX || ((isCheckType(t) || isRadioType(t)) && (style & BS_PUSHLIKE));
}

void redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// The early return matters while the pointer is dragged: onMove calls this for each move, and only
// crossing the button's edge causes a repaint.
void setPushed(HWND hwnd, ButtonRecord& r, bool pushed) {
    if (r.pushed == pushed) return;
    r.pushed = pushed;
    redraw(hwnd);
}

// ---- painting -------------------------------------------------------------------------------

struct Look {
    bool enabled, showFocus;
    // Starts as BUTTON_TEXT in onPaint; staticColours replaces it with the colour found on the
    // context after the parent was asked.
    COLORREF text;
};

UINT textFormat(LONG_PTR style, UINT horizontalDefault) {
    UINT format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask too. With neither bit
    // set the caller's default applies: centred for push buttons, left for check and radio
    // buttons. BS_VCENTER below is built the same way from BS_TOP and BS_BOTTOM.
    switch (style & BS_CENTER) {
    case BS_LEFT: format |= DT_LEFT; break;
    case BS_RIGHT: format |= DT_RIGHT; break;
    case BS_CENTER: format |= DT_CENTER; break;
    default: format |= horizontalDefault; break;
    }
    switch (style & BS_VCENTER) {
    case BS_TOP: format |= DT_TOP; break;
    case BS_BOTTOM: format |= DT_BOTTOM; break;
    default: format |= DT_VCENTER; break;
    }
    return format;
}

// The rectangle comes by value because the multi-line case moves it. An icon is centred in it
// whatever the format says, and neither the colour nor the window text is used then.
void drawText(HDC dc, HWND hwnd, RECT rect, UINT format, COLORREF color) {
    const ButtonRecord* r = recordOf(hwnd);
    SIZE size;
    if (r && r->icon && (GetWindowLongW(hwnd, GWL_STYLE) & BS_ICON) && res::iconSize(r->icon, &size)) {
        DrawIconEx(dc, (rect.left + rect.right - size.cx) / 2, (rect.top + rect.bottom - size.cy) / 2,
                   r->icon, 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    std::u16string text = controls::windowText(hwnd);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    if ((format & DT_WORDBREAK) && (format & DT_VCENTER)) {
        // Vertical centring applies to single lines only: the block is measured and placed.
        RECT measured = rect;
        // DT_CALCRECT draws nothing and only resizes the copy. A block 26 high in a rectangle 40
        // high moves down (40 - 26) / 2 = 7; one taller than the rectangle gets a negative shift
        // and sticks out at both ends.
        DrawTextW(dc, text.c_str(), -1, &measured, format | DT_CALCRECT);
        OffsetRect(&rect, 0, (rect.bottom - rect.top - (measured.bottom - measured.top)) / 2);
    }
    DrawTextW(dc, text.c_str(), -1, &rect, format);
}

void paintPush(HDC dc, HWND hwnd, const ButtonRecord& r, LONG_PTR style, const RECT& rc,
               const Look& look) {
    // Push buttons ask the parent too, as the system's do; the face covers the whole
    // rectangle, so only the parent's text settings could show, and the system ignores them.
    controls::parentBrush(hwnd, dc, WM_CTLCOLORBTN, nullptr);
    // A checked push-like check or radio button stays down after release. The two push types are
    // left out because BM_SETSTYLE changes the type without clearing check, so a former check box
    // may still carry BST_CHECKED.
    bool down = r.pushed || (r.check == BST_CHECKED && typeOf(style) != BS_PUSHBUTTON &&
                             typeOf(style) != BS_DEFPUSHBUTTON);
    RECT inner = rc;
    // The frame is made by filling ever smaller rectangles over each other, each leaving a ring
    // one pixel wide. In an 80 x 24 button the face is 78 x 22, or 76 x 20 for a default button
    // with its second ring.
    controls::fillColor(dc, inner, sys(BUTTON_FRAME));
    if (typeOf(style) == BS_DEFPUSHBUTTON) {
        controls::fillColor(dc, inner, sys(BUTTON_DEFAULT_FRAME));
        InflateRect(&inner, -1, -1);
        controls::fillColor(dc, inner, sys(BUTTON_FRAME));
    }
    InflateRect(&inner, -1, -1);
    controls::fillColor(dc, inner, down ? sys(BUTTON_PRESSED_FACE) : sys(BUTTON_FACE));
    // Disabled wins over pushed, so a disabled button that BM_SETSTATE pushes has the pressed face
    // but grey text.
    COLORREF text = !look.enabled ? sys(BUTTON_DISABLED_TEXT) : down ? sys(BUTTON_PRESSED_TEXT) : look.text;
    drawText(dc, hwnd, inner, textFormat(style, DT_CENTER), text);
    if (look.showFocus) {
        RECT mark = rc;
        InflateRect(&mark, -scaled(dc, FOCUS_INSET), -scaled(dc, FOCUS_INSET));
        controls::dottedFrame(dc, mark, text);
    }
}

void drawCheckMark(HDC dc, const RECT& box, COLORREF color) {
    int s = box.right - box.left;
    int stroke = std::max(1, scaled(dc, CHECK_STROKE));
    // Two strokes: down from a quarter of the box to its low point, then up to its right.
    int x0 = box.left + s * 3 / 13, y0 = box.top + s * 6 / 13;
    // The points lie on a grid of 13 units. For a box of 13 pixels at the origin they are (3,6),
    // (5,8) and (10,3); for one of 26 they are (6,12), (10,16) and (20,6).
    int x1 = box.left + s * 5 / 13, y1 = box.top + s * 8 / 13;
    int x2 = box.left + s * 10 / 13, y2 = box.top + s * 3 / 13;
    HBRUSH b = CreateSolidBrush(color);
    if (!b) return;
    // One column of the mark, a pixel wide and stroke pixels tall. Both strokes are built from
    // these, so the thickness is measured vertically.
    auto column = [&](int x, int y) {
        RECT bar{x, y, x + 1, y + stroke};
        FillRect(dc, &bar, b);
    };
    // Interpolates y along each stroke: in the 13 pixel box x = 4 gives 6 + 2 * 1 / 2 = 7, and on
    // the second stroke x = 7 gives 8 - 5 * 2 / 5 = 6. The max keeps a tiny box, whose points fall
    // together, from dividing by zero.
    for (int x = x0; x <= x1; ++x) column(x, y0 + (y1 - y0) * (x - x0) / std::max(1, x1 - x0));
    for (int x = x1; x <= x2; ++x) column(x, y1 - (y1 - y2) * (x - x1) / std::max(1, x2 - x1));
    DeleteObject(b);
}

void paintGlyph(HDC dc, UINT type, const ButtonRecord& r, const RECT& box, bool enabled) {
    int inset = scaled(dc, GLYPH_INNER_INSET);
    COLORREF frame = enabled ? sys(BUTTON_FRAME) : sys(BUTTON_DISABLED_TEXT);
    // The glyph's inside takes the button face colour while pushed, which is the only sign of a
    // press that a check box or radio button shows.
    COLORREF back = enabled && !r.pushed ? sys(GLYPH_BACKGROUND) : sys(BUTTON_FACE);
    COLORREF mark = enabled ? sys(GLYPH_MARK) : sys(BUTTON_DISABLED_TEXT);
    RECT inner = box;
    InflateRect(&inner, -1, -1);
    if (isRadioType(type)) {
        controls::fillDisc(dc, box, frame);
        controls::fillDisc(dc, inner, back);
        // The dot is inset from the inner disc, not from the box: at 96 dpi 13 pixels become 11
        // inside the frame and 5 for the dot.
        InflateRect(&inner, -inset, -inset);
        if (r.check == BST_CHECKED) controls::fillDisc(dc, inner, mark);
        return;
    }
    controls::fillColor(dc, box, frame);
    controls::fillColor(dc, inner, back);
    if (r.check == BST_CHECKED) {
        drawCheckMark(dc, box, mark);
    } else if (r.check == BST_INDETERMINATE) {
        // Here the inset counts from the box edge, so the pixel already taken for the frame is
        // given back: 11 - 2 * 2 leaves a square of 7 in a box of 13.
        InflateRect(&inner, -inset + 1, -inset + 1);
        controls::fillColor(dc, inner, enabled ? sys(GLYPH_INDETERMINATE) : sys(BUTTON_DISABLED_TEXT));
    }
}

// The parent's WM_CTLCOLORSTATIC answer: its brush fills the button, and the text colour it
// set on the context is the text's.
HBRUSH staticColours(HDC dc, HWND hwnd, const RECT& rc, Look& look) {
    HBRUSH back = controls::parentBrush(hwnd, dc, WM_CTLCOLORSTATIC,
                                        GetSysColorBrush(COLOR_WINDOW));
    FillRect(dc, &rc, back);
    // Read only after the parent has had the context. onPaint put BUTTON_TEXT there beforehand, so
    // that is the colour found if nobody sets another.
    look.text = GetTextColor(dc);
    return back;
}

void paintCheck(HDC dc, HWND hwnd, const ButtonRecord& r, LONG_PTR style, const RECT& rc,
                Look look) {
    // Fills the whole button, so it has to come before the glyph and the text. It writes to this
    // function's own copy of look.
    staticColours(dc, hwnd, rc, look);
    int size = scaled(dc, GLYPH_SIZE), gap = scaled(dc, GLYPH_TEXT_GAP);
    bool glyphRight = (style & BS_LEFTTEXT) != 0;
    // The glyph is centred vertically whatever BS_TOP or BS_BOTTOM say; those move only the text.
    // In a button 20 high at 96 dpi a 13 pixel glyph starts at 3, and with the glyph on the left
    // the text starts at 13 + 4 = 17.
    int top = (rc.top + rc.bottom - size) / 2;
    RECT box = glyphRight ? RECT{rc.right - size, top, rc.right, top + size}
                          : RECT{rc.left, top, rc.left + size, top + size};
    paintGlyph(dc, typeOf(style), r, box, look.enabled);
    RECT text = rc;
    if (glyphRight) text.right = box.left - gap;
    else text.left = box.right + gap;
    drawText(dc, hwnd, text, textFormat(style, DT_LEFT),
             look.enabled ? look.text : sys(BUTTON_DISABLED_TEXT));
    if (look.showFocus) {
        RECT measured = text;
        std::u16string s = controls::windowText(hwnd);
        DrawTextW(dc, s.c_str(), -1, &measured, textFormat(style, DT_LEFT) | DT_CALCRECT);
        int h = measured.bottom - measured.top;
        // The mark is sized by the measured text with a pixel to spare on each side. Text of 50 x
        // 16 starting at 17 in a button 20 high gives left 16, top 1, right 68, bottom 19.
        RECT mark{text.left - 1, (rc.top + rc.bottom - h) / 2 - 1,
                  text.left + (measured.right - measured.left) + 1,
                  (rc.top + rc.bottom - h) / 2 + h + 1};
        controls::dottedFrame(dc, mark, look.text);
    }
}

void paintGroup(HDC dc, HWND hwnd, const RECT& rc, Look look) {
    // The parent's colours, for the caption's ground only.
    HBRUSH back = controls::parentBrush(hwnd, dc, WM_CTLCOLORSTATIC, GetSysColorBrush(COLOR_WINDOW));
    look.text = GetTextColor(dc);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    std::u16string text = controls::windowText(hwnd);
    SIZE extent{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    COLORREF frame = look.enabled ? sys(BUTTON_FRAME) : sys(BUTTON_DISABLED_TEXT);
    int lineY = rc.top + tm.tmHeight / 2;
    // The frame's four lines only: what lies inside is the controls' and the dialog's.
    const RECT lines[] = {{rc.left, lineY, rc.right, lineY + 1}, {rc.left, rc.bottom - 1, rc.right, rc.bottom},
                          {rc.left, lineY, rc.left + 1, rc.bottom}, {rc.right - 1, lineY, rc.right, rc.bottom}};
    for (const RECT& line : lines) controls::fillColor(dc, line, frame);
    if (text.empty()) return;
    int pad = scaled(dc, GROUP_TEXT_PAD);
    int left = rc.left + scaled(dc, GROUP_TEXT_INDENT);
    RECT title{left - pad, rc.top, std::min<LONG>(left + extent.cx + pad, rc.right - 1),
               rc.top + tm.tmHeight};
    FillRect(dc, &title, back);
    title.left += pad;
    drawText(dc, hwnd, title, DT_LEFT | DT_TOP | DT_SINGLELINE,
             look.enabled ? look.text : sys(BUTTON_DISABLED_TEXT));
}

// The button paints nothing itself, not even a background, as WM_ERASEBKGND is answered without
// erasing; the parent has to cover all of rcItem. ODS_FOCUS follows the focus alone and does not
// wait for cues.
void paintOwnerDrawn(HDC dc, HWND hwnd, const ButtonRecord& r, const RECT& rc, bool enabled) {
    DRAWITEMSTRUCT di{};
    di.CtlType = ODT_BUTTON;
    di.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    di.itemAction = ODA_DRAWENTIRE;
    di.itemState = (r.pushed ? ODS_SELECTED : 0) | (r.focused ? ODS_FOCUS : 0) |
                   (enabled ? 0 : ODS_DISABLED);
    di.hwndItem = hwnd;
    di.hDC = dc;
    di.rcItem = rc;
    HWND parent = GetParent(hwnd);
    // SendMessageW returns only when the parent has finished, so the structure can live on the
    // stack and the context is still valid while it draws.
    if (parent) SendMessageW(parent, WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
}

LRESULT onPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return 0;
    ButtonRecord* r = recordOf(hwnd);
    if (r) {
        LONG_PTR style = styleOf(hwnd);
        RECT rc;
        GetClientRect(hwnd, &rc);
        // Selected before any painter runs, because they measure text as well as draw it. The old
        // font goes back before EndPaint gives up the context.
        HGDIOBJ old = SelectObject(dc, r->font ? r->font : dlg::uiFont());
        SetTextColor(dc, sys(BUTTON_TEXT));
        // The focus mark needs both flags: a button focused by a tap shows none until a key is
        // pressed.
        Look look{IsWindowEnabled(hwnd) != FALSE, r->focused && r->cues, sys(BUTTON_TEXT)};
        UINT type = typeOf(style);
        if (type == BS_OWNERDRAW) paintOwnerDrawn(dc, hwnd, *r, rc, look.enabled);
        else if (type == BS_GROUPBOX) paintGroup(dc, hwnd, rc, look);
        else if (looksPushed(style)) paintPush(dc, hwnd, *r, style, rc, look);
        else paintCheck(dc, hwnd, *r, style, rc, look);
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

// ---- clicks ---------------------------------------------------------------------------------

bool groupStarts(HWND hwnd) { return (styleOf(hwnd) & WS_GROUP) != 0; }

// The other radio buttons of hwnd's group: back to the sibling that has WS_GROUP (or the
// first), forward to the next one that has it.
void clearGroup(HWND hwnd) {
    // With siblings A (WS_GROUP), B, C, D (WS_GROUP) and a click on C, the walk back stops at A;
    // the walk forward clears A and B, skips C and ends at D.
    HWND first = hwnd;
    while (!groupStarts(first)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous) break;
        first = previous;
    }
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
        // The first sibling usually has WS_GROUP itself, so without the w != first test the loop
        // would end before clearing anything.
        if (w != first && groupStarts(w)) break;
        // Asks each sibling what it is instead of reading its style bits, which mean something
        // else in other window classes. Both radio types answer with DLGC_RADIOBUTTON, so a
        // non-auto one in the group is cleared too.
        if (w != hwnd && (SendMessageW(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            SendMessageW(w, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

LRESULT onSetCheck(HWND hwnd, ButtonRecord& r, WPARAM check) {
    UINT type = typeOf(styleOf(hwnd));
    if (!isCheckType(type) && !isRadioType(type)) return 0;
    // Any other nonzero value counts as checked, including BST_INDETERMINATE sent to a two-state
    // box or a radio button.
    UINT value = check == BST_INDETERMINATE && isThreeState(type) ? BST_INDETERMINATE
                 : check != BST_UNCHECKED                         ? BST_CHECKED
                                                                  : BST_UNCHECKED;
    // A checked radio button is the one of its group that Tab stops at.
    if (isRadioType(type)) {
        // Done before the early return for an unchanged check, so that an unchecked radio button
        // created with WS_TABSTOP still loses it when told to uncheck.
        LONG_PTR style = styleOf(hwnd);
        LONG_PTR tab = value == BST_CHECKED ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
        if (tab != style) SetWindowLongW(hwnd, GWL_STYLE, tab);
    }
    if (r.check == value) return 0;
    r.check = value;
    redraw(hwnd);
    return 0;
}

// Shared by the pointer, the space key and BM_CLICK. Types that are not auto keep their check
// state, leaving it to the parent to send BM_SETCHECK. It does not look at whether the window is
// enabled; onClickMessage does that for itself.
void click(HWND hwnd) {
    ButtonRecord* r = recordOf(hwnd);
    if (!r) return;
    switch (typeOf(styleOf(hwnd))) {
    case BS_AUTOCHECKBOX: onSetCheck(hwnd, *r, r->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    // Steps 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
    case BS_AUTO3STATE: onSetCheck(hwnd, *r, (r->check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
        onSetCheck(hwnd, *r, BST_CHECKED);
        clearGroup(hwnd);
        break;
    default: break;
    }
    // Comes after the state change, so a parent that sends BM_GETCHECK in its handler reads the
    // new value. Keep it last here and in the callers: a parent that destroys the button in answer
    // frees the record, and references to it would dangle.
    controls::notifyParent(hwnd, BN_CLICKED);
}

bool inside(HWND hwnd, int x, int y) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    // PtInRect leaves out the right and bottom edges: in a button 80 wide x = 79 is inside and x =
    // 80 is not.
    return PtInRect(&rc, POINT{x, y}) != FALSE;
}

LRESULT onPress(HWND hwnd, ButtonRecord& r) {
    if (typeOf(styleOf(hwnd)) == BS_GROUPBOX) return 0;
    r.tracking = true;
    // Capture keeps moves and the release coming here when the pointer leaves the button, which
    // onMove and onRelease depend on.
    SetCapture(hwnd);
    if (GetFocus() != hwnd) SetFocus(hwnd);
    setPushed(hwnd, r, true);
    return 0;
}

// "This notification code is sent automatically for BS_USERBUTTON, BS_RADIOBUTTON, and
// BS_OWNERDRAW buttons. Other button types send BN_DBLCLK only if they have the BS_NOTIFY
// style" (an automatic radio button counts as a radio button). Such a button takes a double
// click as that notification alone; any other takes it as a second press.
LRESULT onDoubleClick(HWND hwnd, ButtonRecord& r) {
    DWORD style = styleOf(hwnd);
    UINT type = typeOf(style);
    bool tells = type == BS_USERBUTTON || type == BS_OWNERDRAW || isRadioType(type) ||
                 ((style & BS_NOTIFY) && type != BS_GROUPBOX);
    if (!tells) return onPress(hwnd, r);
    controls::notifyParent(hwnd, BN_DBLCLK);
    return 0;
}

LRESULT onMove(HWND hwnd, ButtonRecord& r, int x, int y) {
    // Sliding off lifts the button and sliding back pushes it again; tracking stays on, so the
    // press is not over until release or loss of capture.
    if (r.tracking) setPushed(hwnd, r, inside(hwnd, x, y));
    return 0;
}

LRESULT onRelease(HWND hwnd, ButtonRecord& r, int x, int y) {
    if (!r.tracking) return 0;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight back to this window;
    // onCaptureChanged then finds nothing to cancel.
    r.tracking = false;
    setPushed(hwnd, r, false);
    if (GetCapture() == hwnd) ReleaseCapture();
    if (inside(hwnd, x, y)) click(hwnd);
    return 0;
}

LRESULT onCaptureChanged(HWND hwnd, ButtonRecord& r, HWND taker) {
    // Another window taking the capture cancels the press without a click. The button taking it
    // again itself does not count as a loss.
    if (taker == hwnd || !r.tracking) return 0;
    r.tracking = false;
    setPushed(hwnd, r, false);
    return 0;
}

void showCues(HWND hwnd, ButtonRecord& r) {
    if (r.cues) return;
    // Nothing sets this back to false, so once a key has been used the button shows its mark
    // whenever it has the focus.
    r.cues = true;
    if (r.focused) redraw(hwnd);
}

LRESULT onKeyDown(HWND hwnd, ButtonRecord& r, WPARAM key) {
    showCues(hwnd, r);
    // The spaceDown test drops the repeated key-down messages of a held key. Any key, not just
    // space, has already turned the cues on above.
    if (key != VK_SPACE || r.spaceDown || typeOf(styleOf(hwnd)) == BS_GROUPBOX) return 0;
    r.spaceDown = true;
    setPushed(hwnd, r, true);
    return 0;
}

LRESULT onKeyUp(HWND hwnd, ButtonRecord& r, WPARAM key) {
    // A space that went down in another window before the focus moved here has no spaceDown, so
    // its release does not click.
    if (key != VK_SPACE || !r.spaceDown) return 0;
    r.spaceDown = false;
    setPushed(hwnd, r, false);
    click(hwnd);
    return 0;
}

bool focusCameByKey() {
    for (int key : {VK_TAB, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
        if (GetKeyState(key) < 0) return true;
    return false;
}

LRESULT onFocus(HWND hwnd, ButtonRecord& r, bool gained) {
    r.focused = gained;
    if (gained && focusCameByKey()) r.cues = true;
    // Losing the focus with space held drops the press, as the key-up will go to another window.
    // pushed is set directly because the redraw below happens in any case.
    if (!gained && r.spaceDown) {
        r.spaceDown = false;
        r.pushed = false;
    }
    redraw(hwnd);
    if (styleOf(hwnd) & BS_NOTIFY) controls::notifyParent(hwnd, gained ? BN_SETFOCUS : BN_KILLFOCUS);
    return 0;
}

// Dialog code uses these answers to find default push buttons and radio buttons, and clearGroup
// relies on the radio one.
LRESULT onGetDlgCode(HWND hwnd) {
    UINT type = typeOf(styleOf(hwnd));
    if (type == BS_GROUPBOX) return DLGC_STATIC;
    if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW || type == BS_USERBUTTON || type == BS_PUSHBOX)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (isRadioType(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    return DLGC_BUTTON;
}

// The check value shares its word with the flags: checked (1), pushed (4) and focused (8) give 13.
// BM_GETCHECK masks this result down to the check bits.
LRESULT onGetState(HWND hwnd, const ButtonRecord& r) {
    UINT type = typeOf(styleOf(hwnd));
    LRESULT state = (isCheckType(type) || isRadioType(type)) ? r.check : 0;
    if (r.pushed) state |= BST_PUSHED;
    if (r.focused) state |= BST_FOCUS;
    return state;
}

LRESULT onSetStyle(HWND hwnd, WPARAM style, LPARAM redrawNow) {
    LONG_PTR old = styleOf(hwnd);
    // Only the low 16 bits, which hold the BS_ styles, are replaced; the WS_ bits above stay.
    // 0x50010000 with style 1 becomes 0x50010001, still a visible child with a tab stop.
    LONG_PTR updated = (old & ~static_cast<LONG_PTR>(0xFFFF)) | static_cast<LONG_PTR>(style & 0xFFFF);
    if (updated != old) SetWindowLongW(hwnd, GWL_STYLE, updated);
    if (redrawNow) redraw(hwnd);
    return 0;
}

LRESULT onSetImage(HWND hwnd, ButtonRecord& r, WPARAM type, HICON icon) {
    if (type != IMAGE_ICON) return 0;
    HICON previous = r.icon;
    r.icon = icon;
    redraw(hwnd);
    // The caller gets the previous icon back and decides what becomes of it. The new one shows
    // only if the style has BS_ICON.
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT onClickMessage(HWND hwnd) {
    if (!IsWindowEnabled(hwnd)) return 0;
    if (GetFocus() != hwnd) SetFocus(hwnd);
    click(hwnd);
    return 0;
}

LRESULT onCreate(HWND hwnd) {
    auto* r = new (std::nothrow) ButtonRecord;
    if (!r) return -1;
    controls::attachRecord(hwnd, r);
    // A group box is a frame around other controls: it covers none of them, whatever the
    // order they were made in, and lets the stylus through to them.
    if (typeOf(styleOf(hwnd)) == BS_GROUPBOX)
        SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
    return 0;
}

LRESULT onDestroy(HWND hwnd) {
    delete recordOf(hwnd);
    // Messages that arrive after WM_DESTROY must find null rather than the freed record;
    // buttonProc then passes them to DefWindowProcW.
    controls::attachRecord<ButtonRecord>(hwnd, nullptr);
    return 0;
}

LRESULT CALLBACK buttonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) return onCreate(hwnd);
    ButtonRecord* r = recordOf(hwnd);
    if (!r) return DefWindowProcW(hwnd, msg, wParam, lParam);
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_DESTROY: return onDestroy(hwnd);
    case WM_PAINT: return onPaint(hwnd);
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: return onPress(hwnd, *r);
    case WM_LBUTTONDBLCLK: return onDoubleClick(hwnd, *r);
    case WM_MOUSEMOVE: return onMove(hwnd, *r, x, y);
    case WM_LBUTTONUP: return onRelease(hwnd, *r, x, y);
    case WM_CAPTURECHANGED: return onCaptureChanged(hwnd, *r, reinterpret_cast<HWND>(lParam));
    case WM_KEYDOWN: return onKeyDown(hwnd, *r, wParam);
    case WM_KEYUP: return onKeyUp(hwnd, *r, wParam);
    case WM_CHAR: return 0;
    case WM_SETFOCUS: return onFocus(hwnd, *r, true);
    case WM_KILLFOCUS: return onFocus(hwnd, *r, false);
    case WM_ENABLE: redraw(hwnd); return 0;
    case WM_GETDLGCODE: return onGetDlgCode(hwnd);
    case BM_GETCHECK: return onGetState(hwnd, *r) & (BST_CHECKED | BST_INDETERMINATE);
    case BM_SETCHECK: return onSetCheck(hwnd, *r, wParam);
    case BM_GETSTATE: return onGetState(hwnd, *r);
    case BM_SETSTATE: setPushed(hwnd, *r, wParam != FALSE); return 0;
    case BM_SETSTYLE: return onSetStyle(hwnd, wParam, lParam);
    case BM_CLICK: return onClickMessage(hwnd);
    case BM_SETIMAGE: return onSetImage(hwnd, *r, wParam, reinterpret_cast<HICON>(lParam));
    case BM_GETIMAGE: return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(r->icon) : 0;
    case WM_SETTEXT: {
        LRESULT done = DefWindowProcW(hwnd, msg, wParam, lParam);
        redraw(hwnd);
        return done ? done : TRUE;
    }
    case WM_SETFONT:
        r->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) redraw(hwnd);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(r->font);
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

namespace dlg {
const WCHAR BUTTON_CLASS[] = u"BUTTON";
}

namespace controls {

bool registerButtonClass() {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = buttonProc;
    wc.cbWndExtra = RECORD_EXTRA_BYTES;
    wc.lpszClassName = dlg::BUTTON_CLASS;
    return RegisterClassW(&wc) != 0;
}

}  // namespace controls
