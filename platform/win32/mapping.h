// Mapping modes: a context's logical coordinates, the window and viewport origins and extents
// that take them to device pixels, and the conversions both ways.
#include "platform/winapi.h"  // alone, it brings the whole interface, with this part in its place
#ifndef DEVICE_WIN32_MAPPING_H_
#define DEVICE_WIN32_MAPPING_H_

#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8
#define MM_MIN MM_TEXT
#define MM_MAX MM_ANISOTROPIC
#define MM_MAX_FIXEDSCALE MM_TWIPS

#ifdef __cplusplus
#ifdef __cplusplus
extern "C" {
#endif
#endif

int WINAPI SetMapMode(HDC dc, int mode);
int WINAPI GetMapMode(HDC dc);
BOOL WINAPI SetWindowExtEx(HDC dc, int x, int y, SIZE* previous);
BOOL WINAPI SetViewportExtEx(HDC dc, int x, int y, SIZE* previous);
BOOL WINAPI GetWindowExtEx(HDC dc, SIZE* extent);
BOOL WINAPI GetViewportExtEx(HDC dc, SIZE* extent);
BOOL WINAPI ScaleWindowExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, SIZE* previous);
BOOL WINAPI ScaleViewportExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, SIZE* previous);
BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI GetWindowOrgEx(HDC dc, LPPOINT origin);
BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT origin);
BOOL WINAPI OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
BOOL WINAPI OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
BOOL WINAPI DPtoLP(HDC dc, LPPOINT points, int count);
BOOL WINAPI LPtoDP(HDC dc, LPPOINT points, int count);

#ifdef __cplusplus
#ifdef __cplusplus
}  // extern "C"
#endif
#endif

#endif  // DEVICE_WIN32_MAPPING_H_
