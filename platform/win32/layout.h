// What a program computes its layout with: the window rectangle that gives a client area of a
// size (AdjustWindowRect), MulDiv for scaling by a ratio, and where the pointer last was.
#include "platform/winapi.h"  // alone, it brings the whole interface, with this part in its place
#ifndef DEVICE_WIN32_LAYOUT_H_
#define DEVICE_WIN32_LAYOUT_H_

#ifdef __cplusplus
extern "C" {
#endif

// The device's non-client area above the client is the caption strip of WS_CAPTION windows
// and the menu strip of a top-level window with a menu (one row, SM_CYMENU); it draws no frame.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
// number * numerator / denominator through 64 bits, rounded half away from zero; -1 when
// the denominator is 0 or the result does not fit in an int.
int WINAPI MulDiv(int number, int numerator, int denominator);
// The screen point of the last stylus or mouse event.
BOOL WINAPI GetCursorPos(LPPOINT point);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DEVICE_WIN32_LAYOUT_H_
