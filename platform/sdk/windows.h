/* <windows.h>: the system interface, as a program of the SDK includes it. The device's interface
   is one header, platform/winapi.h, with min and max from <windef.h> and the C runtime's wide
   calls on 2-byte strings. A resource script sees only the constants of resource scripts. */
#pragma once
#ifdef RC_INVOKED
#include <winresrc.h>
#else
#include <windef.h>
#include <platform/crt/wide.h>
#endif
