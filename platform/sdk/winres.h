/* "winres.h": what the resource editor's scripts include; the resource names of <winresrc.h>
   and IDC_STATIC, the id of a control the program never asks for. */
#pragma once
#include <winresrc.h>
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
