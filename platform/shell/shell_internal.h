// What the shell offers the device's start-up: its start with the device (the top bar, and the
// hooks by which the window manager hands it the soft keys and the changes of the foreground
// window it shows).
#pragma once

#include "platform/winapi.h"

namespace shell {

// Called by the device after the window manager is up, on the device's main thread: creates
// the shell's own windows (the top bar).
void deviceStarted();
void deviceStopped();
// A key about to be delivered; true when the shell takes it (F1 and F2 press the soft keys of
// the foreground window's menu bar).
bool interceptKey(UINT virtualKey, bool down);
// Presses soft key 1 (left) or 2 (right) of the foreground window's menu bar.
void pressSoftKey(int which);
// The foreground window, or its title, changed: the top bar redraws.
void foregroundChanged();

}  // namespace shell
