// MessageBoxW: a modal box centred in the work area above the menu bar, with its caption in a
// strip at the top, the text, and an "OK" button (and "Cancel" for MB_OKCANCEL), owned by the
// given window. Enter, the OK button and the left soft key dismiss it with IDOK.
#include "platform/shell/shell_private.h"
#include "platform/user/dlg_internal.h"
#include "platform/user/wm_internal.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace {

constexpr COLORREF CAPTION_BACKGROUND = RGB(32, 64, 128);
constexpr COLORREF CAPTION_TEXT = RGB(255, 255, 255);
constexpr COLORREF BOX_FRAME = RGB(64, 64, 64);
constexpr COLORREF BOX_BACKGROUND = RGB(255, 255, 255);
constexpr int BOX_MARGIN = 12;       // px at 96 dpi, between the box and the screen's sides
constexpr int BOX_PADDING = 8;       // px at 96 dpi, inside the box
constexpr int CAPTION_PADDING = 4;   // px at 96 dpi, above and below the caption's text
constexpr int BUTTON_WIDTH = 64;     // px at 96 dpi
constexpr int BUTTON_HEIGHT = 24;    // px at 96 dpi
constexpr int BUTTON_GAP = 8;        // px at 96 dpi
constexpr int TEXT_ID = 0xFFFF;      // the static text's child id (no command)

std::mutex boxesMutex;
std::set<HWND> boxes;

int captionHeight(int lineHeight) { return lineHeight + 2 * dlg::scale(CAPTION_PADDING); }

int lineHeight() {
    HDC dc = GetDC(nullptr);
    TEXTMETRICW tm{};
    int h = dlg::scale(12);
    if (dc) {
        HGDIOBJ old = SelectObject(dc, dlg::uiFont());
        if (GetTextMetricsW(dc, &tm)) h = tm.tmHeight;
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
    }
    return h;
}

int textHeight(LPCWSTR text, int width) {
    HDC dc = GetDC(nullptr);
    if (!dc) return lineHeight();
    HGDIOBJ old = SelectObject(dc, dlg::uiFont());
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return std::max<int>(r.bottom - r.top, 1);
}

void paintBox(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH frame = CreateSolidBrush(BOX_FRAME), back = CreateSolidBrush(BOX_BACKGROUND),
           strip = CreateSolidBrush(CAPTION_BACKGROUND);
    if (frame) FillRect(dc, &rc, frame);
    RECT inner = rc;
    InflateRect(&inner, -1, -1);
    if (back) FillRect(dc, &inner, back);
    RECT caption{inner.left, inner.top, inner.right, inner.top + captionHeight(lineHeight())};
    if (strip) FillRect(dc, &caption, strip);
    int length = GetWindowTextLengthW(hwnd);
    std::u16string title(static_cast<size_t>(length) + 1, u'\0');
    GetWindowTextW(hwnd, title.data(), length + 1);
    caption.left += dlg::scale(BOX_PADDING);
    HGDIOBJ old = SelectObject(dc, dlg::uiFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, CAPTION_TEXT);
    DrawTextW(dc, title.c_str(), -1, &caption,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
    for (HBRUSH b : {frame, back, strip})
        if (b) DeleteObject(b);
    EndPaint(hwnd, &ps);
}

INT_PTR CALLBACK messageBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_PAINT: paintBox(hwnd); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // Without a Cancel button, Escape answers as OK does.
            bool hasCancel = GetDlgItem(hwnd, IDCANCEL) != nullptr;
            EndDialog(hwnd, LOWORD(wParam) == IDCANCEL && hasCancel ? IDCANCEL : IDOK);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    case WM_DESTROY: {
        std::lock_guard<std::mutex> lock(boxesMutex);
        boxes.erase(hwnd);
        return FALSE;
    }
    default: return FALSE;
    }
}

HWND makeChild(LPCWSTR cls, LPCWSTR text, DWORD style, const RECT& r, HWND parent, int id) {
    HWND child = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                                 nullptr);
    if (child) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(dlg::uiFont()), FALSE);
    return child;
}

// Creates the box and its children; null when a window cannot be had.
HWND createBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    RECT work = wm::workArea();
    int bottom = GetSystemMetrics(SM_CYSCREEN) - shell::menuBarHeight();
    int pad = dlg::scale(BOX_PADDING);
    int width = (work.right - work.left) - 2 * dlg::scale(BOX_MARGIN);
    int captionH = captionHeight(lineHeight());
    int available = bottom - work.top - 2 * dlg::scale(BOX_MARGIN);
    int fixed = captionH + 3 * pad + dlg::scale(BUTTON_HEIGHT) + 2;
    int textH = std::min(textHeight(text, width - 2 * pad - 2), std::max(available - fixed, 1));
    int height = fixed + textH;
    int left = work.left + dlg::scale(BOX_MARGIN);
    int top = work.top + std::max(0, (bottom - work.top - height) / 2);

    HWND box = dlg::createDialogWindow(dlg::MESSAGEBOX_CLASS, WS_EX_TOPMOST, caption,
                                       WS_POPUP | WS_BORDER,
                                       RECT{left, top, left + width, top + height}, owner,
                                       nullptr, messageBoxProc, 0, dlg::uiFont(), false);
    if (!box) return nullptr;
    {
        std::lock_guard<std::mutex> lock(boxesMutex);
        boxes.insert(box);
    }
    int textTop = 1 + captionH + pad;
    RECT textRect{1 + pad, textTop, width - 1 - pad, textTop + textH};
    bool okCancel = (type & 0xF) == MB_OKCANCEL;
    int bw = dlg::scale(BUTTON_WIDTH), bh = dlg::scale(BUTTON_HEIGHT), gap = dlg::scale(BUTTON_GAP);
    int buttonsWidth = okCancel ? 2 * bw + gap : bw;
    int bx = (width - buttonsWidth) / 2, by = height - 1 - pad - bh;
    bool ok = makeChild(dlg::STATIC_CLASS, text, SS_LEFT | SS_NOPREFIX, textRect, box, TEXT_ID) &&
              makeChild(dlg::BUTTON_CLASS, u"OK", WS_TABSTOP, RECT{bx, by, bx + bw, by + bh}, box,
                        IDOK);
    if (ok && okCancel)
        ok = makeChild(dlg::BUTTON_CLASS, u"Cancel", WS_TABSTOP,
                       RECT{bx + bw + gap, by, bx + 2 * bw + gap, by + bh}, box, IDCANCEL);
    if (!ok) {
        DestroyWindow(box);
        return nullptr;
    }
    return box;
}

}  // namespace

namespace dlg {

bool isMessageBox(HWND hwnd) {
    std::lock_guard<std::mutex> lock(boxesMutex);
    return boxes.count(hwnd) != 0;
}

void resetMessageBoxes() {
    std::lock_guard<std::mutex> lock(boxesMutex);
    boxes.clear();
}

}  // namespace dlg

extern "C" int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    HWND ownerTop = owner && IsWindow(owner) ? dlg::topLevel(owner) : nullptr;
    HWND previousFocus = GetFocus();
    HWND box = createBox(ownerTop, text ? text : u"", caption ? caption : u"Error", type);
    if (!box) return 0;
    bool ownerWasEnabled = ownerTop && IsWindowEnabled(ownerTop);
    if (ownerWasEnabled) EnableWindow(ownerTop, FALSE);
    SendMessageW(box, WM_INITDIALOG, 0, 0);
    // The pointer belongs to the box from now on: a capture kept by the window under a press
    // would take the taps meant for its OK.
    if (GetCapture()) ReleaseCapture();
    ShowWindow(box, SW_SHOW);
    SetForegroundWindow(box);
    SetFocus(GetDlgItem(box, IDOK));
    UpdateWindow(box);
    INT_PTR result = dlg::runModal(box);
    if (ownerWasEnabled && IsWindow(ownerTop)) EnableWindow(ownerTop, TRUE);
    if (IsWindow(box)) DestroyWindow(box);
    if (ownerTop && IsWindow(ownerTop)) SetForegroundWindow(ownerTop);
    if (previousFocus && IsWindow(previousFocus)) SetFocus(previousFocus);
    return static_cast<int>(result);
}
