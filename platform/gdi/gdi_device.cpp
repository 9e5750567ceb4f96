// The drawing layer's part in the device's start and stop: the stock objects and the system
// font are ready before the first window paints, and nothing of one device outlives it.
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/gdi_objects.h"

namespace gdi {

void deviceStarted() {
    // Fonts load once per process; asking for the system font here keeps that cost out of
    // the first paint.
    for (int i = WHITE_BRUSH; i <= NULL_PEN; ++i) stockObject(i);
    stockObject(SYSTEM_FONT);
    defaultBitmap();
}

void deviceStopped() {
    dcTable().clear();
    objectTable().clear();
    resetStockObjects();
    resetSysColorBrushes();
}

}  // namespace gdi
