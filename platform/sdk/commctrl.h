/* <commctrl.h>: the common controls' names, as far as the device has them.
   The SDK's name for a part of the interface, which is one header here: <windows.h>. */
#pragma once
#include <windows.h>
