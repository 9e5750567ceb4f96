// The top bar: a shell window across the top of the screen that shows the foreground
// window's title and, for a window with a done button (WS_EX_CAPTIONOKBTN, as SHInitDialog
// gives a full-screen dialog), an "OK" at its right end that sends that window IDOK.
#include "platform/shell/shell_private.h"
#include "platform/dialogs/dlg_internal.h"
#include "platform/user/wm_internal.h"

#include <atomic>
#include <string>

namespace {

constexpr COLORREF TOPBAR_BACKGROUND = RGB(24, 40, 72);
constexpr COLORREF TOPBAR_TEXT = RGB(255, 255, 255);
constexpr COLORREF TOPBAR_DONE_PRESSED = RGB(32, 96, 192);
constexpr int TOPBAR_PADDING = 6;  // px at 96 dpi, before the title
constexpr int DONE_WIDTH = 40;     // px at 96 dpi

// Atomic because soft-key presses, which may come from any thread, reach this handle and lastShown
// through shownWindow.
std::atomic<HWND> topBar{nullptr};
// The last foreground window that was not one of the shell's. It can outlive its window, so
// shownWindow tests the handle before handing it out.
std::atomic<HWND> lastShown{nullptr};
bool donePressed = false;  // the pointer went down on the done button (top bar's thread only)

bool hasDoneButton(HWND hwnd) {
    return hwnd && (static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)) & WS_EX_CAPTIONOKBTN);
}

// Shared by painting and hit testing, so the drawn button and the area that answers taps agree. At
// 96 dpi a 240-pixel-wide bar gives x from 200 up to, but not including, 240.
RECT doneRect(HWND bar) {
    RECT rc;
    GetClientRect(bar, &rc);
    return RECT{rc.right - dlg::scale(DONE_WIDTH), 0, rc.right, rc.bottom};
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH back = CreateSolidBrush(TOPBAR_BACKGROUND);
    if (back) FillRect(dc, &rc, back);
    HWND shown = shell::shownWindow();
    std::u16string title;
    if (shown) {
        int length = GetWindowTextLengthW(shown);
        // The extra character is room for the terminating null, which the count passed to
        // GetWindowTextW includes.
        title.assign(static_cast<size_t>(length) + 1, u'\0');
        GetWindowTextW(shown, title.data(), length + 1);
    }
    bool done = hasDoneButton(shown);
    HGDIOBJ old = SelectObject(dc, dlg::uiFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TOPBAR_TEXT);
    RECT text = rc;
    text.left += dlg::scale(TOPBAR_PADDING);
    // Ending the title's rectangle at the button makes a long title break off in an ellipsis
    // instead of running under the "OK".
    if (done) text.right = doneRect(hwnd).left;
    DrawTextW(dc, title.c_str(), -1, &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (done) {
        RECT r = doneRect(hwnd);
        if (donePressed) {
            HBRUSH lit = CreateSolidBrush(TOPBAR_DONE_PRESSED);
            if (lit) {
                FillRect(dc, &r, lit);
                DeleteObject(lit);
            }
        }
        DrawTextW(dc, u"OK", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // The font goes back before EndPaint releases the DC; it belongs to the dialog code and is not
    // deleted here.
    SelectObject(dc, old);
    if (back) DeleteObject(back);
    EndPaint(hwnd, &ps);
}

void onRelease(HWND hwnd, int x, int y) {
    bool wasPressed = donePressed;
    donePressed = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    InvalidateRect(hwnd, nullptr, FALSE);
    RECT r = doneRect(hwnd);
    HWND shown = shell::shownWindow();
    // A tap counts only if it began and ended on the button. The window is looked up again at
    // release, since another one, perhaps without a done button, may have come to the front
    // meanwhile; null fails the test too.
    if (wasPressed && PtInRect(&r, POINT{x, y}) && hasDoneButton(shown))
        PostMessageW(shown, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
}

LRESULT CALLBACK topBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_PAINT: paint(hwnd); return 0;
    // Claims the erase as done, because paint fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: {
        RECT r = doneRect(hwnd);
        if (hasDoneButton(shell::shownWindow()) && PtInRect(&r, POINT{x, y})) {
            donePressed = true;
            // With capture, a release outside the bar still arrives here and clears donePressed.
            SetCapture(hwnd);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    case WM_LBUTTONUP: onRelease(hwnd, x, y); return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

namespace shell {

const WCHAR TOPBAR_CLASS[] = u"top_bar";

bool registerTopBarClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = topBarProc;
    wc.lpszClassName = TOPBAR_CLASS;
    return RegisterClassW(&wc) != 0;
}

void createTopBar() {
    int height = wm::topBarHeight();
    // Without a height there is no bar: topBar stays null and redraws do nothing.
    if (height <= 0) return;
    donePressed = false;
    lastShown = nullptr;
    HWND bar = CreateWindowExW(WS_EX_TOPMOST, TOPBAR_CLASS, u"", WS_POPUP, 0, 0,
                               GetSystemMetrics(SM_CXSCREEN), height, nullptr, nullptr, nullptr,
                               nullptr);
    // Shown without activation, so the program's window stays in the foreground.
    if (bar) ShowWindow(bar, SW_SHOWNA);
    topBar = bar;
}

void destroyTopBar() {
    // Cleared before the window is destroyed, so a redraw requested during destruction finds no
    // bar, and a second call does nothing.
    HWND bar = topBar.exchange(nullptr);
    if (bar && IsWindow(bar)) DestroyWindow(bar);
    lastShown = nullptr;
}

void redrawTopBar() {
    // Called for its side effect: it records the new foreground window in lastShown even when
    // there is no bar to redraw.
    shownWindow();
    HWND bar = topBar.load();
    if (bar) InvalidateRect(bar, nullptr, FALSE);
}

bool isTopBar(HWND hwnd) { return hwnd && hwnd == topBar.load(); }

// Takes the menu bar registry's lock through isMenuBar, so neither this nor shownWindow may be
// called with that lock held.
bool isShellWindow(HWND hwnd) { return hwnd && (hwnd == topBar.load() || isMenuBar(hwnd)); }

HWND shownWindow() {
    HWND fg = GetForegroundWindow();
    // When a shell window comes to the front, the previous program window stays recorded, so
    // title, done button and soft keys keep referring to it.
    if (fg && !isShellWindow(fg)) lastShown = fg;
    HWND shown = lastShown.load();
    return shown && IsWindow(shown) ? shown : nullptr;
}

}  // namespace shell
