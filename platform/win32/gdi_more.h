// Drawing beyond the basics: text alignment, pen styles and widths, ellipses, polygons and arcs,
// pattern and stretching blits, saved context states, clipping regions, device-independent
// bitmaps with direct access to their bits, the stock fonts and the objects' descriptions.
#include "platform/winapi.h"  // alone, it brings the whole interface, with this part in its place
#ifndef DEVICE_WIN32_GDI_MORE_H_
#define DEVICE_WIN32_GDI_MORE_H_

// Gives a program the constants, records and C-linkage calls for drawing through an HDC. Modes
// such as text alignment, polygon fill and stretching are set on the context and govern the
// drawing calls that follow; SaveDC and RestoreDC bracket changes to that state. Regions are
// objects of their own, combined with one another and then selected as a context's clip.
// GetObjectW copies an object's description into the records below, while CreateDIBSection yields
// both a bitmap to draw on and a pointer to its pixels.
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

#define OBJ_REGION 8

#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_INSIDEFRAME 6
// Apply this before comparing styles, as a pen style can carry higher flags: 0x00010002 &
// PS_STYLE_MASK is 2, PS_DOT.
#define PS_STYLE_MASK 0x0000000F

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// Contains TA_RIGHT's bit (6 = 4 | 2), as TA_BASELINE contains TA_BOTTOM's (24 = 16 | 8). Mask
// with the wider value and compare the whole field; testing the single bit would take centred text
// for right-aligned.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
// SetTextAlign's failure value. Zero cannot serve, being the valid alignment TA_LEFT | TA_TOP |
// TA_NOUPDATECP.
#define GDI_ERROR 0xFFFFFFFFL

#define ALTERNATE 1
#define WINDING 2

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_DELETESCANS COLORONCOLOR

// Bits 16 to 23 are a truth table over pattern 0xF0, source 0xCC and destination 0xAA: SRCPAINT
// has 0xCC | 0xAA = 0xEE, SRCAND 0x88, SRCINVERT 0x66.
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define PATCOPY 0x00F00021
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// Region results and combinations.
#define ERROR 0
// An empty region is a successful result, distinct from ERROR, so a nonzero return does not mean
// there is any area.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

#define BI_RGB 0L
#define BI_BITFIELDS 3L
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

DECLARE_HANDLE(HRGN);

typedef struct tagLOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;  // x: the width in pixels; y unused
    COLORREF lopnColor;
} LOGPEN;

typedef struct tagLOGBRUSH {
    UINT lbStyle;  // BS_*
    COLORREF lbColor;
    ULONG_PTR lbHatch;
} LOGBRUSH;

typedef struct tagBITMAP {
    LONG bmType;  // 0
    LONG bmWidth;
    LONG bmHeight;
    // Step between rows by this, not by the pixel width: 17 one-bit pixels need 3 bytes but occupy
    // 4.
    LONG bmWidthBytes;  // bytes per row, even
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;  // a DIB section's bits, else null
} BITMAP;

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // > 0 bottom-up rows, < 0 top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER;

typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Only the first entry of a variable-length table. An 8-bit bitmap with all 256 colours needs
    // 40 + 256 * 4 = 1064 bytes, so sizeof(BITMAPINFO) is too small for it.
    RGBQUAD bmiColors[1];
} BITMAPINFO;

typedef struct tagDIBSECTION {
    // Placed first so that the start of a DIBSECTION reads as a plain BITMAP.
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
} DIBSECTION;

#ifdef __cplusplus
extern "C" {
#endif

// Text
BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
UINT WINAPI SetTextAlign(HDC dc, UINT align);
UINT WINAPI GetTextAlign(HDC dc);
HFONT WINAPI CreateFontW(int height, int width, int escapement, int orientation, int weight,
                         DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                         DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                         DWORD pitchAndFamily, LPCWSTR faceName);

// Objects
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* logbrush);
HPEN WINAPI CreatePenIndirect(const LOGPEN* logpen);
int WINAPI GetObjectW(HGDIOBJ object, int size, LPVOID buffer);

// Shapes
BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);
BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
// Starts at the current position and leaves it at the last point; Polyline does neither.
BOOL WINAPI PolylineTo(HDC dc, const POINT* points, DWORD count);
BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                int yEnd);
BOOL WINAPI Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                int yEnd);
BOOL WINAPI Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart,
                  int xEnd, int yEnd);
int WINAPI SetPolyFillMode(HDC dc, int mode);
int WINAPI GetPolyFillMode(HDC dc);

// Blits
BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                       int srcWidth, int srcHeight, DWORD rop);
int WINAPI SetStretchBltMode(HDC dc, int mode);
int WINAPI GetStretchBltMode(HDC dc);

// Saved states
int WINAPI SaveDC(HDC dc);
// A positive savedDc is a level SaveDC returned; a negative one counts back, -1 being the latest.
// States saved after the restored one are dropped.
BOOL WINAPI RestoreDC(HDC dc, int savedDc);

// Regions and clipping
HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);
BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// dest must already be a region and is overwritten. RGN_DIFF depends on order (src1 without src2),
// and RGN_COPY ignores src2.
int WINAPI CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int WINAPI OffsetRgn(HRGN region, int dx, int dy);
int WINAPI GetRgnBox(HRGN region, LPRECT rect);
BOOL WINAPI EqualRgn(HRGN a, HRGN b);
BOOL WINAPI PtInRegion(HRGN region, int x, int y);
BOOL WINAPI RectInRegion(HRGN region, const RECT* rect);
BOOL WINAPI FillRgn(HDC dc, HRGN region, HBRUSH brush);
int WINAPI SelectClipRgn(HDC dc, HRGN region);
int WINAPI ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int WINAPI GetClipBox(HDC dc, LPRECT rect);
// Returns 1 with a clip region, 0 without one and -1 on failure, not the region kinds above.
int WINAPI GetClipRgn(HDC dc, HRGN region);

// Device-independent bitmaps
HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                HANDLE section, DWORD offset);
int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits,
                     BITMAPINFO* info, UINT usage);
// Call before touching a DIB section's bits directly, since drawing may still be batched.
BOOL WINAPI GdiFlush(void);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DEVICE_WIN32_GDI_MORE_H_
