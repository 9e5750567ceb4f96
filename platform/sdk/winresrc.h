/* <winresrc.h>: the names a resource script uses (styles, ids, keys, accelerator flags,
   languages), made at build time from the device's interface (platform/winres.h). Outside a
   resource script it is the whole interface. */
#pragma once
#ifdef RC_INVOKED
#include <platform/winres.h>
#else
#include <windows.h>
#endif
