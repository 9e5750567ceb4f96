// The menu loop: a modal loop on the owner's thread for a window's strip (entered by the
// default procedure from Alt, F10, Alt with a letter or a press on the strip) and for
// TrackPopupMenu(Ex). It takes the thread's input before any window does: the stylus opens,
// follows and chooses; the arrow keys move along the strip and through nested pop-ups; Enter
// chooses, Escape closes one pop-up, Alt or F10 leaves; a character picks the item of its
// mnemonic (or asks the owner with WM_MENUCHAR). The owner hears WM_ENTERMENULOOP, WM_INITMENU,
// WM_INITMENUPOPUP, WM_MENUSELECT, WM_UNINITMENUPOPUP and WM_EXITMENULOOP, then the command
// is posted (WM_COMMAND, or WM_SYSCOMMAND for the system menu) or, with TPM_RETURNCMD, returned.
#include "platform/menus/menu_internal.h"
#include "platform/user/wm_internal.h"

#include <algorithm>
#include <deque>

namespace {

using menu::Item;
using menu::Level;

constexpr UINT CLOSED_MENU = 0xFFFF;  // WM_MENUSELECT's flags when the menu closes
constexpr int SUBMENU_OVERLAP = 2;    // px a nested pop-up lies over its parent's edge

struct Tracker {
    HWND owner = nullptr;     // hears the notifications and gets the command
    bool notify = true;       // TPM_NONOTIFY clears it
    bool fromPopupCall = false;  // TrackPopupMenu(Ex), not the strip
    // The strip, when the window's menu is being used.
    HMENU bar = nullptr;
    std::vector<Item> barItems;
    std::vector<RECT> barRects;  // screen
    int barHot = -1;
    std::deque<Level> levels;    // open pop-ups, the root first (a deque: windows keep pointers)
    bool pressed = false;        // the stylus went down on the menu and is not up yet
    bool movingCapture = false;  // the loop itself moves the capture
    bool done = false;
    bool chosen = false;
    UINT command = 0;
    bool commandIsSystem = false;
    POINT lastPoint{};           // screen point of the last pointer message
    bool chosenByPointer = false;
};

thread_local Tracker* current = nullptr;

bool isPointer(UINT msg) {
    return (msg >= WM_MOUSEMOVE && msg <= WM_RBUTTONDBLCLK) || msg == WM_NCLBUTTONDOWN ||
           msg == WM_NCLBUTTONUP || msg == WM_NCMOUSEMOVE || msg == WM_MOUSEWHEEL;
}

bool isKey(UINT msg) {
    return msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP ||
           msg == WM_CHAR || msg == WM_SYSCHAR;
}

POINT screenPoint(const MSG& m) {
    POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
    bool nonClient = m.message == WM_NCLBUTTONDOWN || m.message == WM_NCLBUTTONUP || m.message == WM_NCMOUSEMOVE ||
                     m.message == WM_MOUSEWHEEL;
    if (!nonClient && m.hwnd) ClientToScreen(m.hwnd, &p);
    return p;
}

UINT itemFlags(const Item& item) { return item.type | item.state | (item.popup ? MF_POPUP : 0); }

void select(Tracker& t, HMENU menu, const Item* item, int index, bool byPointer) {
    if (!t.notify || !item) return;
    UINT flags = itemFlags(*item) | MF_HILITE | (byPointer ? MF_MOUSESELECT : 0) |
                 (menu::isSystem(menu) ? MF_SYSMENU : 0);
    UINT which = item->popup ? static_cast<UINT>(index) : item->id;
    SendMessageW(t.owner, WM_MENUSELECT, MAKEWPARAM(which, flags), reinterpret_cast<LPARAM>(menu));
}

void repaintBar(Tracker& t) {
    if (t.bar && IsWindow(t.owner)) menu::paintBar(t.owner, t.barHot);
}

void setLevelHot(Tracker& t, size_t level, int hot, bool byPointer) {
    Level& l = t.levels[level];
    if (l.hot == hot) return;
    l.hot = hot;
    if (l.window) InvalidateRect(l.window, nullptr, FALSE);
    if (hot >= 0) select(t, l.menu, &l.items[hot], hot, byPointer);
}

void closeLevelsAbove(Tracker& t, size_t keep) {
    while (t.levels.size() > keep) {
        Level& l = t.levels.back();
        if (l.window) {
            SetWindowLongW(l.window, GWL_USERDATA, 0);  // the record goes before the window
            DestroyWindow(l.window);
        }
        HMENU menu = l.menu;
        t.levels.pop_back();
        if (t.notify && IsWindow(t.owner))
            SendMessageW(t.owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                         MAKELPARAM(0, menu::isSystem(menu) ? MF_SYSMENU : 0));
    }
}

int firstChoice(const std::vector<Item>& items, int from, int step) {
    int n = static_cast<int>(items.size());
    for (int k = 1; k <= n; ++k) {
        int i = ((from < 0 ? (step > 0 ? -1 : 0) : from) + step * k + n * 2) % n;
        if (!(items[i].type & MF_SEPARATOR)) return i;
    }
    return -1;
}

// Where a pop-up of size goes: placed by the caller, then kept off the excluded rectangle
// (along the flags' direction) and on the screen.
POINT keepOnScreen(POINT at, SIZE size, const RECT* exclude, bool vertical) {
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    if (exclude) {
        RECT menuRect{at.x, at.y, at.x + size.cx, at.y + size.cy}, overlap;
        if (IntersectRect(&overlap, &menuRect, exclude)) {
            if (vertical) at.y = exclude->bottom + size.cy <= sh ? exclude->bottom : exclude->top - size.cy;
            else at.x = exclude->right + size.cx <= sw ? exclude->right : exclude->left - size.cx;
        }
    }
    at.x = std::max(0, std::min<int>(at.x, sw - size.cx));
    at.y = std::max(0, std::min<int>(at.y, sh - size.cy));
    return at;
}

// Opens menu as the next pop-up level; where says where it goes once its size is known.
template <class Place>
bool openLevel(Tracker& t, HMENU menu, int parentIndex, bool keyboard, Place where) {
    if (t.notify)
        SendMessageW(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                     MAKELPARAM(parentIndex, menu::isSystem(menu) ? TRUE : FALSE));
    Level l;
    l.menu = menu;
    l.owner = t.owner;
    if (!menu::items(menu, &l.items) || l.items.empty() || !IsWindow(t.owner)) return false;
    SIZE size = menu::layOutLevel(t.owner, l);
    POINT at = where(size);
    t.levels.push_back(std::move(l));
    Level& placed = t.levels.back();
    // Shown without activation: a menu does not take the foreground from its owner.
    placed.window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, menu::POPUP_CLASS, u"", WS_POPUP, at.x, at.y, size.cx,
                                    size.cy, nullptr, nullptr, nullptr, &placed);
    if (!placed.window) {
        t.levels.pop_back();
        return false;
    }
    ShowWindow(placed.window, SW_SHOWNA);
    if (t.levels.size() == 1) {
        // The root pop-up holds the capture, so that a tap anywhere comes to the loop.
        t.movingCapture = true;
        SetCapture(placed.window);
        t.movingCapture = false;
    }
    UpdateWindow(placed.window);
    if (keyboard) setLevelHot(t, t.levels.size() - 1, firstChoice(placed.items, -1, 1), false);
    return true;
}

// Opens the pop-up of the hot item of level (to its right, or its left where the screen ends).
void openSubmenu(Tracker& t, size_t level, bool keyboard) {
    Level& parent = t.levels[level];
    if (parent.hot < 0 || !parent.items[parent.hot].popup) return;
    closeLevelsAbove(t, level + 1);
    RECT frame;
    GetWindowRect(parent.window, &frame);
    RECT row = parent.rows[parent.hot];
    openLevel(t, parent.items[parent.hot].popup, parent.hot, keyboard, [&](SIZE size) {
        POINT at{frame.right - SUBMENU_OVERLAP, frame.top + row.top - 1};
        if (at.x + size.cx > GetSystemMetrics(SM_CXSCREEN)) at.x = frame.left - size.cx + SUBMENU_OVERLAP;
        return keepOnScreen(at, size, nullptr, false);
    });
}

// Makes item i of the strip hot, and opens its pop-up when open says so.
void openBarItem(Tracker& t, int i, bool open, bool keyboard) {
    closeLevelsAbove(t, 0);
    t.barHot = i;
    repaintBar(t);
    if (i < 0) return;
    const Item& item = t.barItems[i];
    select(t, t.bar, &item, i, !keyboard);
    if (!open || !item.popup || (item.state & (MF_GRAYED | MF_DISABLED))) return;
    RECT r = t.barRects[i];
    openLevel(t, item.popup, i, keyboard, [&](SIZE size) {
        POINT at{r.left, r.bottom};
        if (at.y + size.cy > GetSystemMetrics(SM_CYSCREEN)) at.y = r.top - size.cy;
        return keepOnScreen(at, size, nullptr, false);
    });
}

void choose(Tracker& t, HMENU menu, const Item& item, bool byPointer) {
    if (!menu::chooseable(item) || item.popup) return;
    t.chosen = true;
    t.command = item.id;
    t.commandIsSystem = menu::isSystem(menu);
    t.chosenByPointer = byPointer;
    t.done = true;
}

int levelAt(const Tracker& t, POINT p) {
    for (int i = static_cast<int>(t.levels.size()) - 1; i >= 0; --i) {
        RECT r;
        if (GetWindowRect(t.levels[i].window, &r) && PtInRect(&r, p)) return i;
    }
    return -1;
}

int rowAt(const Level& l, POINT p) {
    RECT frame;
    if (!GetWindowRect(l.window, &frame)) return -1;
    POINT local{p.x - frame.left, p.y - frame.top};
    for (size_t i = 0; i < l.rows.size(); ++i)
        if (PtInRect(&l.rows[i], local) && !(l.items[i].type & MF_SEPARATOR)) return static_cast<int>(i);
    return -1;
}

int barItemAt(const Tracker& t, POINT p) {
    for (size_t i = 0; i < t.barRects.size(); ++i)
        if (PtInRect(&t.barRects[i], p) && !(t.barItems[i].type & MF_SEPARATOR)) return static_cast<int>(i);
    return -1;
}

// The stylus over a pop-up: its row becomes hot and a row with a pop-up opens it.
void pointAtLevel(Tracker& t, int level, POINT p) {
    int row = rowAt(t.levels[level], p);
    if (row == t.levels[level].hot) return;
    closeLevelsAbove(t, static_cast<size_t>(level) + 1);
    setLevelHot(t, static_cast<size_t>(level), row, true);
    if (row >= 0) openSubmenu(t, static_cast<size_t>(level), false);
}

void onPointer(Tracker& t, const MSG& m) {
    POINT p = screenPoint(m);
    t.lastPoint = p;
    int level = levelAt(t, p);
    int barItem = t.bar ? barItemAt(t, p) : -1;
    switch (m.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
        t.pressed = true;
        if (level >= 0) {
            pointAtLevel(t, level, p);
        } else if (barItem >= 0) {
            // The title of the open pop-up closes the menu; another title opens its own.
            if (barItem == t.barHot && !t.levels.empty()) t.done = true;
            else openBarItem(t, barItem, true, false);
        } else {
            t.done = true;  // a tap beside the menu closes it, and is taken by it
        }
        return;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        if (!t.pressed) return;
        if (level >= 0) pointAtLevel(t, level, p);
        else if (barItem >= 0 && barItem != t.barHot) openBarItem(t, barItem, true, false);
        return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_NCLBUTTONUP: {
        if (!t.pressed) return;
        t.pressed = false;
        if (level >= 0) {
            int row = rowAt(t.levels[level], p);
            if (row >= 0) choose(t, t.levels[level].menu, t.levels[level].items[row], true);
        } else if (barItem >= 0 && barItem == t.barHot && !t.barItems[barItem].popup) {
            choose(t, t.bar, t.barItems[barItem], true);
        }
        return;
    }
    default: return;
    }
}

// The items a typed character names; one is acted on, several take turns being hot.
void onCharacter(Tracker& t, WCHAR ch) {
    if (ch >= u'A' && ch <= u'Z') ch = static_cast<WCHAR>(ch + 32);
    bool inBar = t.levels.empty();
    const std::vector<Item>& items = inBar ? t.barItems : t.levels.back().items;
    HMENU menu = inBar ? t.bar : t.levels.back().menu;
    int hot = inBar ? t.barHot : t.levels.back().hot;
    std::vector<int> named;
    for (size_t i = 0; i < items.size(); ++i)
        if (menu::mnemonic(items[i].text) == ch) named.push_back(static_cast<int>(i));
    int act = -1;
    bool justSelect = false;
    if (named.size() == 1) {
        act = named[0];
    } else if (named.size() > 1) {
        auto next = std::upper_bound(named.begin(), named.end(), hot);
        act = next == named.end() ? named[0] : *next;
        justSelect = true;
    } else {
        LRESULT answer = 0;
        if (t.notify)
            answer = SendMessageW(t.owner, WM_MENUCHAR,
                                  MAKEWPARAM(ch, (inBar ? 0 : MF_POPUP) | (menu::isSystem(menu) ? MF_SYSMENU : 0)),
                                  reinterpret_cast<LPARAM>(menu));
        switch (HIWORD(answer)) {
        case MNC_CLOSE: t.done = true; return;
        case MNC_EXECUTE: act = LOWORD(answer); break;
        case MNC_SELECT: act = LOWORD(answer); justSelect = true; break;
        default: MessageBeep(0); return;
        }
        if (act >= static_cast<int>(items.size())) return;
    }
    if (inBar) {
        openBarItem(t, act, !justSelect, true);
        if (!justSelect && !t.barItems[act].popup) choose(t, t.bar, t.barItems[act], false);
        return;
    }
    size_t top = t.levels.size() - 1;
    setLevelHot(t, top, act, false);
    if (justSelect) return;
    if (t.levels[top].items[act].popup) openSubmenu(t, top, true);
    else choose(t, t.levels[top].menu, t.levels[top].items[act], false);
}

void stepAlongBar(Tracker& t, int step) {
    if (t.barItems.empty()) return;
    bool wasOpen = !t.levels.empty();
    openBarItem(t, firstChoice(t.barItems, t.barHot, step), wasOpen, true);
}

void onKeyDown(Tracker& t, MSG& m) {
    WPARAM key = m.wParam;
    if (key == VK_MENU || key == VK_F10) {
        t.done = true;
        return;
    }
    bool inBar = t.levels.empty();
    switch (key) {
    case VK_ESCAPE:
        // One pop-up closes; from the strip's first pop-up the strip stays selected.
        if (t.levels.size() > 1 || (t.levels.size() == 1 && t.bar)) closeLevelsAbove(t, t.levels.size() - 1);
        else t.done = true;
        return;
    case VK_UP:
    case VK_DOWN:
        if (inBar) {
            if (t.barHot >= 0) openBarItem(t, t.barHot, true, true);
        } else {
            size_t top = t.levels.size() - 1;
            setLevelHot(t, top, firstChoice(t.levels[top].items, t.levels[top].hot, key == VK_DOWN ? 1 : -1), false);
        }
        return;
    case VK_LEFT:
        if (t.levels.size() > 1) closeLevelsAbove(t, t.levels.size() - 1);
        else if (t.bar) stepAlongBar(t, -1);
        return;
    case VK_RIGHT:
        if (!inBar) {
            Level& top = t.levels.back();
            if (top.hot >= 0 && top.items[top.hot].popup) {
                openSubmenu(t, t.levels.size() - 1, true);
                return;
            }
        }
        if (t.bar) stepAlongBar(t, 1);
        return;
    case VK_RETURN:
        if (inBar) {
            if (t.barHot < 0) return;
            if (t.barItems[t.barHot].popup) openBarItem(t, t.barHot, true, true);
            else choose(t, t.bar, t.barItems[t.barHot], false);
        } else {
            Level& top = t.levels.back();
            if (top.hot < 0) return;
            if (top.items[top.hot].popup) openSubmenu(t, t.levels.size() - 1, true);
            else choose(t, top.menu, top.items[top.hot], false);
        }
        return;
    default:
        TranslateMessage(&m);  // a character comes next, for the mnemonics
        return;
    }
}

void run(Tracker& t) {
    Tracker* outer = current;
    current = &t;
    // Keys come to the loop from the focus window of this thread; when the focus is another
    // thread's (or nowhere), the root pop-up takes it for the loop's time.
    HWND focus = GetFocus(), keyTarget = focus ? focus : GetForegroundWindow();
    bool takeFocus = !keyTarget || wm::windowThread(keyTarget) != GetCurrentThreadId();
    if (takeFocus && !t.levels.empty()) SetFocus(t.levels.front().window);
    while (!t.done && IsWindow(t.owner)) {
        MSG msg;
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (!got) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
            break;
        }
        if (isPointer(msg.message)) onPointer(t, msg);
        else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) onKeyDown(t, msg);
        else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) onCharacter(t, static_cast<WCHAR>(msg.wParam));
        else if (!isKey(msg.message)) DispatchMessageW(&msg);
        if (takeFocus && !t.levels.empty() && GetFocus() != t.levels.front().window) SetFocus(t.levels.front().window);
    }
    closeLevelsAbove(t, 0);
    t.barHot = -1;
    repaintBar(t);
    if (takeFocus && focus && IsWindow(focus)) SetFocus(focus);
    current = outer;
    if (t.notify && IsWindow(t.owner)) {
        SendMessageW(t.owner, WM_MENUSELECT, MAKEWPARAM(0, CLOSED_MENU), 0);
        SendMessageW(t.owner, WM_EXITMENULOOP, t.fromPopupCall ? TRUE : FALSE, 0);
    }
}

void enter(Tracker& t, HMENU initMenu) {
    if (!t.notify) return;
    SendMessageW(t.owner, WM_ENTERMENULOOP, t.fromPopupCall ? TRUE : FALSE, 0);
    SendMessageW(t.owner, WM_INITMENU, reinterpret_cast<WPARAM>(initMenu), 0);
}

// The chosen command, posted to the owner once the loop has ended.
void postCommand(const Tracker& t) {
    if (!t.chosen || !IsWindow(t.owner)) return;
    if (t.commandIsSystem)
        PostMessageW(t.owner, WM_SYSCOMMAND, t.command, t.chosenByPointer ? MAKELPARAM(t.lastPoint.x, t.lastPoint.y) : 0);
    else
        PostMessageW(t.owner, WM_COMMAND, MAKEWPARAM(t.command, 0), 0);
}

void trackSystemMenu(HWND hwnd) {
    HMENU system = GetSystemMenu(hwnd, FALSE);
    RECT window;
    if (!system || !GetWindowRect(hwnd, &window)) return;
    Tracker t;
    t.owner = hwnd;
    enter(t, system);
    int top = window.top + ((GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0);
    if (openLevel(t, system, 0, true, [&](SIZE size) { return keepOnScreen(POINT{window.left, top}, size, nullptr, false); }))
        run(t);
    else if (t.notify)
        SendMessageW(hwnd, WM_EXITMENULOOP, FALSE, 0);
    postCommand(t);
}

}  // namespace

namespace menu {

void trackBar(HWND hwnd, WPARAM command, LPARAM lParam) {
    if (current) return;  // the loop is already running on this thread
    if (command == SC_KEYMENU && lParam == ' ') {
        if (GetWindowLongW(hwnd, GWL_STYLE) & WS_SYSMENU) trackSystemMenu(hwnd);
        return;
    }
    HMENU bar = wm::windowMenu(hwnd);
    RECT strip;
    Tracker t;
    t.owner = hwnd;
    t.bar = bar;
    if (!bar || !wm::menuStripRect(hwnd, &strip) || !items(bar, &t.barItems) || t.barItems.empty()) {
        if (command == SC_KEYMENU && lParam) MessageBeep(0);
        return;
    }
    for (RECT r : layOutBar(hwnd, t.barItems, strip.right - strip.left).rects) {
        OffsetRect(&r, strip.left, strip.top);
        t.barRects.push_back(r);
    }
    enter(t, bar);
    if (command == SC_MOUSEMENU) {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        t.lastPoint = p;
        t.pressed = true;
        openBarItem(t, barItemAt(t, p), true, false);
        if (t.barHot < 0) t.done = true;
    } else if (lParam) {
        onCharacter(t, static_cast<WCHAR>(lParam));
        if (t.barHot < 0) t.done = true;
    } else {
        openBarItem(t, firstChoice(t.barItems, -1, 1), false, true);
    }
    run(t);
    postCommand(t);
}

int barHot(HWND hwnd) { return current && current->owner == hwnd && current->bar ? current->barHot : -1; }

bool openItemRect(HMENU m, UINT position, RECT* screen) {
    if (!current) return false;
    for (const Level& l : current->levels) {
        RECT frame;
        if (l.menu != m || position >= l.rows.size() || !GetWindowRect(l.window, &frame)) continue;
        *screen = l.rows[position];
        OffsetRect(screen, frame.left, frame.top);
        return true;
    }
    return false;
}

void lostCapture(HWND newCapture) {
    Tracker* t = current;
    if (!t || t->movingCapture) return;
    for (const Level& l : t->levels)
        if (l.window == newCapture) return;
    t->done = true;
}

void cancel() {
    if (current) current->done = true;
}

}  // namespace menu

extern "C" {

BOOL WINAPI TrackPopupMenuEx(HMENU h, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params) {
    if (!IsMenu(h)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    if (!IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (current && !(flags & TPM_RECURSE)) {
        SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
        return FALSE;
    }
    if (GetMenuItemCount(h) <= 0) return FALSE;
    Tracker t;
    t.owner = owner;
    t.fromPopupCall = true;
    t.notify = !(flags & TPM_NONOTIFY);
    enter(t, h);
    const RECT* exclude = params && params->cbSize >= sizeof(TPMPARAMS) ? &params->rcExclude : nullptr;
    bool opened = openLevel(t, h, 0, false, [&](SIZE size) {
        POINT at{x, y};
        if (flags & TPM_RIGHTALIGN) at.x = x - size.cx;
        else if (flags & TPM_CENTERALIGN) at.x = x - size.cx / 2;
        if (flags & TPM_BOTTOMALIGN) at.y = y - size.cy;
        else if (flags & TPM_VCENTERALIGN) at.y = y - size.cy / 2;
        return keepOnScreen(at, size, exclude, (flags & TPM_VERTICAL) != 0);
    });
    if (!opened) {
        if (t.notify) SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
        return FALSE;
    }
    run(t);
    if (flags & TPM_RETURNCMD) return t.chosen ? static_cast<BOOL>(t.command) : 0;
    postCommand(t);
    return TRUE;
}

BOOL WINAPI TrackPopupMenu(HMENU h, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return TrackPopupMenuEx(h, flags, x, y, owner, nullptr);
}

BOOL WINAPI EndMenu(void) {
    menu::cancel();
    return TRUE;
}

}  // extern "C"
