// The layout calls: AdjustWindowRect(Ex) from the device's one non-client part (the caption
// strip), MulDiv, and GetCursorPos from the pointer the input injection last moved.
#include "platform/user/wm_state.h"

#include <climits>
#include <mutex>

extern "C" {

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD) {
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // WS_CAPTION combines two style bits, so the test needs both: a window with only WS_BORDER
    // keeps its rectangle. Only the top edge moves, since the caption is the one part added around
    // the client area.
    if ((style & WS_CAPTION) == WS_CAPTION) rect->top -= GetSystemMetrics(SM_CYCAPTION);
    return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(rect, style, menu, 0);
}

int WINAPI MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    long long product = static_cast<long long>(number) * numerator;
    bool negative = (product < 0) != (denominator < 0);
    // Sign and size are handled apart in 64 bits, so negating INT_MIN cannot overflow.
    long long magnitude = product < 0 ? -product : product;
    long long divisor = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
    // Adding half the divisor rounds halves away from zero: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and
    // -7 gives -4.
    long long quotient = (magnitude + divisor / 2) / divisor;
    // A negative result may be one larger in magnitude, so INT_MIN still fits.
    if (quotient > INT_MAX + static_cast<long long>(negative)) return -1;
    return static_cast<int>(negative ? -quotient : quotient);
}

BOOL WINAPI GetCursorPos(LPPOINT point) {
    if (!point) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lk(wm::device().lock);
    *point = wm::device().cursor;
    return TRUE;
}

}  // extern "C"
