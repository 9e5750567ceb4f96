/* <commctrl.h>: the common controls' names, as far as the device has them.
   The SDK's header name, as a program includes it; the device's interface is one header,
   platform/winapi.h, and this name brings it whole. */
#pragma once
#ifdef RC_INVOKED
#include <winresrc.h>
#else
#include <windows.h>
#endif
