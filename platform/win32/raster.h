// Raster operations and the brushes they paint with: the binary mix of pens and fills
// (SetROP2), the named ternary operations of the blits, hatched and pattern brushes with their
// origin, and the frame, inversion and focus rectangles drawn with them.
#include "platform/winapi.h"  // alone, it brings the whole interface, with this part in its place
#ifndef DEVICE_WIN32_RASTER_H_
#define DEVICE_WIN32_RASTER_H_

// The foreground mix modes: R2 - 1 is the truth table of pen P and destination D, bit P*2+D.
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16
#define R2_LAST 16

// The named ternary operations beyond those of gdi_more.h; any of the 256 may be given by its
// code (the index in bits 16 to 23).
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATPAINT 0x00FB0A09
#define MAKEROP4(fore, back) ((DWORD)((((back) << 8) & 0xFF000000) | (fore)))

#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_DIBPATTERN 5
#define BS_DIBPATTERNPT 6
#define BS_PATTERN8X8 7
#define BS_DIBPATTERN8X8 8

#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

#ifdef __cplusplus
#ifdef __cplusplus
extern "C" {
#endif
#endif

int WINAPI SetROP2(HDC dc, int mode);
int WINAPI GetROP2(HDC dc);

HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color);
HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap);
// packedDib: a BITMAPINFO (or BITMAPCOREINFO) with its colour table and bits after it.
HBRUSH WINAPI CreateDIBPatternBrushPt(const void* packedDib, UINT usage);
BOOL WINAPI SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL WINAPI GetBrushOrgEx(HDC dc, LPPOINT origin);

int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL WINAPI InvertRect(HDC dc, const RECT* rect);
BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect);

#ifdef __cplusplus
#ifdef __cplusplus
}  // extern "C"
#endif
#endif

#endif  // DEVICE_WIN32_RASTER_H_
