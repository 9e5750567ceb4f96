// The device's standard controls, registered once at its start by the dialog manager.
#pragma once

namespace controls {

bool registerAll();

}  // namespace controls
