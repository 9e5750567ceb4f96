// The standard control classes the device registers at its start, one line each.
#include "platform/controls/control_support.h"
#include "platform/controls/registry.h"

namespace controls {

bool registerAll() { return registerButtonClass() && registerEditClass(); }

}  // namespace controls
