// The class longs: GetClassLongPtrW and SetClassLongPtrW (and the 32-bit forms) on the class
// of a window, its GCLP_ members and the class's own extra bytes. A change applies to the
// windows made of the class from then on, as on the system (a window keeps its procedure).
#include "platform/user/wm_state.h"

#include <mutex>

namespace {

using namespace wm;

// The class of a window, or null with the system's error.
std::shared_ptr<WndClass> classOf(HWND hwnd) {
    auto w = callerWnd(hwnd);
    return w ? w->cls : nullptr;
}

bool slot(WndClass& c, int index, LONG_PTR** out) {
    if (index < 0 || static_cast<size_t>(index / 4) >= c.extra.size() || index % 4) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    *out = &c.extra[static_cast<size_t>(index / 4)];
    return true;
}

}  // namespace

extern "C" {

ULONG_PTR WINAPI GetClassLongPtrW(HWND hwnd, int index) {
    auto c = classOf(hwnd);
    if (!c) return 0;
    std::unique_lock<std::mutex> lk(device().lock);
    const WNDCLASSW& wc = c->wc;
    switch (index) {
    case GCLP_MENUNAME: return reinterpret_cast<ULONG_PTR>(wc.lpszMenuName);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(wc.hbrBackground);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(wc.hCursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(wc.hIcon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c->smallIcon ? c->smallIcon : wc.hIcon);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(wc.hInstance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(wc.cbWndExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(wc.cbClsExtra);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(wc.lpfnWndProc);
    case GCL_STYLE: return wc.style;
    case GCW_ATOM: return c->atom;
    default: {
        LONG_PTR* value;
        return slot(*c, index, &value) ? static_cast<ULONG_PTR>(*value) : 0;
    }
    }
}

ULONG_PTR WINAPI SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    auto c = classOf(hwnd);
    if (!c) return 0;
    ULONG_PTR old = GetClassLongPtrW(hwnd, index);
    std::unique_lock<std::mutex> lk(device().lock);
    WNDCLASSW& wc = c->wc;
    switch (index) {
    case GCLP_MENUNAME:
        // A copy, as RegisterClass keeps one: the caller's string may go.
        if (value && !IS_INTRESOURCE(value)) {
            c->menuName = reinterpret_cast<LPCWSTR>(value);
            wc.lpszMenuName = c->menuName.c_str();
        } else {
            c->menuName.clear();
            wc.lpszMenuName = reinterpret_cast<LPCWSTR>(value);
        }
        break;
    case GCLP_HBRBACKGROUND: wc.hbrBackground = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: wc.hCursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: wc.hIcon = reinterpret_cast<HICON>(value); break;
    case GCLP_HICONSM: c->smallIcon = reinterpret_cast<HICON>(value); break;
    case GCLP_HMODULE: wc.hInstance = reinterpret_cast<HINSTANCE>(value); break;
    case GCL_CBWNDEXTRA:
        if (value < 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        wc.cbWndExtra = static_cast<int>(value);
        break;
    case GCLP_WNDPROC:
        if (!value) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        wc.lpfnWndProc = reinterpret_cast<WNDPROC>(value);
        break;
    case GCL_STYLE: wc.style = static_cast<UINT>(value); break;
    case GCL_CBCLSEXTRA:
    case GCW_ATOM:
        // Fixed when the class was registered.
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    default: {
        LONG_PTR* slotValue;
        if (!slot(*c, index, &slotValue)) return 0;
        *slotValue = value;
        break;
    }
    }
    return old;
}

DWORD WINAPI GetClassLongW(HWND hwnd, int index) { return static_cast<DWORD>(GetClassLongPtrW(hwnd, index)); }
DWORD WINAPI SetClassLongW(HWND hwnd, int index, LONG value) {
    return static_cast<DWORD>(SetClassLongPtrW(hwnd, index, value));
}

}  // extern "C"
