/* <process.h>: the C runtime's thread calls (_beginthreadex, _beginthread, _endthreadex,
   _endthread), which start device threads, and the process id. */
#pragma once
#ifdef RC_INVOKED
#include <winresrc.h>
#else
#include <platform/winapi.h>
#include <platform/crt/process.h>
#endif
