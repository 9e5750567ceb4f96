/* <winbase.h>: threads, waits, time, memory, files and code pages.
   The SDK's name for a part of the interface, which is one header here: <windows.h>. */
#pragma once
#include <windows.h>
