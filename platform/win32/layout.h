// What a program computes its layout with: the window rectangle that gives a client area of a
// size (AdjustWindowRect), MulDiv for scaling by a ratio, and where the pointer last was.
#pragma once

extern "C" {

// The device's non-client area is the caption strip of WS_CAPTION windows; it draws no frame
// and no in-window menu (the menu is the soft-key bar), so the menu flag changes nothing.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
// number * numerator / denominator through 64 bits, rounded half away from zero; -1 when
// the denominator is 0 or the result does not fit in an int.
int WINAPI MulDiv(int number, int numerator, int denominator);
// The screen point of the last stylus or mouse event.
BOOL WINAPI GetCursorPos(LPPOINT point);

}  // extern "C"
