// The device's standard controls, registered once at the device's start by the shell, after
// the dialog manager's classes.
#pragma once

namespace controls {

bool registerAll();

}  // namespace controls
