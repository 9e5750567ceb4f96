// The keyboard interface of dialogs: IsDialogMessageW turns Tab and Shift+Tab, the arrow keys,
// Enter and Escape into focus moves and commands, asking the focused control first what it
// wants (WM_GETDLGCODE); GetNextDlgTabItem and GetNextDlgGroupItem walk the controls in
// creation order, skipping hidden and disabled ones.
#include "platform/dialogs/dlg_internal.h"

#include <vector>

namespace {

// A window of the dialog, the dialog itself included.
bool inside(HWND dialog, HWND hwnd) {
    for (int depth = 0; hwnd && depth < 64; ++depth) {
        if (hwnd == dialog) return true;
        if (!(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) return false;
        hwnd = GetParent(hwnd);
    }
    return false;
}

std::vector<HWND> childrenOf(HWND dialog) {
    std::vector<HWND> out;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
    return out;
}

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

// The style bit is asked, not IsWindowVisible: a dialog is still hidden while it sets itself
// up in WM_INITDIALOG.
bool canTakeFocus(HWND hwnd) {
    DWORD s = styleOf(hwnd);
    return (s & WS_VISIBLE) && !(s & WS_DISABLED);
}

// The next (or previous) of the items that pass, from the one at `from` (or from an end when
// there is none), going round.
template <typename Pass>
HWND step(const std::vector<HWND>& items, int from, bool previous, Pass pass) {
    int n = static_cast<int>(items.size());
    if (n == 0) return nullptr;
    int start = from >= 0 ? from : (previous ? 0 : n - 1);
    for (int k = 1; k <= n; ++k) {
        int i = ((start + (previous ? -k : k)) % n + n) % n;
        if (pass(items[i])) return items[i];
    }
    return nullptr;
}

int indexOf(const std::vector<HWND>& items, HWND hwnd) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == hwnd) return static_cast<int>(i);
    return -1;
}

LRESULT dlgCode(HWND control, const MSG* msg) {
    return SendMessageW(control, WM_GETDLGCODE, msg ? msg->wParam : 0,
                        reinterpret_cast<LPARAM>(msg));
}

void command(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    if (item && !IsWindowEnabled(item)) return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item));
}

// Enter: the focused push button, else the default button, else IDOK.
void onEnter(HWND dialog, HWND focus, LRESULT code) {
    if (focus && focus != dialog && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        command(dialog, GetDlgCtrlID(focus));
        return;
    }
    LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    command(dialog, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
}

// An arrow moves within the group, over statics; a radio button reached this way is chosen.
void onArrow(HWND dialog, HWND focus, bool previous) {
    HWND from = focus == dialog ? nullptr : dlg::itemOf(dialog, focus);
    HWND target = from;
    for (int guard = 0; guard < 256; ++guard) {
        HWND next = GetNextDlgGroupItem(dialog, target, previous ? TRUE : FALSE);
        if (!next || next == from) break;
        target = next;
        if (!(dlgCode(target, nullptr) & DLGC_STATIC)) {
            dlg::focusItem(dialog, target);
            if (dlgCode(target, nullptr) & DLGC_RADIOBUTTON) SendMessageW(target, BM_CLICK, 0, 0);
            return;
        }
        if (!from) from = target;
    }
}

bool isNavigationKey(WPARAM vk) {
    switch (vk) {
    case VK_TAB: case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_RETURN:
    case VK_ESCAPE:
        return true;
    default: return false;
    }
}

// Whether the focused control takes this key (or its character) itself.
bool controlWants(LRESULT code, WPARAM vk) {
    if (code & DLGC_WANTALLKEYS) return true;
    switch (vk) {
    case VK_TAB: return (code & DLGC_WANTTAB) != 0;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: return (code & DLGC_WANTARROWS) != 0;
    default: return false;
    }
}

// The control the key is for. The device addresses a key to the focus of the moment it is
// pressed, the system to the focus of the moment it is read: keys typed ahead (Tab, then
// Enter) are for the control the earlier ones moved the focus to.
HWND focusFor(HWND dialog, const MSG* msg) {
    HWND focus = GetFocus();
    return focus && inside(dialog, focus) ? focus : msg->hwnd;
}

bool onKeyDown(HWND dialog, const MSG* msg) {
    HWND focus = focusFor(dialog, msg);
    LRESULT code = focus != dialog ? dlgCode(focus, msg) : 0;
    if (!isNavigationKey(msg->wParam) || controlWants(code, msg->wParam)) return false;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (msg->wParam) {
    case VK_TAB: {
        // A dialog moves its focus itself, as WM_NEXTDLGCTL asked for the next or previous tab
        // stop (the default button's border and an edit control's selection follow); another
        // window's controls are walked here.
        if (dlg::isDialog(dialog)) {
            SendMessageW(dialog, WM_NEXTDLGCTL, shift ? 1 : 0, FALSE);
            return true;
        }
        HWND next = GetNextDlgTabItem(dialog, focus == dialog ? nullptr : dlg::itemOf(dialog, focus),
                                      shift ? TRUE : FALSE);
        if (next) dlg::focusItem(dialog, next);
        return true;
    }
    case VK_LEFT: case VK_UP: onArrow(dialog, focus, true); return true;
    case VK_RIGHT: case VK_DOWN: onArrow(dialog, focus, false); return true;
    case VK_RETURN: onEnter(dialog, focus, code); return true;
    default: command(dialog, IDCANCEL); return true;
    }
}

// The characters of the keys the dialog took are not typed into the control.
bool eatsChar(HWND dialog, const MSG* msg) {
    WPARAM ch = msg->wParam;
    if (ch != u'\t' && ch != u'\r' && ch != 0x1B) return false;
    HWND focus = focusFor(dialog, msg);
    LRESULT code = focus != dialog ? dlgCode(focus, msg) : 0;
    if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return false;
    return !(ch == u'\t' && (code & DLGC_WANTTAB));
}

}  // namespace

namespace dlg {

HWND itemOf(HWND dialog, HWND hwnd) {
    for (int depth = 0; hwnd && depth < 64; ++depth) {
        HWND parent = GetParent(hwnd);
        if (parent == dialog && (styleOf(hwnd) & WS_CHILD)) return hwnd;
        hwnd = parent;
    }
    return nullptr;
}

void focusItem(HWND dialog, HWND control) {
    if (!control) return;
    SetFocus(control);
    rememberFocus(dialog, control);
    if (dlgCode(control, nullptr) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

}  // namespace dlg

extern "C" {

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    std::vector<HWND> items = childrenOf(dialog);
    HWND found = step(items, control ? indexOf(items, control) : -1, previous != FALSE,
                      [](HWND c) { return (styleOf(c) & WS_TABSTOP) && canTakeFocus(c); });
    return found ? found : control;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    std::vector<HWND> items = childrenOf(dialog);
    if (items.empty()) return nullptr;
    int at = control ? indexOf(items, control) : 0;
    if (at < 0) return nullptr;
    // The group runs from the nearest WS_GROUP control at or before this one to the control
    // before the next WS_GROUP.
    int first = at;
    while (first > 0 && !(styleOf(items[first]) & WS_GROUP)) --first;
    int last = at;
    while (last + 1 < static_cast<int>(items.size()) && !(styleOf(items[last + 1]) & WS_GROUP))
        ++last;
    std::vector<HWND> group(items.begin() + first, items.begin() + last + 1);
    HWND found = step(group, at - first, previous != FALSE, canTakeFocus);
    return found ? found : control;
}

BOOL WINAPI IsDialogMessageW(HWND dialog, LPMSG msg) {
    if (!msg || !dialog || !inside(dialog, msg->hwnd)) return FALSE;
    if (msg->message == WM_KEYDOWN && onKeyDown(dialog, msg)) return TRUE;
    if (msg->message == WM_CHAR && eatsChar(dialog, msg)) return TRUE;
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

}  // extern "C"
