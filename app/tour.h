// The built-in tour: a gesture script that the device replays when no display is available.
#pragma once

#include "platform/winapi.h"

extern const char TOUR_SCRIPT[];       // UTF-8 text, not zero-terminated in the resource
extern const DWORD TOUR_SCRIPT_BYTES;  // bytes of the script
