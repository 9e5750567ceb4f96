// The end of a fuzz process that started the device. The replay main stops the device before
// it returns; libFuzzer ends with exit() after its last input, when the main thread's
// thread-local records are already gone and the device could no longer be stopped cleanly,
// so there the process ends at once instead (findings end it earlier, with their own code).
#pragma once

#include "platform/device.h"

#include <cstdlib>

namespace fuzz {

inline void stopDeviceAtExit() {
#ifdef SWIPELIST_LIBFUZZER
    std::atexit([] { std::_Exit(0); });
#endif
}

}  // namespace fuzz
