// Scrolling by copying: ScrollDC moves a rectangle of a context's pixels and reports what the
// move uncovered; ScrollWindowEx does it on a window's client area and can invalidate that.
#include "platform/winapi.h"  // alone, it brings the whole interface, with this part in its place
#ifndef DEVICE_WIN32_SCROLL_H_
#define DEVICE_WIN32_SCROLL_H_

#ifndef NULLREGION
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#endif

#define SW_SCROLLCHILDREN 0x0001
#define SW_INVALIDATE 0x0002
#define SW_ERASE 0x0004
#define SW_SMOOTHSCROLL 0x0010

DECLARE_HANDLE(HRGN);

#ifdef __cplusplus
extern "C" {
#endif

BOOL WINAPI ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                     LPRECT updateRect);
int WINAPI ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip,
                          HRGN update, LPRECT updateRect, UINT flags);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DEVICE_WIN32_SCROLL_H_
