// The string calls programs use beyond the lstr* basics: wvsprintfW for a program's own
// formatting helpers, lstrcatW and lstrcmpiW, and the character calls (case and classes) that
// know the letters of the scripts the handheld shows: Latin, Greek, Cyrillic and full-width.
#pragma once

#include <cstdarg>

extern "C" {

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

}  // extern "C"
