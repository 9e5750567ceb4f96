// Fault injection: the device can make the nth acquisition of a kind of resource fail, once or
// from then on. Every acquisition point of the device asks here first.
#pragma once

#include "platform/device.h"

namespace kernel {

// Counts one acquisition of the resource; true when this one is to fail.
bool shouldFail(dev::Resource resource);

}  // namespace kernel
