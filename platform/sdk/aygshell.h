/* <aygshell.h>: the handheld shell: the menu bar, full-screen dialogs, tap-and-hold.
   The SDK's name for a part of the interface, which is one header here: <windows.h>. */
#pragma once
#include <windows.h>
