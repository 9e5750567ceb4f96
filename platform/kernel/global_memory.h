// What the device keeps of the program's global memory blocks, for the device's own use.
#pragma once

#include "platform/winapi.h"

namespace kernel {

// Frees every block at the device's stop, so that the next start begins from nothing.
void resetGlobalMemory();
// Whether the handle names a live block (the last-error code is left alone).
bool isGlobalBlock(HGLOBAL memory);

}  // namespace kernel
