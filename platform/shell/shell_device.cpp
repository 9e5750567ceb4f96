// The shell's part in the device's start and input (to be written).
#include "platform/shell/shell_internal.h"

namespace shell {
void deviceStarted() {}
void deviceStopped() {}
bool interceptKey(UINT, bool) { return false; }
void pressSoftKey(int) {}
void foregroundChanged() {}
}  // namespace shell
