// TrackPopupMenuEx: a pop-up window of a menu's items, placed at a point (above it with
// TPM_BOTTOMALIGN) and kept on the screen, with check marks shown. It takes the capture and
// runs a modal loop on the caller's thread: a tap on an item chooses it, a tap elsewhere or
// Escape closes it.
#include "platform/dialogs/dlg_internal.h"
#include "platform/menus/menu_internal.h"

#include <algorithm>

namespace {

constexpr COLORREF POPUP_BACKGROUND = RGB(255, 255, 255);
constexpr COLORREF POPUP_BORDER = RGB(64, 64, 64);
constexpr COLORREF POPUP_TEXT = RGB(0, 0, 0);
constexpr COLORREF POPUP_GRAYED_TEXT = RGB(160, 160, 160);
constexpr COLORREF POPUP_HOT_BACKGROUND = RGB(32, 96, 192);
constexpr COLORREF POPUP_HOT_TEXT = RGB(255, 255, 255);
constexpr COLORREF POPUP_SEPARATOR = RGB(192, 192, 192);
constexpr int ITEM_PADDING_Y = 6;     // px at 96 dpi, above and below the text
constexpr int SEPARATOR_HEIGHT = 7;   // px at 96 dpi
constexpr int CHECK_COLUMN = 20;      // px at 96 dpi
constexpr int TEXT_PADDING_RIGHT = 12;
constexpr UINT POPUP_TPM_RIGHTALIGN = 0x0008;
constexpr UINT POPUP_TPM_CENTERALIGN = 0x0004;

struct Popup {
    std::vector<menu::ItemView> items;
    std::vector<RECT> rows;  // client rectangles, one per item
    int hot = -1;            // item under the pressed pointer or chosen by keys
    bool pressed = false;    // the pointer went down inside
    bool done = false;
    UINT chosen = 0;         // command, 0 when closed without a choice
};

Popup* popupOf(HWND hwnd) { return reinterpret_cast<Popup*>(GetWindowLongW(hwnd, GWL_USERDATA)); }

bool selectable(const menu::ItemView& item) {
    return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) && !item.popup;
}

int hitItem(const Popup& p, int x, int y) {
    POINT pt{x, y};
    for (size_t i = 0; i < p.rows.size(); ++i)
        if (PtInRect(&p.rows[i], pt)) return static_cast<int>(i);
    return -1;
}

void drawCheck(HDC dc, const RECT& row, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = pen ? SelectObject(dc, pen) : nullptr;
    int s = dlg::scale(4), cx = row.left + dlg::scale(CHECK_COLUMN) / 2, cy = (row.top + row.bottom) / 2;
    for (int d = 0; d < 2; ++d) {  // two pixels thick
        MoveToEx(dc, cx - s, cy + d - 1, nullptr);
        LineTo(dc, cx - s / 3, cy + s * 2 / 3 + d);
        LineTo(dc, cx + s + 1, cy - s + d - 1);
    }
    if (old) SelectObject(dc, old);
    if (pen) DeleteObject(pen);
}

void paint(HWND hwnd, Popup& p) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH border = CreateSolidBrush(POPUP_BORDER), back = CreateSolidBrush(POPUP_BACKGROUND),
           hot = CreateSolidBrush(POPUP_HOT_BACKGROUND), line = CreateSolidBrush(POPUP_SEPARATOR);
    if (border) FillRect(dc, &rc, border);
    RECT inner = rc;
    InflateRect(&inner, -1, -1);
    if (back) FillRect(dc, &inner, back);
    HGDIOBJ oldFont = SelectObject(dc, dlg::uiFont());
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < p.items.size(); ++i) {
        const menu::ItemView& item = p.items[i];
        RECT row = p.rows[i];
        if (item.flags & MF_SEPARATOR) {
            RECT bar{row.left + dlg::scale(4), (row.top + row.bottom) / 2, row.right - dlg::scale(4),
                     (row.top + row.bottom) / 2 + 1};
            if (line) FillRect(dc, &bar, line);
            continue;
        }
        bool isHot = static_cast<int>(i) == p.hot && selectable(item);
        if (isHot && hot) FillRect(dc, &row, hot);
        COLORREF color = isHot ? POPUP_HOT_TEXT
                         : (item.flags & (MF_GRAYED | MF_DISABLED)) ? POPUP_GRAYED_TEXT
                                                                    : POPUP_TEXT;
        if (item.flags & MF_CHECKED) drawCheck(dc, row, color);
        SetTextColor(dc, color);
        RECT text = row;
        text.left += dlg::scale(CHECK_COLUMN);
        DrawTextW(dc, item.text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(dc, oldFont);
    for (HBRUSH b : {border, back, hot, line})
        if (b) DeleteObject(b);
    EndPaint(hwnd, &ps);
}

// The first outcome stands: the capture's release after a choice is no cancel.
void finish(Popup& p, UINT chosen) {
    if (p.done) return;
    p.chosen = chosen;
    p.done = true;
}

void onKey(HWND hwnd, Popup& p, UINT key) {
    int n = static_cast<int>(p.items.size());
    if (key == VK_ESCAPE) return finish(p, 0);
    if (key == VK_RETURN) {
        if (p.hot >= 0 && selectable(p.items[p.hot])) finish(p, p.items[p.hot].id);
        return;
    }
    if (key != VK_UP && key != VK_DOWN) return;
    int step = key == VK_DOWN ? 1 : -1;
    for (int k = 1; k <= n; ++k) {
        int i = ((p.hot < 0 ? (step > 0 ? -1 : 0) : p.hot) + step * k + n * 2) % n;
        if (selectable(p.items[i])) {
            p.hot = i;
            InvalidateRect(hwnd, nullptr, FALSE);
            return;
        }
    }
}

LRESULT CALLBACK popupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongW(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        return 0;
    }
    Popup* p = popupOf(hwnd);
    if (!p) return DefWindowProcW(hwnd, msg, wParam, lParam);
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg) {
    case WM_PAINT: paint(hwnd, *p); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: {
        RECT rc;
        GetClientRect(hwnd, &rc);
        if (!PtInRect(&rc, POINT{x, y})) { finish(*p, 0); return 0; }
        p->pressed = true;
        p->hot = hitItem(*p, x, y);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (!p->pressed) return 0;
        int hit = hitItem(*p, x, y);
        if (hit != p->hot) { p->hot = hit; InvalidateRect(hwnd, nullptr, FALSE); }
        return 0;
    }
    case WM_LBUTTONUP: {
        if (!p->pressed) return 0;
        p->pressed = false;
        int hit = hitItem(*p, x, y);
        if (hit >= 0 && selectable(p->items[hit])) finish(*p, p->items[hit].id);
        return 0;
    }
    case WM_KEYDOWN: onKey(hwnd, *p, static_cast<UINT>(wParam)); return 0;
    case WM_CANCELMODE: finish(*p, 0); return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd) finish(*p, 0);
        return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// Lays the rows out and returns the window's size.
SIZE layout(Popup& p) {
    HDC dc = GetDC(nullptr);
    TEXTMETRICW tm{};
    int textHeight = dlg::scale(12), widest = 0;
    HGDIOBJ old = nullptr;
    if (dc) {
        old = SelectObject(dc, dlg::uiFont());
        if (GetTextMetricsW(dc, &tm)) textHeight = tm.tmHeight;
    }
    int y = 1;
    for (const auto& item : p.items) {
        int h = (item.flags & MF_SEPARATOR) ? dlg::scale(SEPARATOR_HEIGHT)
                                            : textHeight + 2 * dlg::scale(ITEM_PADDING_Y);
        SIZE ext{0, 0};
        if (dc && !item.text.empty())
            GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &ext);
        widest = std::max<int>(widest, ext.cx);
        p.rows.push_back(RECT{1, y, 0, y + h});
        y += h;
    }
    if (dc) {
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
    }
    int width = 2 + dlg::scale(CHECK_COLUMN) + widest + dlg::scale(TEXT_PADDING_RIGHT);
    for (RECT& r : p.rows) r.right = width - 1;
    return SIZE{width, y + 1};
}

}  // namespace

namespace menu {

const WCHAR POPUP_CLASS[] = u"PopupMenu";

bool registerPopupClass() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = popupProc;
    wc.lpszClassName = POPUP_CLASS;
    return RegisterClassW(&wc) != 0;
}

}  // namespace menu

extern "C" BOOL WINAPI TrackPopupMenuEx(HMENU h, UINT flags, int x, int y, HWND owner,
                                        LPTPMPARAMS params) {
    Popup p;
    if (!menu::items(h, &p.items) || p.items.empty()) return FALSE;
    SIZE size = layout(p);
    int left = x, top = y;
    if (flags & POPUP_TPM_RIGHTALIGN) left = x - size.cx;
    else if (flags & POPUP_TPM_CENTERALIGN) left = x - size.cx / 2;
    if (flags & TPM_BOTTOMALIGN) top = y - size.cy;
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    left = std::max(0, std::min<int>(left, sw - size.cx));
    top = std::max(0, std::min<int>(top, sh - size.cy));

    // Shown without activation, as a menu does not take the foreground from its owner. The
    // owner is kept here rather than given to the window manager, which stacks owned
    // pop-ups among the owner's children (FIXME: pass it once owned pop-ups stack as
    // top-level windows).
    HWND popup = CreateWindowExW(WS_EX_TOPMOST, menu::POPUP_CLASS, u"", WS_POPUP, left, top,
                                 size.cx, size.cy, nullptr, nullptr, nullptr, &p);
    if (!popup) return FALSE;
    ShowWindow(popup, SW_SHOWNA);
    HWND previousFocus = SetFocus(popup);
    SetCapture(popup);
    UpdateWindow(popup);
    while (!p.done && IsWindow(popup)) {
        MSG msg;
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1) break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (GetCapture() == popup) ReleaseCapture();
    // The record lives on this stack: detach it before the window goes.
    SetWindowLongW(popup, GWL_USERDATA, 0);
    DestroyWindow(popup);
    if (previousFocus && IsWindow(previousFocus)) SetFocus(previousFocus);
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(p.chosen);
    if (p.chosen && owner) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(p.chosen, 0), 0);
    return TRUE;
}
