// The extended class record, the pointer-sized window longs and the cursor calls, each a thin
// layer over the window manager's own calls (LoadCursorW is the resources').
#include "platform/winapi.h"

#include <atomic>

namespace {

// ShowCursor's display count starts at -1 where no mouse is installed, as on a stylus device.
constexpr int NO_MOUSE_CURSOR_COUNT = -1;

std::atomic<HCURSOR> currentCursor{nullptr};
std::atomic<int> cursorCount{NO_MOUSE_CURSOR_COUNT};

}  // namespace

extern "C" {

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The small icon is not kept: the device draws no caption icons.
    WNDCLASSW plain{wc->style,   wc->lpfnWndProc, wc->cbClsExtra,    wc->cbWndExtra,   wc->hInstance,
                    wc->hIcon,   wc->hCursor,     wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName};
    return RegisterClassW(&plain);
}

BOOL WINAPI GetClassInfoExW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSEXW wc) {
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    WNDCLASSW plain;
    if (!GetClassInfoW(instance, className, &plain)) return FALSE;
    const UINT size = wc->cbSize;
    *wc = WNDCLASSEXW{size,           plain.style,         plain.lpfnWndProc, plain.cbClsExtra,
                      plain.cbWndExtra, plain.hInstance,   plain.hIcon,       plain.hCursor,
                      plain.hbrBackground, plain.lpszMenuName, plain.lpszClassName, plain.hIcon};
    return TRUE;
}

// GetWindowLongW already takes and returns LONG_PTR, so the Ptr forms are the same calls.
LONG_PTR WINAPI GetWindowLongPtrW(HWND hwnd, int index) { return GetWindowLongW(hwnd, index); }
LONG_PTR WINAPI SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    return SetWindowLongW(hwnd, index, value);
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) { return currentCursor.exchange(cursor); }

HCURSOR WINAPI GetCursor(void) { return currentCursor.load(); }

int WINAPI ShowCursor(BOOL show) { return cursorCount.fetch_add(show ? 1 : -1) + (show ? 1 : -1); }

BOOL WINAPI DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

}  // extern "C"
