// The rest of everyday drawing: elliptic, rounded and polygon regions and the region paints,
// Bezier curves, text measures (character widths, the face name, extra space between
// characters), contexts with options (GetDCEx), LockWindowUpdate, contexts of the display
// (CreateDC, CreateIC) and ScrollWindow.
#include "platform/winapi.h"  // alone, it brings the whole interface, with this part in its place
#ifndef DEVICE_WIN32_GDI_EVERYDAY_H_
#define DEVICE_WIN32_GDI_EVERYDAY_H_

#define DCX_WINDOW 0x00000001L
#define DCX_CACHE 0x00000002L
#define DCX_NORESETATTRS 0x00000004L
#define DCX_CLIPCHILDREN 0x00000008L
#define DCX_CLIPSIBLINGS 0x00000010L
#define DCX_PARENTCLIP 0x00000020L
#define DCX_EXCLUDERGN 0x00000040L
#define DCX_INTERSECTRGN 0x00000080L
#define DCX_EXCLUDEUPDATE 0x00000100L
#define DCX_INTERSECTUPDATE 0x00000200L
#define DCX_LOCKWINDOWUPDATE 0x00000400L
#define DCX_VALIDATE 0x00200000L

#ifdef __cplusplus
#ifdef __cplusplus
extern "C" {
#endif
#endif

// Regions
HRGN WINAPI CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN WINAPI CreateEllipticRgnIndirect(const RECT* rect);
HRGN WINAPI CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
HRGN WINAPI CreatePolygonRgn(const POINT* points, int count, int fillMode);
HRGN WINAPI CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode);
BOOL WINAPI PaintRgn(HDC dc, HRGN region);
BOOL WINAPI FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
BOOL WINAPI InvertRgn(HDC dc, HRGN region);

// Curves
BOOL WINAPI PolyBezier(HDC dc, const POINT* points, DWORD count);
BOOL WINAPI PolyBezierTo(HDC dc, const POINT* points, DWORD count);

// Text measures
BOOL WINAPI GetTextExtentPointW(HDC dc, LPCWSTR text, int count, SIZE* size);
BOOL WINAPI GetCharWidth32W(HDC dc, UINT first, UINT last, int* widths);
BOOL WINAPI GetCharWidthW(HDC dc, UINT first, UINT last, int* widths);
int WINAPI GetTextFaceW(HDC dc, int count, LPWSTR name);
int WINAPI SetTextCharacterExtra(HDC dc, int extra);
int WINAPI GetTextCharacterExtra(HDC dc);

// Contexts
HDC WINAPI GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
BOOL WINAPI LockWindowUpdate(HWND hwnd);
// The display's context ("DISPLAY", or a null driver with a null device), and an information
// context of it, which answers questions and draws nothing.
HDC WINAPI CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const void* initData);
HDC WINAPI CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const void* initData);

// Scrolling: ScrollWindowEx with the window's whole update area invalidated and its children
// moved when no rectangle is given.
BOOL WINAPI ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

#ifdef __cplusplus
#ifdef __cplusplus
}  // extern "C"
#endif
#endif

#endif  // DEVICE_WIN32_GDI_EVERYDAY_H_
