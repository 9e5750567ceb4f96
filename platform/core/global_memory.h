// What the device keeps of the program's global memory blocks, for the device's own use.
#pragma once

namespace core {

// Frees every block at the device's stop, so that the next start begins from nothing.
void resetGlobalMemory();

}  // namespace core
