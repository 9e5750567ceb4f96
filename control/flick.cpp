// The glide of the swipe list (to be written).
#include "control/swipelist_private.h"

LONG startFlick(HWND, LONG, LONG, LONG) { return SL_ERR_NOTHREAD; }
DWORD WINAPI flickWorker(LPVOID) { return 0; }
void stopFlickAndWait(SwipeListState*) {}
