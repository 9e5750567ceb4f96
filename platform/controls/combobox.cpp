// The "COMBOBOX" class as a drop-down list (CBS_DROPDOWNLIST): a field showing the chosen item
// and a button that drops a pop-up LISTBOX below it (above when the screen ends first). The
// CB_ messages are the list's LB_ ones; the list's choices come back as CBN_ notifications.
#include "platform/controls/listbox_internal.h"
#include "platform/controls/control_states.h"
#include "platform/dialogs/dlg_internal.h"
#include "platform/user/scroll_internal.h"

#include <algorithm>
#include <string>

namespace {

// System colours (GetSysColor indices).
constexpr int FIELD = COLOR_WINDOW;
constexpr int FIELD_TEXT = COLOR_WINDOWTEXT;
constexpr int DISABLED_TEXT = COLOR_GRAYTEXT;
constexpr int HIGHLIGHT = COLOR_HIGHLIGHT;
constexpr int HIGHLIGHT_TEXT = COLOR_HIGHLIGHTTEXT;
constexpr int BORDER = COLOR_WINDOWFRAME;
// The scaled padding goes into the field's height twice, while BORDER_PX stays one unscaled pixel
// at any resolution.
constexpr int FIELD_PADDING_PX = 3;  // at 96 dpi, above and below the text, and left of it
constexpr int BORDER_PX = 1;

// One record per combo box, made in onCreate and dropped at WM_DESTROY. The items and the current
// selection are not kept here: they live in the list window and are asked for by message each
// time, so the two cannot drift apart.
struct ComboState {
    HWND list = nullptr;     // the pop-up list, made with the combo box
    HWND notify = nullptr;   // the parent
    HFONT font = nullptr;    // WM_SETFONT; null for the UI font
    int droppedHeight = 0;   // px, the list's height when dropped
    bool dropped = false;
    bool focused = false;
    int selAtDrop = -1;      // the selection when the list dropped (restored on cancel)
};

// Chosen keeps the list's selection and sends CBN_SELENDOK. Cancelled puts back selAtDrop and
// sends CBN_SELENDCANCEL. Quiet keeps the selection and sends neither. CBN_CLOSEUP follows in all
// three cases.
enum class Close { Chosen, Cancelled, Quiet };

// Keyed by window. The records are shared pointers so that a message handler can hold its own
// reference while a notification destroys the window and forgets the entry.
dlg::ControlStates<std::shared_ptr<ComboState>> states;

std::shared_ptr<ComboState> recordOf(HWND hwnd) { return states.get(hwnd); }

// The send is synchronous: the parent's handler runs before this returns and may refill the list,
// change the selection or destroy the combo box. Without a parent nothing is sent.
void notifyParent(HWND hwnd, const ComboState& s, int code) {
    if (s.notify)
        SendMessageW(s.notify, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

// The index of the chosen item, or -1 (LB_ERR) when nothing is selected. Callers test for a
// negative value before they ask for text.
int selection(const ComboState& s) { return static_cast<int>(SendMessageW(s.list, LB_GETCURSEL, 0, 0)); }

// One line of text plus padding and border above and below. With a 16 px font at 96 dpi that is 16
// + 2 * 3 + 2 * 1 = 24. If no device context can be had, tm stays zero and only padding and
// borders remain.
int fieldHeight(HWND hwnd, HFONT font) {
    HDC dc = GetDC(hwnd);
    TEXTMETRICW tm{};
    if (dc) {
        HGDIOBJ old = SelectObject(dc, font ? font : dlg::uiFont());
        GetTextMetricsW(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(hwnd, dc);
    }
    return tm.tmHeight + 2 * dlg::scale(FIELD_PADDING_PX) + 2 * BORDER_PX;
}

// A strip as wide as a vertical scroll bar, inside the right and bottom borders. In a field
// narrower than that, the max keeps the left edge from going past the client area.
RECT buttonRect(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return RECT{std::max(rc.left, rc.right - GetSystemMetrics(SM_CXVSCROLL) - BORDER_PX), rc.top + BORDER_PX,
                rc.right - BORDER_PX, rc.bottom - BORDER_PX};
}

// Below the field, or above it when the list would run off the screen there.
RECT droppedRect(HWND hwnd, const ComboState& s) {
    RECT field;
    GetWindowRect(hwnd, &field);
    RECT r{field.left, field.bottom, field.right, field.bottom + s.droppedHeight};
    // With a 768 px screen, a field from 700 to 724 and a 176 px list, the bottom would be 900, so
    // the list goes from 524 to 700. When it fits neither below nor above, it stays below.
    if (r.bottom > GetSystemMetrics(SM_CYSCREEN) && field.top - s.droppedHeight >= 0)
        r = RECT{field.left, field.top - s.droppedHeight, field.right, field.top};
    return r;
}

// Shared by the press, the keys and CB_SHOWDROPDOWN. It does nothing when the list is already
// down, so selAtDrop is not overwritten halfway through a choice.
void dropDown(HWND hwnd, ComboState& s) {
    if (s.dropped || !s.list) return;
    // This comes before the selection is read, because parents often fill the list in answer to
    // CBN_DROPDOWN. Read earlier, selAtDrop could belong to the old contents.
    notifyParent(hwnd, s, CBN_DROPDOWN);
    s.selAtDrop = selection(s);
    RECT r = droppedRect(hwnd, s);
    // SWP_NOACTIVATE leaves the focus on the combo box. If the list took it, WM_KILLFOCUS would
    // arrive here and cancel the drop at once.
    SetWindowPos(s.list, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Selecting the same item again makes the list scroll it into view.
    if (s.selAtDrop >= 0) SendMessageW(s.list, LB_SETCURSEL, static_cast<WPARAM>(s.selAtDrop), 0);
    s.dropped = true;
    // With the capture, presses outside the list also go to the list, which is how it can learn
    // that the user pressed elsewhere.
    SetCapture(s.list);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// The one way a dropped list is put away. On a closed list it returns without notifying, so
// callers such as onFocus need not check first.
void closeUp(HWND hwnd, ComboState& s, Close how) {
    if (!s.dropped) return;
    // Cleared before the window is hidden and the capture released, since both can send messages.
    // A nested closeUp then returns at the check above and the parent gets one set of
    // notifications.
    s.dropped = false;
    ShowWindow(s.list, SW_HIDE);
    if (GetCapture() == s.list) ReleaseCapture();
    InvalidateRect(hwnd, nullptr, FALSE);
    bool reverted = false;
    if (how == Close::Cancelled && selection(s) != s.selAtDrop) {
        // selAtDrop may be -1, which clears the selection. The cast through LONG_PTR keeps the
        // sign, so the list receives -1 at full width.
        SendMessageW(s.list, LB_SETCURSEL, static_cast<WPARAM>(static_cast<LONG_PTR>(s.selAtDrop)), 0);
        reverted = true;
    }
    // The parent hears how the choice ended, then CBN_CLOSEUP, and after a restored selection
    // CBN_SELCHANGE last, as moves within the list had already announced other items.
    if (how == Close::Chosen) notifyParent(hwnd, s, CBN_SELENDOK);
    if (how == Close::Cancelled) notifyParent(hwnd, s, CBN_SELENDCANCEL);
    notifyParent(hwnd, s, CBN_CLOSEUP);
    if (reverted) notifyParent(hwnd, s, CBN_SELCHANGE);
}

LRESULT onCreate(HWND hwnd, const CREATESTRUCTW* cs) {
    // The scroll bars a template gives a combo box (WS_VSCROLL) are its list's, as on the
    // system: the field itself shows none beside its button.
    LONG_PTR style = GetWindowLongW(hwnd, GWL_STYLE);
    if (style & (WS_VSCROLL | WS_HSCROLL))
        SetWindowLongW(hwnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_VSCROLL | WS_HSCROLL));
    auto s = std::make_shared<ComboState>();
    s->notify = cs->hwndParent;
    states.change(hwnd, [&](std::shared_ptr<ComboState>& r) { r = s; });
    int field = fieldHeight(hwnd, nullptr);
    s->droppedHeight = std::max(cs->cy - field, field);
    DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_COMBOBOX | LBS_NOINTEGRALHEIGHT;
    if (cs->style & CBS_SORT) listStyle |= LBS_SORT;
    if (cs->style & CBS_DISABLENOSCROLL) listStyle |= LBS_DISABLENOSCROLL;
    s->list = CreateWindowExW(WS_EX_TOPMOST, dlg::LISTBOX_CLASS, nullptr, listStyle, 0, 0, cs->cx,
                              s->droppedHeight, hwnd, nullptr, cs->hInstance, nullptr);
    if (!s->list) return -1;
    // The height given at creation is the field and its dropped list together.
    SetWindowPos(hwnd, nullptr, 0, 0, cs->cx, field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT onPaint(HWND hwnd, const ComboState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return 0;
    RECT rc;
    GetClientRect(hwnd, &rc);
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    FillRect(dc, &rc, GetSysColorBrush(BORDER));
    RECT inner = rc;
    InflateRect(&inner, -BORDER_PX, -BORDER_PX);
    FillRect(dc, &inner, GetSysColorBrush(FIELD));
    RECT button = buttonRect(hwnd);
    RECT text{inner.left, inner.top, button.left, inner.bottom};
    // While the list is down it shows the highlight itself, so the field is drawn plain until it
    // closes.
    bool highlighted = s.focused && !s.dropped;
    if (highlighted) {
        RECT band = text;
        InflateRect(&band, -BORDER_PX, -BORDER_PX);
        FillRect(dc, &band, GetSysColorBrush(HIGHLIGHT));
    }
    int sel = selection(s);
    if (sel >= 0) {
        int length = static_cast<int>(SendMessageW(s.list, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0));
        // LB_GETTEXT writes a terminator after the text, hence the extra unit. A failed length
        // (LB_ERR, -1) counts as zero and leaves an empty string.
        std::u16string item(static_cast<size_t>(std::max(length, 0)) + 1, u'\0');
        SendMessageW(s.list, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(item.data()));
        HGDIOBJ old = SelectObject(dc, s.font ? s.font : dlg::uiFont());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(!enabled ? DISABLED_TEXT : highlighted ? HIGHLIGHT_TEXT : FIELD_TEXT));
        text.left += dlg::scale(FIELD_PADDING_PX);
        DrawTextW(dc, item.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
    }
    wm::paintDownButton(dc, button, s.dropped, enabled);
    EndPaint(hwnd, &ps);
    return 0;
}

// Focus is taken first, so that the later loss of it can close the list. A second press on the
// field counts as a cancel, unlike F4, which keeps the choice.
LRESULT onPress(HWND hwnd, ComboState& s) {
    SetFocus(hwnd);
    if (s.dropped) closeUp(hwnd, s, Close::Cancelled);
    else dropDown(hwnd, s);
    return 0;
}

LRESULT onKeyDown(HWND hwnd, ComboState& s, UINT vk) {
    bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        if (s.dropped) closeUp(hwnd, s, Close::Chosen);
        else dropDown(hwnd, s);
        return 0;
    }
    // Enter and Escape are handled only while dropped. In a closed combo box they go on to the
    // list like other keys.
    if (s.dropped && (vk == VK_RETURN || vk == VK_ESCAPE)) {
        closeUp(hwnd, s, vk == VK_RETURN ? Close::Chosen : Close::Cancelled);
        return 0;
    }
    // The list moves its selection and says so (LBN_SELCHANGE), dropped or not.
    SendMessageW(s.list, WM_KEYDOWN, vk, 0);
    return 0;
}

// A key that moves the selection of a closed list chooses at once: the choice is to be
// processed (CBN_SELENDOK) before it is told (CBN_SELCHANGE). In a dropped list the choice waits
// for the list to close.
LRESULT onListCommand(HWND hwnd, const ComboState& s, int code, HWND from) {
    if (from != s.list || code != LBN_SELCHANGE) return 0;
    InvalidateRect(hwnd, nullptr, FALSE);
    if (!s.dropped) notifyParent(hwnd, s, CBN_SELENDOK);
    notifyParent(hwnd, s, CBN_SELCHANGE);
    return 0;
}

// The focus going to another control ends the selection unprocessed (CBN_SELENDCANCEL), the
// list dropped or not, before CBN_KILLFOCUS.
LRESULT onFocus(HWND hwnd, ComboState& s, bool focused) {
    s.focused = focused;
    if (!focused && s.dropped) closeUp(hwnd, s, Close::Cancelled);
    else if (!focused) notifyParent(hwnd, s, CBN_SELENDCANCEL);
    InvalidateRect(hwnd, nullptr, FALSE);
    notifyParent(hwnd, s, focused ? CBN_SETFOCUS : CBN_KILLFOCUS);
    return 0;
}

LRESULT onGetText(const ComboState& s, WPARAM size, LPWSTR buffer) {
    int sel = selection(s);
    if (!buffer || !size) return 0;
    buffer[0] = 0;
    if (sel < 0) return 0;
    int length = static_cast<int>(SendMessageW(s.list, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0));
    std::u16string item(static_cast<size_t>(std::max(length, 0)) + 1, u'\0');
    SendMessageW(s.list, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(item.data()));
    // size counts the terminator: a buffer of 4 for "Green" gets "Gre" and a zero, and 3 is
    // returned.
    size_t n = std::min<size_t>(static_cast<size_t>(std::max(length, 0)), size - 1);
    std::copy_n(item.data(), n, buffer);
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT onGetTextLength(const ComboState& s) {
    int sel = selection(s);
    return sel < 0 ? 0 : SendMessageW(s.list, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0);
}

// CB_ messages that are the list's own; the field shows what they change.
LRESULT forward(HWND hwnd, const ComboState& s, UINT listMsg, WPARAM wParam, LPARAM lParam, bool repaint) {
    LRESULT r = SendMessageW(s.list, listMsg, wParam, lParam);
    if (repaint) InvalidateRect(hwnd, nullptr, FALSE);
    return r;
}

// Messages that can change the shown item ask for a repaint; queries and additions do not. The
// messages not listed go to DefWindowProcW.
LRESULT comboMessage(HWND hwnd, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case CB_ADDSTRING: return forward(hwnd, s, LB_ADDSTRING, wParam, lParam, false);
    case CB_INSERTSTRING: return forward(hwnd, s, LB_INSERTSTRING, wParam, lParam, false);
    case CB_DELETESTRING: return forward(hwnd, s, LB_DELETESTRING, wParam, lParam, true);
    case CB_RESETCONTENT: return forward(hwnd, s, LB_RESETCONTENT, wParam, lParam, true);
    case CB_GETCOUNT: return forward(hwnd, s, LB_GETCOUNT, wParam, lParam, false);
    case CB_GETCURSEL: return forward(hwnd, s, LB_GETCURSEL, wParam, lParam, false);
    case CB_SETCURSEL: return forward(hwnd, s, LB_SETCURSEL, wParam, lParam, true);
    case CB_GETLBTEXT: return forward(hwnd, s, LB_GETTEXT, wParam, lParam, false);
    case CB_GETLBTEXTLEN: return forward(hwnd, s, LB_GETTEXTLEN, wParam, lParam, false);
    case CB_FINDSTRING: return forward(hwnd, s, LB_FINDSTRING, wParam, lParam, false);
    case CB_FINDSTRINGEXACT: return forward(hwnd, s, LB_FINDSTRINGEXACT, wParam, lParam, false);
    case CB_SELECTSTRING: return forward(hwnd, s, LB_SELECTSTRING, wParam, lParam, true);
    case CB_GETITEMDATA: return forward(hwnd, s, LB_GETITEMDATA, wParam, lParam, false);
    case CB_SETITEMDATA: return forward(hwnd, s, LB_SETITEMDATA, wParam, lParam, false);
    case CB_GETITEMHEIGHT: {
        // Index -1 asks for the field's own height. Other indices get the height of the list's
        // item 0, so one height is taken to serve the whole list.
        if (static_cast<int>(static_cast<LONG_PTR>(wParam)) != -1) return forward(hwnd, s, LB_GETITEMHEIGHT, 0, 0, false);
        RECT rc;
        GetClientRect(hwnd, &rc);
        return rc.bottom;
    }
    case CB_SHOWDROPDOWN:
        if (wParam) dropDown(hwnd, s);
        else closeUp(hwnd, s, Close::Quiet);
        return TRUE;
    case CB_GETDROPPEDSTATE: return s.dropped ? TRUE : FALSE;
    // Answers for a closed list too, with the place where it would drop now.
    case CB_GETDROPPEDCONTROLRECT:
        if (!lParam) return CB_ERR;
        *reinterpret_cast<RECT*>(lParam) = droppedRect(hwnd, s);
        return TRUE;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK comboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) return onCreate(hwnd, reinterpret_cast<CREATESTRUCTW*>(lParam));
    // This local reference keeps the record alive to the end of the message, even if the parent
    // destroys the combo box during a notification.
    auto s = recordOf(hwnd);
    if (!s) return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: return onPaint(hwnd, *s);
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: return onPress(hwnd, *s);
    case WM_KEYDOWN: return onKeyDown(hwnd, *s, static_cast<UINT>(wParam));
    case WM_CHAR: return SendMessageW(s->list, WM_CHAR, wParam, lParam);
    case WM_COMMAND: return onListCommand(hwnd, *s, HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case lbx::LBX_COMBO_CLOSE: closeUp(hwnd, *s, wParam ? Close::Chosen : Close::Cancelled); return 0;
    // The list asks its owner for colours. Passing the question on lets the parent colour the
    // dropped list as it would a plain one.
    case WM_CTLCOLORLISTBOX: return s->notify ? SendMessageW(s->notify, msg, wParam, lParam) : 0;
    case WM_SETFOCUS: return onFocus(hwnd, *s, true);
    case WM_KILLFOCUS: return onFocus(hwnd, *s, false);
    // While dropped, DLGC_WANTALLKEYS makes the dialog leave Enter and Escape to onKeyDown instead
    // of pressing its default or cancel button.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_GETTEXT: return onGetText(*s, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH: return onGetTextLength(*s);
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        SendMessageW(s->list, WM_SETFONT, wParam, lParam);
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_DESTROY:
        // The list is null here when its creation failed. The local reference still holds the
        // record after forget.
        if (s->list) DestroyWindow(s->list);
        states.forget(hwnd);
        return 0;
    default: return comboMessage(hwnd, *s, msg, wParam, lParam);
    }
}

}  // namespace

namespace dlg {

const WCHAR COMBOBOX_CLASS[] = u"COMBOBOX";

// No extra window bytes are asked for, since the record is found through states. The result is
// false when registration fails, as when the class already exists.
bool registerComboBoxClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = comboBoxProc;
    wc.lpszClassName = COMBOBOX_CLASS;
    return RegisterClassW(&wc) != 0;
}

// A combo box still open after this has no record, and its messages fall through to
// DefWindowProcW.
void resetComboBoxes() { states.clear(); }

}  // namespace dlg
