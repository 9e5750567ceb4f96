// The soft-key menu bar: SHCreateMenuBar builds it from the program's menu-bar data (RCDATA
// words: menu id, button count, then per button image, command, state, style, caption string
// id, 0, pop-up index) and the menu it names. It is a topmost window of its own docked at the
// bottom of the screen; the left key sends its command to the owner, a key with a pop-up opens
// that pop-up's items above the bar and sends the chosen command.
#include "platform/shell/shell_private.h"
#include "platform/device.h"
#include "platform/dialogs/dlg_internal.h"
#include "platform/resources/res_internal.h"
#include "platform/resources/res_reader.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int BAR_HEIGHT = 26;             // px at 96 dpi
constexpr COLORREF BAR_BACKGROUND = RGB(40, 48, 64);
constexpr COLORREF BAR_PRESSED = RGB(32, 96, 192);
constexpr COLORREF BAR_TEXT = RGB(255, 255, 255);
constexpr COLORREF BAR_DISABLED_TEXT = RGB(128, 128, 128);
constexpr COLORREF BAR_DIVIDER = RGB(96, 104, 120);
constexpr DWORD HANDHELD_RECORD_SIZE = 36;  // SHMENUBARINFO on the handheld, bytes
constexpr int WORDS_PER_BUTTON = 7;
constexpr int MAX_CAPTION = 64;             // characters
constexpr UINT RIGHT_ALIGN = 0x0008;        // TPM_RIGHTALIGN

struct Button {
    UINT command;
    BYTE state;            // TBSTATE_*
    BYTE style;            // TBSTYLE_*
    std::u16string caption;
    HMENU popup;           // null for a plain key
};

struct MenuBar {
    HWND owner = nullptr;
    HMENU menu = nullptr;  // owned: destroyed with the bar
    std::vector<Button> buttons;
    int pressed = -1;      // button under a pointer that went down on it
    int open = -1;         // button whose pop-up is showing
    unsigned serial = 0;   // creation order: the newest bar of an owner answers its soft keys
};

std::mutex barsMutex;
std::unordered_map<HWND, std::shared_ptr<MenuBar>> bars;
unsigned nextSerial = 0;
thread_local std::shared_ptr<MenuBar> pendingBar;

std::shared_ptr<MenuBar> barOf(HWND hwnd) {
    std::lock_guard<std::mutex> lock(barsMutex);
    auto it = bars.find(hwnd);
    return it == bars.end() ? nullptr : it->second;
}

RECT buttonRect(HWND hwnd, const MenuBar& bar, int i) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    int n = static_cast<int>(bar.buttons.size());
    if (n == 0) return RECT{0, 0, 0, 0};
    return RECT{rc.right * i / n, 0, rc.right * (i + 1) / n, rc.bottom};
}

int hitButton(HWND hwnd, const MenuBar& bar, int x, int y) {
    for (int i = 0; i < static_cast<int>(bar.buttons.size()); ++i) {
        RECT r = buttonRect(hwnd, bar, i);
        if (PtInRect(&r, POINT{x, y})) return i;
    }
    return -1;
}

void paint(HWND hwnd, const MenuBar& bar) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH back = CreateSolidBrush(BAR_BACKGROUND), lit = CreateSolidBrush(BAR_PRESSED),
           divider = CreateSolidBrush(BAR_DIVIDER);
    if (back) FillRect(dc, &rc, back);
    HGDIOBJ old = SelectObject(dc, dlg::uiFont());
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < static_cast<int>(bar.buttons.size()); ++i) {
        const Button& b = bar.buttons[i];
        RECT r = buttonRect(hwnd, bar, i);
        if ((i == bar.pressed || i == bar.open) && lit) FillRect(dc, &r, lit);
        if (i > 0 && divider) {
            RECT line{r.left, r.top + dlg::scale(4), r.left + 1, r.bottom - dlg::scale(4)};
            FillRect(dc, &line, divider);
        }
        SetTextColor(dc, (b.state & TBSTATE_ENABLED) ? BAR_TEXT : BAR_DISABLED_TEXT);
        DrawTextW(dc, b.caption.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(dc, old);
    for (HBRUSH br : {back, lit, divider})
        if (br) DeleteObject(br);
    EndPaint(hwnd, &ps);
}

void openPopup(HWND hwnd, MenuBar& bar, int i) {
    const Button& b = bar.buttons[i];
    // A second press while the pop-up shows closes it.
    if (bar.open >= 0) {
        if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
        return;
    }
    bar.open = i;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    SendMessageW(bar.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(b.popup), i);
    RECT r = buttonRect(hwnd, bar, i), client;
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    RECT window;
    if (GetWindowRect(hwnd, &window)) origin = POINT{window.left, window.top};
    bool rightHalf = 2 * r.left >= client.right;
    UINT flags = TPM_BOTTOMALIGN | TPM_RETURNCMD | (rightHalf ? RIGHT_ALIGN : TPM_LEFTALIGN);
    int x = origin.x + (rightHalf ? r.right : r.left);
    UINT chosen = static_cast<UINT>(
        TrackPopupMenuEx(b.popup, flags, x, origin.y, hwnd, nullptr));
    bar.open = -1;
    if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
    if (chosen && IsWindow(bar.owner))
        PostMessageW(bar.owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

void activate(HWND hwnd, MenuBar& bar, int i) {
    if (i < 0 || i >= static_cast<int>(bar.buttons.size())) return;
    const Button& b = bar.buttons[i];
    if (!(b.state & TBSTATE_ENABLED)) return;
    if (b.popup) return openPopup(hwnd, bar, i);
    // Posted, so that an owner that closes itself on the command (the OK key) does so after
    // the bar's own handling has returned.
    PostMessageW(bar.owner, WM_COMMAND, MAKEWPARAM(b.command, 0), 0);
}

LRESULT onCreate(HWND hwnd) {
    if (!pendingBar) return -1;
    std::lock_guard<std::mutex> lock(barsMutex);
    pendingBar->serial = nextSerial++;
    bars[hwnd] = std::move(pendingBar);
    return 0;
}

void onDestroy(HWND hwnd) {
    std::shared_ptr<MenuBar> bar;
    {
        std::lock_guard<std::mutex> lock(barsMutex);
        auto it = bars.find(hwnd);
        if (it == bars.end()) return;
        bar = it->second;
        bars.erase(it);
    }
    if (bar->menu) DestroyMenu(bar->menu);
}

LRESULT getSubMenu(const MenuBar& bar, LPARAM command) {
    for (const Button& b : bar.buttons)
        if (b.command == static_cast<UINT>(command)) return reinterpret_cast<LRESULT>(b.popup);
    return 0;
}

LRESULT CALLBACK menuBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) return onCreate(hwnd);
    auto bar = barOf(hwnd);
    if (!bar) return DefWindowProcW(hwnd, msg, wParam, lParam);
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_PAINT: paint(hwnd, *bar); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
        bar->pressed = hitButton(hwnd, *bar, x, y);
        if (bar->pressed >= 0) SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP: {
        int pressed = bar->pressed;
        bar->pressed = -1;
        if (GetCapture() == hwnd) ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        if (pressed >= 0 && hitButton(hwnd, *bar, x, y) == pressed) activate(hwnd, *bar, pressed);
        return 0;
    }
    case shell::MBM_PRESSBUTTON: activate(hwnd, *bar, static_cast<int>(wParam)); return 0;
    case SHCMBM_GETSUBMENU: return getSubMenu(*bar, lParam);
    case WM_DESTROY: onDestroy(hwnd); return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// Reads the bar's buttons from its RCDATA; false when the data is missing or cut short.
bool readButtons(HINSTANCE instance, UINT id, MenuBar* bar) {
    const uint8_t* data;
    size_t size;
    if (!res::findData(instance, MAKEINTRESOURCEW(id), RT_RCDATA, &data, &size)) return false;
    res::ByteReader r(data, size);
    WORD menuId, count;
    if (!r.u16(&menuId) || !r.u16(&count) || count > r.remaining() / (2 * WORDS_PER_BUTTON))
        return false;
    bar->menu = LoadMenuW(instance, MAKEINTRESOURCEW(menuId));
    for (WORD i = 0; i < count; ++i) {
        WORD w[WORDS_PER_BUTTON] = {};
        for (WORD& word : w)
            if (!r.u16(&word)) return false;  // the count check above makes this impossible
        Button b{};
        b.command = w[1];
        b.state = static_cast<BYTE>(w[2]);
        b.style = static_cast<BYTE>(w[3]);
        WCHAR caption[MAX_CAPTION];
        if (LoadStringW(instance, w[4], caption, MAX_CAPTION) > 0) b.caption = caption;
        if (w[6] != NOMENU && bar->menu) b.popup = GetSubMenu(bar->menu, w[6]);
        bar->buttons.push_back(std::move(b));
    }
    return true;
}

}  // namespace

namespace shell {

const WCHAR MENUBAR_CLASS[] = u"menu_worker";

bool registerMenuBarClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = menuBarProc;
    wc.lpszClassName = MENUBAR_CLASS;
    return RegisterClassW(&wc) != 0;
}

int menuBarHeight() { return dlg::scale(BAR_HEIGHT); }

HWND menuBarOf(HWND window) {
    for (int depth = 0; window && depth < 64; ++depth) {
        HWND best = nullptr;
        unsigned bestSerial = 0;
        {
            std::lock_guard<std::mutex> lock(barsMutex);
            for (auto& [hwnd, bar] : bars)
                if (bar->owner == window && (!best || bar->serial > bestSerial)) {
                    best = hwnd;
                    bestSerial = bar->serial;
                }
        }
        if (best) return best;
        // A child shows its top-level window's bar; an owned window (a dialog) shows its own
        // or none, not its owner's.
        if (!(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) break;
        window = GetParent(window);
    }
    return nullptr;
}

void destroyMenuBarsOf(HWND owner) {
    std::vector<HWND> doomed;
    {
        std::lock_guard<std::mutex> lock(barsMutex);
        for (auto& [hwnd, bar] : bars)
            if (bar->owner == owner) doomed.push_back(hwnd);
    }
    for (HWND h : doomed) DestroyWindow(h);
}

bool isMenuBar(HWND hwnd) { return barOf(hwnd) != nullptr; }

}  // namespace shell

extern "C" BOOL WINAPI SHCreateMenuBar(SHMENUBARINFO* info) {
    if (!info || info->cbSize < HANDHELD_RECORD_SIZE || !IsWindow(info->hwndParent)) return FALSE;
    auto bar = std::make_shared<MenuBar>();
    bar->owner = info->hwndParent;
    if (!(info->dwFlags & SHCMBF_EMPTYBAR) &&
        !readButtons(info->hInstRes, info->nToolBarId, bar.get())) {
        if (bar->menu) DestroyMenu(bar->menu);
        return FALSE;
    }
    HMENU menu = bar->menu;
    int height = shell::menuBarHeight();
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    pendingBar = std::move(bar);
    // Made hidden and shown without activation: the bar never takes the foreground from its
    // owner. The owner lives in the bar's record (see the pop-up menu's FIXME on owners).
    HWND hwnd = CreateWindowExW(WS_EX_TOPMOST, shell::MENUBAR_CLASS, u"", WS_POPUP, 0, sh - height,
                                sw, height, nullptr, nullptr, info->hInstRes, nullptr);
    bool attached = !pendingBar;
    pendingBar.reset();
    if (!hwnd) {
        // A bar that reached WM_CREATE released its menu in WM_DESTROY.
        if (!attached && menu) DestroyMenu(menu);
        return FALSE;
    }
    if (!(info->dwFlags & SHCMBF_HIDDEN)) ShowWindow(hwnd, SW_SHOWNA);
    info->hwndMB = hwnd;
    return TRUE;
}
