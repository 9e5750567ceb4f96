// The "LISTBOX" class: a column of items, one selected (or several with LBS_MULTIPLESEL and
// LBS_EXTENDEDSEL), chosen with the stylus or the keys, with a vertical scroll bar that shows
// while the items overflow. Notifications go to the parent as WM_COMMAND (LBN_SELCHANGE and
// LBN_DBLCLK with LBS_NOTIFY). The window procedure unpacks; the handlers below act.
#include "platform/controls/listbox_internal.h"
#include "platform/controls/control_states.h"
#include "platform/dialogs/dlg_internal.h"
#include "platform/user/scroll_internal.h"

#include <algorithm>

namespace lbx {

namespace {

constexpr DWORD DOUBLE_TAP_MS = 500;  // the device makes no WM_LBUTTONDBLCLK: taps are timed here
constexpr int TEXT_PADDING_PX = 2;    // at 96 dpi, added to the font's line height
constexpr int MAX_ITEM_HEIGHT = 255;  // px, as the system limits LB_SETITEMHEIGHT
// WM_VKEYTOITEM / WM_CHARTOITEM answers: an item to go to, -1 for the default action, or this
// when the parent did everything.
constexpr LRESULT KEY_HANDLED = -2;

// Records are held by shared pointer, so a handler can go on using one that has just been dropped
// from here.
dlg::ControlStates<std::shared_ptr<ListState>> states;

// The message is sent, not posted: the parent's handler runs before this returns and may call back
// into the list. Handlers therefore bring the record up to date first. LBS_NOTIFY is not looked at
// here; the callers ask notifies.
void notifyParent(HWND hwnd, const ListState& s, int code) {
    if (!s.notify) return;
    SendMessageW(s.notify, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

bool notifies(HWND hwnd) { return (styleOf(hwnd) & LBS_NOTIFY) != 0; }

// While WM_SETREDRAW has turned drawing off, changes are only remembered.
void repaint(HWND hwnd, const ListState& s) {
    if (s.redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

int count(const ListState& s) { return static_cast<int>(s.items.size()); }

// The last top index that still fills the page: 10 items in 4 rows give 6. A list that fits gives
// 0.
int maxTop(HWND hwnd, const ListState& s) { return std::max(0, count(s) - pageRows(hwnd, s)); }

void updateScroll(HWND hwnd, ListState& s) {
    // With drawing off the bar is left alone; WM_SETREDRAW brings it up to date through
    // afterItemsChanged.
    if (!s.vscroll || !s.redraw) return;
    // A scroll bar's last position is its maximum less the page plus 1. For 10 items and 4 rows
    // that is 9 - 4 + 1 = 6, the same as maxTop.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, count(s) - 1,
                  static_cast<UINT>(pageRows(hwnd, s)), s.top, 0};
    // Without this flag the bar disappears while the items fit; with it the bar stays, disabled.
    if (styleOf(hwnd) & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

// Callers may pass an index out of range and rely on the clamp. An unchanged top returns before
// the bar is touched, so whoever changes the item count or the page size calls updateScroll as
// well.
void setTop(HWND hwnd, ListState& s, int top) {
    top = std::clamp(top, 0, maxTop(hwnd, s));
    if (top == s.top) return;
    s.top = top;
    repaint(hwnd, s);
    updateScroll(hwnd, s);
}

// Scrolls by the least that shows the row: with top 0 and 4 rows, index 6 sets top to 3 and rows 3
// to 6 show. A negative index, meaning no item, scrolls nothing.
void ensureVisible(HWND hwnd, ListState& s, int index) {
    if (index < 0) return;
    int rows = pageRows(hwnd, s);
    if (index < s.top) setTop(hwnd, s, index);
    else if (index >= s.top + rows) setTop(hwnd, s, index - rows + 1);
}

// Moves the selection (single) or the caret (multiple) to index; true when it changed.
bool moveTo(HWND hwnd, ListState& s, int index, bool selectRange) {
    LONG_PTR style = styleOf(hwnd);
    // In an empty list this makes the index -1, which the steps below take as no item.
    if (index >= count(s)) index = count(s) - 1;
    bool changed = index != s.cur;
    if (multiple(style) && (style & LBS_EXTENDEDSEL) && index >= 0) {
        // The anchor stays put while a range grows. From anchor 2, going to 5 selects 2 to 5, and
        // going on to 1 selects 1 and 2 and clears the rest.
        if (!selectRange || s.anchor < 0) s.anchor = index;
        int lo = std::min(s.anchor, index), hi = std::max(s.anchor, index);
        for (int i = 0; i < count(s); ++i) {
            bool want = i >= lo && i <= hi;
            // The old flag is compared before it is overwritten; a list whose caret stays put can
            // still report a change this way.
            changed = changed || s.items[static_cast<size_t>(i)].selected != want;
            s.items[static_cast<size_t>(i)].selected = want;
        }
    }
    // In a single-selection list cur is the selection itself and the items' flags stay unused;
    // onGetSel reads it the same way.
    s.cur = index;
    if (changed) repaint(hwnd, s);
    ensureVisible(hwnd, s, index);
    return changed;
}

void measure(HWND hwnd, ListState& s, LONG_PTR style) {
    HDC dc = GetDC(hwnd);
    int height = 0;
    if (dc) {
        HGDIOBJ old = SelectObject(dc, s.font ? s.font : dlg::uiFont());
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        height = tm.tmHeight + dlg::scale(TEXT_PADDING_PX);
        SelectObject(dc, old);
        ReleaseDC(hwnd, dc);
    }
    if (ownerDraw(style) && s.notify) {
        // An owner-drawing parent receives the font's height as a proposal and may put its own in
        // its place.
        MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, 0,
                              static_cast<UINT>(height), 0};
        SendMessageW(s.notify, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        height = static_cast<int>(mis.itemHeight);
    }
    // The lower bound matters: fitRows divides by this height, and it would be 0 without a
    // context.
    s.itemHeight = std::clamp(height, 1, MAX_ITEM_HEIGHT);
}

// Without LBS_NOINTEGRALHEIGHT the list is made as tall as a whole number of rows.
void fitRows(HWND hwnd, const ListState& s) {
    RECT content = contentRect(hwnd);
    int h = content.bottom - content.top;
    // A content height of 100 px with 16 px rows leaves 4 spare, so the window becomes 4 px
    // shorter and shows 6 rows. A list lower than one row keeps its size.
    int spare = h % s.itemHeight;
    if (spare == 0 || h < s.itemHeight) return;
    RECT wr;
    GetWindowRect(hwnd, &wr);
    SetWindowPos(hwnd, nullptr, 0, 0, wr.right - wr.left, wr.bottom - wr.top - spare,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT onCreate(HWND hwnd, const CREATESTRUCTW* cs) {
    auto s = std::make_shared<ListState>();
    s->notify = cs->hwndParent;
    s->vscroll = (cs->style & WS_VSCROLL) != 0;
    s->redraw = !(cs->style & LBS_NOREDRAW);
    // The record is stored before the steps below, because the resize in fitRows can send messages
    // back to this window and their handlers look it up.
    states.change(hwnd, [&](std::shared_ptr<ListState>& r) { r = s; });
    measure(hwnd, *s, cs->style);
    // Comes after measure, which sets the row height it needs. The list of a combo box keeps the
    // size it was given.
    if (!(cs->style & (LBS_NOINTEGRALHEIGHT | LBS_COMBOBOX))) fitRows(hwnd, *s);
    updateScroll(hwnd, *s);
    return 0;
}

LRESULT onSetFont(HWND hwnd, ListState& s, HFONT font, bool redraw) {
    s.font = font;
    // An owner-drawn list keeps the height its parent gave, whatever the font.
    if (!ownerDraw(styleOf(hwnd))) measure(hwnd, s, styleOf(hwnd));
    // Other row heights change how many rows fit, so the old top may now be too far down.
    setTop(hwnd, s, s.top);
    updateScroll(hwnd, s);
    if (redraw) repaint(hwnd, s);
    return 0;
}

LRESULT onVScroll(HWND hwnd, ListState& s, int code) {
    int rows = pageRows(hwnd, s);
    // The thumb's position is read from the bar, since the message carries only 16 bits of it and
    // a long list needs more.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    switch (code) {
    case SB_LINEUP: setTop(hwnd, s, s.top - 1); break;
    case SB_LINEDOWN: setTop(hwnd, s, s.top + 1); break;
    case SB_PAGEUP: setTop(hwnd, s, s.top - rows); break;
    case SB_PAGEDOWN: setTop(hwnd, s, s.top + rows); break;
    case SB_TOP: setTop(hwnd, s, 0); break;
    case SB_BOTTOM: setTop(hwnd, s, maxTop(hwnd, s)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        if (GetScrollInfo(hwnd, SB_VERT, &si)) setTop(hwnd, s, si.nTrackPos);
        break;
    default: break;
    }
    return 0;
}

LRESULT onPress(HWND hwnd, ListState& s, POINT p) {
    LONG_PTR style = styleOf(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    if ((style & LBS_COMBOBOX) && !PtInRect(&client, p)) {
        // The dropped list holds the capture, so its own bar's presses arrive here.
        RECT bar = wm::barRect(hwnd, SB_VERT);
        if ((style & WS_VSCROLL) && PtInRect(&bar, p)) {
            wm::trackBar(hwnd, SB_VERT, p);
            // Tracking the bar may have ended the capture. It is taken again while the list is
            // still shown, so that presses outside keep arriving here.
            if (IsWindowVisible(hwnd)) SetCapture(hwnd);
            return 0;
        }
        // FALSE marks a press outside the list; onRelease sends TRUE when the stylus is lifted
        // inside it.
        SendMessageW(s.notify, LBX_COMBO_CLOSE, FALSE, 0);
        return 0;
    }
    // The list of a combo box does not take the focus.
    if (!(style & LBS_COMBOBOX)) SetFocus(hwnd);
    SetCapture(hwnd);
    s.pressed = true;
    // onRelease compares against this, so a single-selection drag over many rows notifies at most
    // once.
    s.selAtPress = s.cur;
    int i = itemAt(hwnd, s, p);
    // A press that hits no item still counts as pressed, so a drag can begin there and the release
    // is handled.
    if (i < 0 || (style & LBS_NOSEL)) return 0;
    // Each press toggles one item and notifies at once; onDrag leaves such lists alone, so moving
    // the stylus toggles nothing more.
    if (style & LBS_MULTIPLESEL) {
        Item& item = s.items[static_cast<size_t>(i)];
        item.selected = !item.selected;
        s.cur = i;
        repaint(hwnd, s);
        if (notifies(hwnd)) notifyParent(hwnd, s, LBN_SELCHANGE);
        return 0;
    }
    bool changed = moveTo(hwnd, s, i, (style & LBS_EXTENDEDSEL) && (GetKeyState(VK_SHIFT) & 0x8000));
    // An extended list notifies on the press already; a single-selection one waits for the
    // release.
    if (changed && (style & LBS_EXTENDEDSEL) && notifies(hwnd)) notifyParent(hwnd, s, LBN_SELCHANGE);
    return 0;
}

// Dragged above or below the rows, the selection steps on by one, scrolling the list.
int dragTarget(HWND hwnd, const ListState& s, POINT p) {
    RECT c = contentRect(hwnd);
    // With top 5 and 4 rows, a point above gives item 4 and one below gives item 9. Either is one
    // row out of sight, so moveTo scrolls by one for each move of the stylus.
    if (p.y < c.top) return std::max(0, s.top - 1);
    if (p.y >= c.bottom) return std::min(count(s) - 1, s.top + pageRows(hwnd, s));
    return itemAt(hwnd, s, p);
}

LRESULT onDrag(HWND hwnd, ListState& s, POINT p) {
    LONG_PTR style = styleOf(hwnd);
    if (!s.pressed || (style & (LBS_MULTIPLESEL | LBS_NOSEL))) return 0;
    int i = dragTarget(hwnd, s, p);
    // In an extended list a drag extends from the anchor that the press set, with or without
    // Shift.
    if (i >= 0) moveTo(hwnd, s, i, (style & LBS_EXTENDEDSEL) != 0);
    return 0;
}

LRESULT onRelease(HWND hwnd, ListState& s, POINT p) {
    if (!s.pressed) return 0;
    RECT content = contentRect(hwnd);
    // The last point counts only inside the rows; lifting the stylus outside must not step the
    // selection once more.
    if (PtInRect(&content, p)) onDrag(hwnd, s, p);
    s.pressed = false;
    // Another window may have taken the capture meanwhile, and it keeps it.
    if (GetCapture() == hwnd) ReleaseCapture();
    LONG_PTR style = styleOf(hwnd);
    if (!multiple(style) && s.cur != s.selAtPress && notifies(hwnd)) notifyParent(hwnd, s, LBN_SELCHANGE);
    DWORD now = GetTickCount();
    int i = itemAt(hwnd, s, p);
    // Two taps on empty space are no double tap, though both give -1. The unsigned difference
    // stays right when the tick count wraps: from 0xFFFFFF00 to 0x10 is 272 ms.
    bool doubleTap = i >= 0 && i == s.lastTapItem && now - s.lastTapTime <= DOUBLE_TAP_MS;
    // A double tap clears the memory, so a third quick tap starts a new pair.
    s.lastTapItem = doubleTap ? -1 : i;
    s.lastTapTime = now;
    if (doubleTap && notifies(hwnd)) notifyParent(hwnd, s, LBN_DBLCLK);
    RECT client;
    GetClientRect(hwnd, &client);
    // Comes last, after the selection and double tap notifications, so the parent knows the choice
    // before it is told to close.
    if ((style & LBS_COMBOBOX) && PtInRect(&client, p)) SendMessageW(s.notify, LBX_COMBO_CLOSE, TRUE, 0);
    return 0;
}

// Expects a list with items, as count(s) - 1 is -1 otherwise; onKeyDown checks. With nothing
// current, up and down both go to the first item. Keys that do not move give -1, which chooseByKey
// ignores.
int keyTarget(HWND hwnd, const ListState& s, UINT vk) {
    int rows = pageRows(hwnd, s);
    int cur = s.cur;
    switch (vk) {
    case VK_UP: return cur < 0 ? 0 : std::max(0, cur - 1);
    case VK_DOWN: return cur < 0 ? 0 : std::min(count(s) - 1, cur + 1);
    case VK_HOME: return 0;
    case VK_END: return count(s) - 1;
    // A page step is one row short of the page, so one row stays in view: with 4 rows, page down
    // from item 2 goes to 5.
    case VK_PRIOR: return std::max(0, (cur < 0 ? 0 : cur) - (rows - 1));
    case VK_NEXT: return std::min(count(s) - 1, (cur < 0 ? 0 : cur) + (rows - 1));
    default: return -1;
    }
}

// A key choice: the selection moves (single, extended) or the caret does (multiple).
void chooseByKey(HWND hwnd, ListState& s, int target) {
    LONG_PTR style = styleOf(hwnd);
    // The target may come from the parent's answer or from a letter search, so one out of range is
    // dropped here.
    if (target < 0 || target >= count(s) || (style & LBS_NOSEL)) return;
    if (style & LBS_MULTIPLESEL) {
        // Only the caret moves; the space key in onKeyDown toggles the item under it.
        s.cur = target;
        repaint(hwnd, s);
        ensureVisible(hwnd, s, target);
    } else {
        bool range = (style & LBS_EXTENDEDSEL) && (GetKeyState(VK_SHIFT) & 0x8000);
        // A multiple-selection list notifies every key move, changed or not, as the system's does.
        if (!moveTo(hwnd, s, target, range) && !multiple(style)) return;
    }
    if (notifies(hwnd)) notifyParent(hwnd, s, LBN_SELCHANGE);
}

LRESULT onKeyDown(HWND hwnd, ListState& s, UINT vk) {
    LONG_PTR style = styleOf(hwnd);
    if ((style & LBS_WANTKEYBOARDINPUT) && s.notify) {
        LRESULT r = SendMessageW(s.notify, WM_VKEYTOITEM, MAKEWPARAM(vk, s.cur), reinterpret_cast<LPARAM>(hwnd));
        if (r == KEY_HANDLED) return 0;
        // An index from the parent replaces the default action even when it is out of range.
        // Negative answers other than KEY_HANDLED fall through to the keys below.
        if (r >= 0) {
            chooseByKey(hwnd, s, static_cast<int>(r));
            return 0;
        }
    }
    if (vk == VK_SPACE && (style & LBS_MULTIPLESEL) && s.cur >= 0) {
        Item& item = s.items[static_cast<size_t>(s.cur)];
        item.selected = !item.selected;
        repaint(hwnd, s);
        if (notifies(hwnd)) notifyParent(hwnd, s, LBN_SELCHANGE);
        return 0;
    }
    if (count(s)) chooseByKey(hwnd, s, keyTarget(hwnd, s, vk));
    return 0;
}

LRESULT onChar(HWND hwnd, ListState& s, char16_t ch) {
    LONG_PTR style = styleOf(hwnd);
    // The parent is asked about characters only when the list holds no strings to search; the key
    // itself has already gone through WM_VKEYTOITEM.
    if ((style & LBS_WANTKEYBOARDINPUT) && !hasStrings(style) && s.notify) {
        LRESULT r = SendMessageW(s.notify, WM_CHARTOITEM, MAKEWPARAM(ch, s.cur), reinterpret_cast<LPARAM>(hwnd));
        if (r >= 0) chooseByKey(hwnd, s, static_cast<int>(r));
        return 0;
    }
    // Space and control characters are left out of the search; space already toggles in onKeyDown.
    if (hasStrings(style) && ch > u' ') chooseByKey(hwnd, s, findByLetter(s, ch));
    return 0;
}

LRESULT onFocus(HWND hwnd, ListState& s, bool focused) {
    s.focused = focused;
    // Only the current row is drawn again on a focus change.
    if (s.cur >= 0) {
        RECT r = itemRect(hwnd, s, s.cur);
        InvalidateRect(hwnd, &r, TRUE);
    }
    // Focus changes are told to the parent without LBS_NOTIFY too.
    notifyParent(hwnd, s, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return 0;
}

// Callers make their change inside the argument, so it is done before this body runs. Deleting one
// of 10 items in 4 rows while top is 6 pulls top back to 5. The bar is updated separately because
// setTop does nothing when top stays the same.
LRESULT afterItemsChanged(HWND hwnd, ListState& s, LRESULT result) {
    setTop(hwnd, s, s.top);
    updateScroll(hwnd, s);
    repaint(hwnd, s);
    return result;
}

LRESULT onSetCurSel(HWND hwnd, ListState& s, WPARAM index) {
    if (multiple(styleOf(hwnd))) return LB_ERR;
    int i = static_cast<int>(static_cast<LONG_PTR>(index));
    if (i < -1 || i >= count(s)) return LB_ERR;
    if (i != s.cur) repaint(hwnd, s);
    s.cur = i;
    ensureVisible(hwnd, s, i);
    // Index -1 clears the selection and returns LB_ERR although it worked. No LBN_SELCHANGE goes
    // out, since the program made the change.
    return i < 0 ? LB_ERR : i;
}

LRESULT onSetSel(HWND hwnd, ListState& s, bool select, LPARAM index) {
    if (!multiple(styleOf(hwnd))) return LB_ERR;
    int i = static_cast<int>(index);
    if (i < -1 || i >= count(s)) return LB_ERR;
    // Index -1 applies to every item. The caret stays where it is.
    for (int k = 0; k < count(s); ++k)
        if (i == -1 || k == i) s.items[static_cast<size_t>(k)].selected = select;
    repaint(hwnd, s);
    return LB_OKAY;
}

LRESULT onGetSel(HWND hwnd, const ListState& s, WPARAM index) {
    // The index is unsigned, so -1 becomes a huge number and is refused here as well.
    if (index >= s.items.size()) return LB_ERR;
    if (multiple(styleOf(hwnd))) return s.items[index].selected ? 1 : 0;
    return static_cast<int>(index) == s.cur ? 1 : 0;
}

LRESULT onGetSelItems(HWND hwnd, const ListState& s, WPARAM max, int* out) {
    if (!multiple(styleOf(hwnd))) return LB_ERR;
    int n = 0;
    for (int i = 0; i < count(s); ++i) {
        if (!s.items[static_cast<size_t>(i)].selected) continue;
        // Without a buffer all selected items are counted and max is ignored. With one, writing
        // stops at max: items 1, 3 and 7 selected and max 2 store 1 and 3 and return 2.
        if (out) {
            if (static_cast<WPARAM>(n) >= max) break;
            out[n] = i;
        }
        ++n;
    }
    return n;
}

LRESULT onSelectString(HWND hwnd, ListState& s, WPARAM start, LPARAM key) {
    int i = findItem(hwnd, s, start, key, false);
    if (i < 0) return LB_ERR;
    if (multiple(styleOf(hwnd))) {
        // In a multiple-selection list the match joins the selection; the items already selected
        // stay so.
        s.items[static_cast<size_t>(i)].selected = true;
        s.cur = i;
        repaint(hwnd, s);
        ensureVisible(hwnd, s, i);
        return i;
    }
    return onSetCurSel(hwnd, s, static_cast<WPARAM>(i));
}

LRESULT onItemFromPoint(HWND hwnd, const ListState& s, LPARAM lParam) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT c = contentRect(hwnd);
    int i = itemAt(hwnd, s, p);
    // The order matters: itemRect is asked only for a real item. The last test catches the empty
    // space below the last row. The caller gets the index in the low word, 0 when there is none,
    // and 1 in the high word when the point is outside.
    bool outside = !PtInRect(&c, p) || i < 0 || p.y >= itemRect(hwnd, s, i).bottom;
    return MAKELONG(std::max(i, 0), outside ? 1 : 0);
}

LRESULT onGetItemRect(HWND hwnd, const ListState& s, WPARAM index, RECT* out) {
    if (index >= s.items.size() || !out) return LB_ERR;
    *out = itemRect(hwnd, s, static_cast<int>(index));
    return LB_OKAY;
}

LRESULT onSetItemHeight(HWND hwnd, ListState& s, LPARAM height) {
    // One height serves all rows, so no item index is needed. The number of rows that fit changes
    // with it, which is why top and the bar are adjusted afterwards.
    int h = LOWORD(height);
    if (h <= 0 || h > MAX_ITEM_HEIGHT) return LB_ERR;
    s.itemHeight = h;
    return afterItemsChanged(hwnd, s, LB_OKAY);
}

LRESULT onItemData(ListState& s, WPARAM index, LPARAM data, bool set) {
    if (index >= s.items.size()) return LB_ERR;
    if (!set) return static_cast<LRESULT>(s.items[index].data);
    s.items[index].data = static_cast<ULONG_PTR>(data);
    return TRUE;
}

LRESULT listMessage(HWND hwnd, ListState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    LONG_PTR style = styleOf(hwnd);
    switch (msg) {
    case LB_ADDSTRING: return afterItemsChanged(hwnd, s, insertItem(hwnd, s, -1, lParam, style & LBS_SORT));
    case LB_INSERTSTRING:
        // An insert at a given place never sorts, even in an LBS_SORT list; LB_ADDSTRING passes -1
        // for the place and sorts by the style.
        return afterItemsChanged(hwnd, s, insertItem(hwnd, s, static_cast<int>(static_cast<LONG_PTR>(wParam)), lParam, false));
    case LB_DELETESTRING: return afterItemsChanged(hwnd, s, deleteItem(s, wParam));
    case LB_RESETCONTENT:
        s.items.clear();
        // These are indices into the items, so they must not outlive them.
        s.cur = s.anchor = -1;
        s.top = 0;
        return afterItemsChanged(hwnd, s, LB_OKAY);
    case LB_GETCOUNT: return count(s);
    case LB_GETCURSEL: return s.cur < 0 ? LB_ERR : s.cur;
    case LB_SETCURSEL: return onSetCurSel(hwnd, s, wParam);
    case LB_SETSEL: return onSetSel(hwnd, s, wParam != 0, lParam);
    case LB_GETSEL: return onGetSel(hwnd, s, wParam);
    case LB_GETSELCOUNT: return onGetSelItems(hwnd, s, 0, nullptr);
    case LB_GETSELITEMS: return onGetSelItems(hwnd, s, wParam, reinterpret_cast<int*>(lParam));
    case LB_GETCARETINDEX: return s.cur;
    case LB_SETCARETINDEX:
        if (wParam >= s.items.size()) return LB_ERR;
        s.cur = static_cast<int>(wParam);
        ensureVisible(hwnd, s, s.cur);
        repaint(hwnd, s);
        return LB_OKAY;
    case LB_GETTEXT: return copyText(hwnd, s, wParam, lParam);
    case LB_GETTEXTLEN: return textLength(hwnd, s, wParam);
    case LB_FINDSTRING: return findItem(hwnd, s, wParam, lParam, false);
    case LB_FINDSTRINGEXACT: return findItem(hwnd, s, wParam, lParam, true);
    case LB_SELECTSTRING: return onSelectString(hwnd, s, wParam, lParam);
    case LB_GETITEMDATA: return onItemData(s, wParam, 0, false);
    case LB_SETITEMDATA: return onItemData(s, wParam, lParam, true);
    case LB_GETTOPINDEX: return s.top;
    case LB_SETTOPINDEX:
        // Index 0 is accepted for an empty list, so a program can reset the scroll without
        // checking the count.
        if (wParam >= s.items.size() && !(wParam == 0 && s.items.empty())) return LB_ERR;
        setTop(hwnd, s, static_cast<int>(wParam));
        return LB_OKAY;
    case LB_GETITEMHEIGHT: return s.itemHeight;
    case LB_SETITEMHEIGHT: return onSetItemHeight(hwnd, s, lParam);
    case LB_GETITEMRECT: return onGetItemRect(hwnd, s, wParam, reinterpret_cast<RECT*>(lParam));
    case LB_ITEMFROMPOINT: return onItemFromPoint(hwnd, s, lParam);
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK listBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Handled before the lookup, since this message makes the record.
    if (msg == WM_CREATE) return onCreate(hwnd, reinterpret_cast<CREATESTRUCTW*>(lParam));
    // The local pointer keeps the record alive to the end of the call, even when a notified parent
    // destroys the list in between.
    auto s = recordOf(hwnd);
    // Messages that come before WM_CREATE or after WM_DESTROY find no record and get the default
    // treatment.
    if (!s) return DefWindowProcW(hwnd, msg, wParam, lParam);
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
    case WM_PAINT: return onPaint(hwnd);
    case WM_ERASEBKGND: return 1;  // the paint fills the background itself
    case WM_NCPAINT:
        // The default paints the non-client area first, and the list's border goes over it.
        DefWindowProcW(hwnd, msg, wParam, lParam);
        paintFrameBorder(hwnd);
        return 0;
    case WM_SIZE:
        // A higher list shows more rows, which can leave top past its new maximum.
        setTop(hwnd, *s, s->top);
        updateScroll(hwnd, *s);
        return 0;
    case WM_SETFONT: return onSetFont(hwnd, *s, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETREDRAW:
        s->redraw = wParam != 0;
        // Catches up on what was held back while drawing was off: the top, the bar and the
        // repaint.
        if (s->redraw) afterItemsChanged(hwnd, *s, 0);
        return 0;
    case WM_VSCROLL: return onVScroll(hwnd, *s, LOWORD(wParam));
    case WM_LBUTTONDOWN: return onPress(hwnd, *s, p);
    case WM_MOUSEMOVE: return onDrag(hwnd, *s, p);
    case WM_LBUTTONUP: return onRelease(hwnd, *s, p);
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends the press without a notification. Taking it
        // again for the same window does not count as a loss.
        if (reinterpret_cast<HWND>(lParam) != hwnd) s->pressed = false;
        return 0;
    case WM_KEYDOWN: return onKeyDown(hwnd, *s, static_cast<UINT>(wParam));
    case WM_CHAR: return onChar(hwnd, *s, static_cast<char16_t>(wParam));
    case WM_SETFOCUS: return onFocus(hwnd, *s, true);
    case WM_KILLFOCUS: return onFocus(hwnd, *s, false);
    // In a dialog the arrow keys and characters would otherwise be used for moving between
    // controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ENABLE: repaint(hwnd, *s); return 0;
    case WM_DESTROY:
        states.forget(hwnd);
        return 0;
    default: return listMessage(hwnd, *s, msg, wParam, lParam);
    }
}

}  // namespace

std::shared_ptr<ListState> recordOf(HWND hwnd) { return states.get(hwnd); }

}  // namespace lbx

namespace dlg {

const WCHAR LISTBOX_CLASS[] = u"LISTBOX";

bool registerListBoxClass() {
    // The class has no background brush, as the paint fills the background, and no extra window
    // bytes, as the records live in states.
    WNDCLASSW wc{};
    wc.lpfnWndProc = lbx::listBoxProc;
    wc.lpszClassName = LISTBOX_CLASS;
    return RegisterClassW(&wc) != 0;
}

void resetListBoxes() { lbx::states.clear(); }

}  // namespace dlg
