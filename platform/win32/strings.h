// The string calls programs use beyond the lstr* basics: wvsprintfW for a program's own
// formatting helpers, lstrcatW and lstrcmpiW, and the character calls (case and classes) that
// know the letters of the scripts the handheld shows: Latin, Greek, Cyrillic and full-width.
#include "platform/winapi.h"  // alone, it brings the whole interface, with this part in its place
#ifndef DEVICE_WIN32_STRINGS_H_
#define DEVICE_WIN32_STRINGS_H_

#include <stdarg.h>

#ifdef __cplusplus
extern "C" {
#endif

int WINAPI wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args);
LPWSTR WINAPI lstrcatW(LPWSTR dest, LPCWSTR src);
int WINAPI lstrcmpiW(LPCWSTR a, LPCWSTR b);

// A string's address whose high word is zero is one character, converted and returned as such.
LPWSTR WINAPI CharUpperW(LPWSTR text);
LPWSTR WINAPI CharLowerW(LPWSTR text);
DWORD WINAPI CharUpperBuffW(LPWSTR text, DWORD length);
DWORD WINAPI CharLowerBuffW(LPWSTR text, DWORD length);
LPWSTR WINAPI CharNextW(LPCWSTR text);
LPWSTR WINAPI CharPrevW(LPCWSTR start, LPCWSTR current);
BOOL WINAPI IsCharAlphaW(WCHAR ch);
BOOL WINAPI IsCharAlphaNumericW(WCHAR ch);
BOOL WINAPI IsCharUpperW(WCHAR ch);
BOOL WINAPI IsCharLowerW(WCHAR ch);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DEVICE_WIN32_STRINGS_H_
