// Scrolling by copying: ScrollDC moves a rectangle of a context's pixels and reports what the
// move uncovered; ScrollWindowEx does it on a window's client area and can invalidate that.
#pragma once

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

extern "C" {

BOOL WINAPI ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                     LPRECT updateRect);
int WINAPI ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip,
                          HRGN update, LPRECT updateRect, UINT flags);

}  // extern "C"
