// Where windows come and go: the non-client creation and destruction messages, the position
// messages with their WINDOWPOS, NCCALCSIZE_PARAMS and MINMAXINFO records, GetAncestor, and the
// right button and wheel of the pointer with their key-state flags.
#include "platform/winapi.h"  // alone, it brings the whole interface, with this part in its place
#ifndef DEVICE_WIN32_WINDOWPOS_H_
#define DEVICE_WIN32_WINDOWPOS_H_

#define WM_GETMINMAXINFO 0x0024
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MOUSEWHEEL 0x020A

#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_NOREPOSITION SWP_NOOWNERZORDER
#define SWP_DEFERERASE 0x2000
#define SWP_ASYNCWINDOWPOS 0x4000

#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04

#define WHEEL_DELTA 120
#define WHEEL_PAGESCROLL 0xFFFFFFFF  // SPI_GETWHEELSCROLLLINES: a notch scrolls a page
#define SPI_GETWHEELSCROLLLINES 0x0068
#define GET_WHEEL_DELTA_WPARAM(wParam) ((short)HIWORD(wParam))
#define GET_KEYSTATE_WPARAM(wParam) (LOWORD(wParam))

#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

typedef struct tagWINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;  // window's left, parent client coordinates (screen for a top-level window)
    int y;
    int cx;  // window's width, pixels
    int cy;
    UINT flags;  // SWP_*
} WINDOWPOS;
typedef WINDOWPOS* LPWINDOWPOS;

// WM_NCCALCSIZE with wParam TRUE: rgrc[0] the proposed window rectangle on the way in, the
// client rectangle on the way out; rgrc[1] and rgrc[2] the old window and client rectangles.
typedef struct tagNCCALCSIZE_PARAMS {
    RECT rgrc[3];
    WINDOWPOS* lppos;
} NCCALCSIZE_PARAMS;

typedef struct tagMINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;      // pixels
    POINT ptMaxPosition;  // screen pixels
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
} MINMAXINFO;
typedef MINMAXINFO* LPMINMAXINFO;

#ifdef __cplusplus
extern "C" {
#endif

HWND WINAPI GetAncestor(HWND hwnd, UINT flags);
UINT WINAPI GetDoubleClickTime(void);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DEVICE_WIN32_WINDOWPOS_H_
