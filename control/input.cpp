// Pointer and key input of the swipe list (to be written).
#include "control/swipelist_private.h"

LRESULT onPress(HWND, int, int) { return 0; }
LRESULT onMove(HWND, int, int) { return 0; }
LRESULT onRelease(HWND, int, int) { return 0; }
LRESULT onKeyDown(HWND, WPARAM) { return 0; }
LRESULT onKeyUp(HWND) { return 0; }
LRESULT onListSize(HWND) { return 0; }
LRESULT onCaptureChanged(HWND) { return 0; }
