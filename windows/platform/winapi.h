/* The device's system interface under its own name, for a build for Windows: the toolchain's
   own headers, which the program then compiles against as any Windows program does. Only
   what a Windows program includes anyway is here, so that code written for the device builds
   for Windows unchanged. */
#pragma once

/* The device's names are its wide ones (TEXT() is a wide literal, as with UNICODE). */
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#include <windows.h>
#include <windowsx.h> /* GET_X_LPARAM and GET_Y_LPARAM, which the device's header has */
#include <tchar.h>    /* _T(), which it has too */

/* The handheld's entry point takes the command line as LPWSTR, which on Windows is
   wWinMain's form: a program written for the device defines SWIPELIST_HANDHELD_WINMAIN (the
   Windows build does it for its programs) and links with -municode. */
#ifdef SWIPELIST_HANDHELD_WINMAIN
#define WinMain wWinMain
#endif
