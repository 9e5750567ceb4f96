/* "afxres.h": what the resource scripts of older resource editors include; here the same as
   "winres.h" (the names of resource scripts and IDC_STATIC). */
#pragma once
#include <winres.h>
