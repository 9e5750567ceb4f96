// A window's menu strip: SetMenu, GetMenu and DrawMenuBar, the strip's layout under the caption
// (items left to right in SM_CYMENU rows, a row more where they do not fit or an item breaks
// the line, MF_RIGHTJUSTIFY's items at the right) and its paint, the window's system menu, and
// the hooks by which the window manager asks the menus room for all of it.
#include "platform/dialogs/dlg_internal.h"
#include "platform/menus/menu_internal.h"
#include "platform/user/wm_internal.h"

#include <mutex>
#include <unordered_map>

namespace {

constexpr int ITEM_PADDING_X = 7;  // px at 96 dpi either side of an item's text in the strip
constexpr int SEPARATOR_GAP = 6;   // px at 96 dpi a separator takes in the strip

std::mutex systemMenusMutex;
std::unordered_map<HWND, HMENU> systemMenus;  // each window's own copy, made when first asked

int itemWidth(HWND owner, HDC dc, const menu::Item& item) {
    int pad = dlg::scale(ITEM_PADDING_X);
    if (item.type & MF_SEPARATOR) return dlg::scale(SEPARATOR_GAP);
    if (item.type & MF_OWNERDRAW) {
        MEASUREITEMSTRUCT mi{ODT_MENU, 0, item.id, 0, static_cast<UINT>(GetSystemMetrics(SM_CYMENU)), item.data};
        if (owner) SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mi));
        return static_cast<int>(mi.itemWidth);
    }
    if (item.type & MF_BITMAP) return menu::bitmapSize(item.bitmap).cx + pad;
    return menu::labelWidth(dc, item.text.substr(0, item.text.find(u'\t'))) + 2 * pad;
}

// The system menu's items: what a window here cannot do is there, grayed, so that programs
// that change the menu by these commands find them.
HMENU makeSystemMenu() {
    HMENU m = CreatePopupMenu();
    if (!m) return nullptr;
    struct Entry {
        UINT command;
        const WCHAR* text;
    };
    static const Entry grayed[] = {{SC_RESTORE, u"&Restore"}, {SC_MOVE, u"&Move"}, {SC_SIZE, u"&Size"},
                                   {SC_MINIMIZE, u"Mi&nimize"}, {SC_MAXIMIZE, u"Ma&ximize"}};
    for (const Entry& e : grayed) AppendMenuW(m, MF_STRING | MF_GRAYED, e.command, e.text);
    AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(m, MF_STRING, SC_CLOSE, u"&Close\tAlt+F4");
    menu::markSystem(m);
    return m;
}

int stripHeight(HWND hwnd, HMENU m, int width) {
    std::vector<menu::Item> items;
    if (!menu::items(m, &items)) return 0;
    return menu::layOutBar(hwnd, items, width).height;
}

void paintStrip(HWND hwnd) { menu::paintBar(hwnd, menu::barHot(hwnd)); }

void windowGone(HWND hwnd, HMENU m) {
    if (m) DestroyMenu(m);
    HMENU system = nullptr;
    {
        std::lock_guard<std::mutex> g(systemMenusMutex);
        auto it = systemMenus.find(hwnd);
        if (it == systemMenus.end()) return;
        system = it->second;
        systemMenus.erase(it);
    }
    DestroyMenu(system);
}

bool checkedWindow(HWND hwnd) {
    if (IsWindow(hwnd)) return true;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
}

}  // namespace

namespace menu {

BarLayout layOutBar(HWND owner, const std::vector<Item>& items, int width) {
    BarLayout out;
    int rowHeight = GetSystemMetrics(SM_CYMENU);
    out.height = rowHeight;  // an empty menu still has its strip
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = dc ? SelectObject(dc, dlg::uiFont()) : nullptr;
    int x = 0, row = 0;
    size_t rowStart = 0, justified = items.size();
    auto endRow = [&](size_t end) {
        // The items from the first right-justified one on end at the strip's right edge.
        if (justified < end && x < width)
            for (size_t j = justified; j < end; ++j) OffsetRect(&out.rects[j], width - x, 0);
        justified = items.size();
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        int w = itemWidth(owner, dc, item);
        bool breaks = i > rowStart && ((item.type & (MF_MENUBREAK | MF_MENUBARBREAK)) || x + w > width);
        if (breaks) {
            endRow(i);
            ++row;
            x = 0;
            rowStart = i;
        }
        if ((item.type & MF_RIGHTJUSTIFY) && justified == items.size()) justified = i;
        out.rects.push_back(RECT{x, row * rowHeight, x + w, (row + 1) * rowHeight});
        x += w;
    }
    endRow(items.size());
    out.height = (row + 1) * rowHeight;
    if (dc) {
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
    }
    return out;
}

bool barRect(HWND hwnd, RECT* screen) { return wm::menuStripRect(hwnd, screen); }

void paintBar(HWND hwnd, int hot) {
    RECT strip, window;
    HMENU m = wm::windowMenu(hwnd);
    std::vector<Item> all;
    if (!m || !wm::menuStripRect(hwnd, &strip) || !GetWindowRect(hwnd, &window) || !items(m, &all)) return;
    BarLayout layout = layOutBar(hwnd, all, strip.right - strip.left);
    HDC dc = GetWindowDC(hwnd);
    if (!dc) return;
    // Window coordinates of the strip; rows beyond its height (items changed without a
    // DrawMenuBar) are left out.
    RECT local = strip;
    OffsetRect(&local, -window.left, -window.top);
    RECT below{local.left, local.bottom - 1, local.right, local.bottom};
    FillRect(dc, &local, GetSysColorBrush(COLOR_BTNFACE));
    FillRect(dc, &below, GetSysColorBrush(COLOR_3DLIGHT));
    HGDIOBJ oldFont = SelectObject(dc, dlg::uiFont());
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < all.size(); ++i) {
        RECT r = layout.rects[i];
        OffsetRect(&r, local.left, local.top);
        if (r.top >= local.bottom || (all[i].type & MF_SEPARATOR)) continue;
        r.bottom = std::min(r.bottom, below.top);
        bool isHot = static_cast<int>(i) == hot || (all[i].state & MF_HILITE);
        if (isHot && !(all[i].type & MF_OWNERDRAW)) FillRect(dc, &r, GetSysColorBrush(COLOR_MENUHILIGHT));
        drawItemFace(hwnd, m, all[i], dc, r, isHot, true);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(hwnd, dc);
}

void installWindowHooks() {
    wm::MenuHooks hooks;
    hooks.isMenu = isMenu;
    hooks.loadMenu = LoadMenuW;
    hooks.stripHeight = stripHeight;
    hooks.paintStrip = paintStrip;
    hooks.track = trackBar;
    hooks.windowGone = windowGone;
    wm::setMenuHooks(hooks);
}

void resetWindowMenus() {
    std::lock_guard<std::mutex> g(systemMenusMutex);
    systemMenus.clear();
}

}  // namespace menu

extern "C" {

BOOL WINAPI SetMenu(HWND hwnd, HMENU m) {
    if (!checkedWindow(hwnd)) return FALSE;
    if (m && !IsMenu(m)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    return wm::setWindowMenu(hwnd, m) ? TRUE : FALSE;
}

HMENU WINAPI GetMenu(HWND hwnd) {
    if (!checkedWindow(hwnd)) return nullptr;
    return wm::windowMenu(hwnd);
}

BOOL WINAPI DrawMenuBar(HWND hwnd) {
    if (!checkedWindow(hwnd)) return FALSE;
    HMENU m = wm::windowMenu(hwnd);
    if (!m) return TRUE;
    RECT strip;
    if (wm::menuStripRect(hwnd, &strip) && stripHeight(hwnd, m, strip.right - strip.left) == strip.bottom - strip.top) {
        paintStrip(hwnd);  // the same rows: the strip alone is drawn again
        return TRUE;
    }
    return wm::setWindowMenu(hwnd, m) ? TRUE : FALSE;  // more or fewer rows: the client changes
}

HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert) {
    if (!checkedWindow(hwnd)) return nullptr;
    std::lock_guard<std::mutex> g(systemMenusMutex);
    auto it = systemMenus.find(hwnd);
    if (revert) {
        if (it != systemMenus.end()) {
            DestroyMenu(it->second);
            systemMenus.erase(it);
        }
        return nullptr;
    }
    if (it != systemMenus.end() && IsMenu(it->second)) return it->second;
    HMENU m = makeSystemMenu();
    if (m) systemMenus[hwnd] = m;
    return m;
}

BOOL WINAPI HiliteMenuItem(HWND hwnd, HMENU m, UINT item, UINT hilite) {
    if (!checkedWindow(hwnd)) return FALSE;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    BOOL byPosition = (hilite & MF_BYPOSITION) ? TRUE : FALSE;
    if (!GetMenuItemInfoW(m, item, byPosition, &info)) return FALSE;
    info.fState = (info.fState & ~static_cast<UINT>(MF_HILITE)) | (hilite & MF_HILITE);
    if (!SetMenuItemInfoW(m, item, byPosition, &info)) return FALSE;
    if (m == wm::windowMenu(hwnd)) paintStrip(hwnd);
    return TRUE;
}

BOOL WINAPI GetMenuItemRect(HWND hwnd, HMENU m, UINT item, LPRECT rect) {
    if (!rect || !IsMenu(m)) {
        SetLastError(rect ? ERROR_INVALID_MENU_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (hwnd && m == wm::windowMenu(hwnd)) {
        RECT strip;
        std::vector<menu::Item> all;
        if (!wm::menuStripRect(hwnd, &strip) || !menu::items(m, &all) || item >= all.size()) return FALSE;
        *rect = menu::layOutBar(hwnd, all, strip.right - strip.left).rects[item];
        OffsetRect(rect, strip.left, strip.top);
        return TRUE;
    }
    return menu::openItemRect(m, item, rect) ? TRUE : FALSE;
}

int WINAPI MenuItemFromPoint(HWND hwnd, HMENU m, POINT screenPoint) {
    int count = GetMenuItemCount(m);
    for (int i = 0; i < count; ++i) {
        RECT r;
        if (GetMenuItemRect(hwnd, m, static_cast<UINT>(i), &r) && PtInRect(&r, screenPoint)) return i;
    }
    return -1;
}

}  // extern "C"
