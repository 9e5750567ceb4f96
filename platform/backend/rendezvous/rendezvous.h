// The device's side of a shared device name: joining the rendezvous (dev::setSharedName) wires
// FindWindowW and SetForegroundWindow to the other programs on the device; shutdown() leaves.
#pragma once

#include <functional>
#include <string>

namespace rendezvous {

// The shared name of the desktop device: one per user (the rendezvous directory is the
// user's own) and display, e.g. "desktop:0"; "desktop" when no display is named.
std::string desktopDeviceName();

// Leaves the rendezvous: unhooks the window manager, stops the listener thread, closes the
// socket and removes its file. Called by dev::stop. A program that exits without dev::stop
// still closes its socket (an std::atexit handler registered on the first join), so no
// listener runs into static destruction. Safe to call at any time, any number of times.
void shutdown();

// Called on the listener thread each time another program on the device brings one of this
// program's windows to the front, after the window manager has been asked to: the desktop back
// end raises its own window with it. An empty function stops the calls; it returns once no
// call is under way, so that what the listener used may then go.
void setRaiseListener(std::function<void()> listener);

}  // namespace rendezvous
