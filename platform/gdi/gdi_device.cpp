// The drawing layer's part in the device's start and stop (to be written).
#include "platform/gdi/gdi_internal.h"

namespace gdi {
bool dcTarget(HDC, DcTarget*) { return false; }
void deviceStarted() {}
void deviceStopped() {}
HFONT systemFont() { return nullptr; }
}  // namespace gdi
