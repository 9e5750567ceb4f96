/* <winuser.h>: windows, messages, input, dialogs, menus and resources.
   The SDK's name for a part of the interface, which is one header here: <windows.h>. */
#pragma once
#include <windows.h>
