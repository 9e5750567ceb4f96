// The C runtime's wide-character calls as the system's C runtime has them, on 2-byte WCHAR
// strings. The device implements them (platform/crt/*.cpp) under names of its own (crt16_...);
// a program built with a 2-byte wchar_t (the win32 target, which force-includes this header)
// has its calls of the standard names (wcslen, swprintf, iswalpha, ...) taken to them here,
// after the C library's own headers have been read, so the C library's functions stay what
// they are for the rest of the process. The system's own names (_wcsicmp, _itow, ...) are
// mapped whatever wchar_t's size; see docs/device.md ("The C runtime") for what is still unsafe.
#pragma once

#include <platform/winapi.h>

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <wctype.h>
#ifdef __cplusplus
// Read now: libstdc++'s headers withdraw the C names' macros, and later inclusions are empty.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#endif

#ifndef _ERRNO_T_DEFINED
#define _ERRNO_T_DEFINED
typedef int errno_t;
#endif
#ifndef _RSIZE_T_DEFINED
#define _RSIZE_T_DEFINED
typedef size_t rsize_t;
#endif
#define _TRUNCATE ((size_t)-1)
#ifndef STRUNCATE
#define STRUNCATE 80
#endif
#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

#ifdef __cplusplus
extern "C" {
#endif

// A call given an argument its reference calls invalid (a null buffer or format, a buffer too
// small for a _s call) calls the handler; the default one prints the call's name on standard
// error and ends the program, as the system's does. A handler that returns lets the call
// return its documented failure result.
typedef void (*_invalid_parameter_handler)(const WCHAR* expression, const WCHAR* function,
                                           const WCHAR* file, unsigned int line, uintptr_t reserved);
_invalid_parameter_handler crt16__set_invalid_parameter_handler(_invalid_parameter_handler handler);
_invalid_parameter_handler crt16__get_invalid_parameter_handler(void);

// ---- strings -------------------------------------------------------------------------------
// A null string is the caller's mistake and crashes, as on the system, except where a call's
// reference validates it (the _s calls, _wcsicmp, _wcsnicmp, _wcsdup and the conversions).
// Counted calls never read past their count, nor write past the size they are given.
size_t crt16_wcslen(const WCHAR* s);
size_t crt16_wcsnlen(const WCHAR* s, size_t max);
WCHAR* crt16_wcscpy(WCHAR* dest, const WCHAR* src);
WCHAR* crt16_wcsncpy(WCHAR* dest, const WCHAR* src, size_t count);
WCHAR* crt16_wcscat(WCHAR* dest, const WCHAR* src);
WCHAR* crt16_wcsncat(WCHAR* dest, const WCHAR* src, size_t count);
int crt16_wcscmp(const WCHAR* a, const WCHAR* b);
int crt16_wcsncmp(const WCHAR* a, const WCHAR* b, size_t count);
int crt16_wcscoll(const WCHAR* a, const WCHAR* b);
WCHAR* crt16_wcschr(const WCHAR* s, WCHAR c);
WCHAR* crt16_wcsrchr(const WCHAR* s, WCHAR c);
WCHAR* crt16_wcsstr(const WCHAR* s, const WCHAR* find);
size_t crt16_wcsspn(const WCHAR* s, const WCHAR* set);
size_t crt16_wcscspn(const WCHAR* s, const WCHAR* set);
WCHAR* crt16_wcspbrk(const WCHAR* s, const WCHAR* set);
WCHAR* crt16_wcstok(WCHAR* s, const WCHAR* delimiters, WCHAR** context);
WCHAR* crt16__wcstok(WCHAR* s, const WCHAR* delimiters);  // the old form: a context per thread
WCHAR* crt16_wcstok_s(WCHAR* s, const WCHAR* delimiters, WCHAR** context);
WCHAR* crt16__wcsdup(const WCHAR* s);  // malloc'd; free() it
int crt16__wcsicmp(const WCHAR* a, const WCHAR* b);
int crt16__wcsnicmp(const WCHAR* a, const WCHAR* b, size_t count);
WCHAR* crt16__wcslwr(WCHAR* s);
WCHAR* crt16__wcsupr(WCHAR* s);
errno_t crt16__wcslwr_s(WCHAR* s, size_t size);
errno_t crt16__wcsupr_s(WCHAR* s, size_t size);
WCHAR* crt16__wcsrev(WCHAR* s);
WCHAR* crt16__wcsset(WCHAR* s, WCHAR c);
WCHAR* crt16__wcsnset(WCHAR* s, WCHAR c, size_t count);
errno_t crt16_wcscpy_s(WCHAR* dest, rsize_t size, const WCHAR* src);
errno_t crt16_wcsncpy_s(WCHAR* dest, rsize_t size, const WCHAR* src, rsize_t count);
errno_t crt16_wcscat_s(WCHAR* dest, rsize_t size, const WCHAR* src);
errno_t crt16_wcsncat_s(WCHAR* dest, rsize_t size, const WCHAR* src, rsize_t count);
WCHAR* crt16_wmemcpy(WCHAR* dest, const WCHAR* src, size_t count);
WCHAR* crt16_wmemmove(WCHAR* dest, const WCHAR* src, size_t count);
WCHAR* crt16_wmemset(WCHAR* dest, WCHAR c, size_t count);
int crt16_wmemcmp(const WCHAR* a, const WCHAR* b, size_t count);
WCHAR* crt16_wmemchr(const WCHAR* s, WCHAR c, size_t count);
errno_t crt16_wmemcpy_s(WCHAR* dest, rsize_t size, const WCHAR* src, rsize_t count);
errno_t crt16_wmemmove_s(WCHAR* dest, rsize_t size, const WCHAR* src, rsize_t count);

// ---- character classes and case ------------------------------------------------------------
// The letters, cases and digits of the device's string calls (IsCharAlphaW, CharUpperW):
// Latin, Greek, Cyrillic, the full-width forms, kana and ideographs.
int crt16_iswalpha(wint_t c);
int crt16_iswdigit(wint_t c);
int crt16_iswxdigit(wint_t c);
int crt16_iswalnum(wint_t c);
int crt16_iswspace(wint_t c);
int crt16_iswupper(wint_t c);
int crt16_iswlower(wint_t c);
int crt16_iswpunct(wint_t c);
int crt16_iswcntrl(wint_t c);
int crt16_iswprint(wint_t c);
int crt16_iswgraph(wint_t c);
int crt16_iswblank(wint_t c);
int crt16_iswascii(wint_t c);
wint_t crt16_towupper(wint_t c);
wint_t crt16_towlower(wint_t c);

// ---- numbers -------------------------------------------------------------------------------
// long is the host's (64 bits), as every long of the program is.
long crt16_wcstol(const WCHAR* s, WCHAR** end, int base);
unsigned long crt16_wcstoul(const WCHAR* s, WCHAR** end, int base);
long long crt16_wcstoll(const WCHAR* s, WCHAR** end, int base);
unsigned long long crt16_wcstoull(const WCHAR* s, WCHAR** end, int base);
double crt16_wcstod(const WCHAR* s, WCHAR** end);
float crt16_wcstof(const WCHAR* s, WCHAR** end);
long double crt16_wcstold(const WCHAR* s, WCHAR** end);
int crt16__wtoi(const WCHAR* s);
long crt16__wtol(const WCHAR* s);
long long crt16__wtoll(const WCHAR* s);
double crt16__wtof(const WCHAR* s);
WCHAR* crt16__itow(int value, WCHAR* buffer, int radix);
WCHAR* crt16__ltow(long value, WCHAR* buffer, int radix);
WCHAR* crt16__ultow(unsigned long value, WCHAR* buffer, int radix);
WCHAR* crt16__i64tow(long long value, WCHAR* buffer, int radix);
WCHAR* crt16__ui64tow(unsigned long long value, WCHAR* buffer, int radix);
errno_t crt16__itow_s(int value, WCHAR* buffer, size_t size, int radix);
errno_t crt16__ltow_s(long value, WCHAR* buffer, size_t size, int radix);
errno_t crt16__ultow_s(unsigned long value, WCHAR* buffer, size_t size, int radix);
errno_t crt16__i64tow_s(long long value, WCHAR* buffer, size_t size, int radix);
errno_t crt16__ui64tow_s(unsigned long long value, WCHAR* buffer, size_t size, int radix);

// Bytes and characters: the device's ANSI code page (932), as its other calls take bytes.
size_t crt16_mbstowcs(WCHAR* dest, const char* src, size_t count);
size_t crt16_wcstombs(char* dest, const WCHAR* src, size_t count);
int crt16_mbtowc(WCHAR* dest, const char* src, size_t count);
int crt16_wctomb(char* dest, WCHAR c);

// ---- formatting ----------------------------------------------------------------------------
// The system's format: %s and %c take WCHARs, %hs, %hc, %S and %C bytes of the ANSI code page,
// %ls, %lc, %ws and %wc WCHARs; sizes h, hh, l, ll, L, I, I32, I64, j, z, t; %p as the pointer's
// hexadecimal digits; %n is refused as an invalid parameter. Text is written up to the count
// each call is given and no further; the old forms without a count (_swprintf, _vswprintf and
// wsprintf's kin) trust the buffer to be large enough, as on the system.
int crt16_swprintf(WCHAR* buffer, size_t count, const WCHAR* format, ...);
int crt16_vswprintf(WCHAR* buffer, size_t count, const WCHAR* format, va_list args);
int crt16__swprintf(WCHAR* buffer, const WCHAR* format, ...);
int crt16__vswprintf(WCHAR* buffer, const WCHAR* format, va_list args);
int crt16__snwprintf(WCHAR* buffer, size_t count, const WCHAR* format, ...);
int crt16__vsnwprintf(WCHAR* buffer, size_t count, const WCHAR* format, va_list args);
int crt16_swprintf_s(WCHAR* buffer, size_t size, const WCHAR* format, ...);
int crt16_vswprintf_s(WCHAR* buffer, size_t size, const WCHAR* format, va_list args);
int crt16__snwprintf_s(WCHAR* buffer, size_t size, size_t count, const WCHAR* format, ...);
int crt16__vsnwprintf_s(WCHAR* buffer, size_t size, size_t count, const WCHAR* format, va_list args);
int crt16__scwprintf(const WCHAR* format, ...);
int crt16__vscwprintf(const WCHAR* format, va_list args);
// To a C stream, as UTF-8.
int crt16_wprintf(const WCHAR* format, ...);
int crt16_vwprintf(const WCHAR* format, va_list args);
int crt16_fwprintf(FILE* stream, const WCHAR* format, ...);
int crt16_vfwprintf(FILE* stream, const WCHAR* format, va_list args);
int crt16_fputws(const WCHAR* text, FILE* stream);
wint_t crt16_fputwc(WCHAR c, FILE* stream);
wint_t crt16_putwchar(WCHAR c);
// Files named in UTF-16; the mode's letters as fopen's ("r", "w+b", ...).
FILE* crt16__wfopen(const WCHAR* name, const WCHAR* mode);

#ifdef __cplusplus
}  // extern "C"

// C++ has the two forms of swprintf, vswprintf and wcstok as overloads.
extern "C++" {
inline int crt16_swprintf(WCHAR* buffer, const WCHAR* format, ...) {
    va_list args;
    va_start(args, format);
    int n = crt16__vswprintf(buffer, format, args);
    va_end(args);
    return n;
}
inline int crt16_vswprintf(WCHAR* buffer, const WCHAR* format, va_list args) {
    return crt16__vswprintf(buffer, format, args);
}
inline WCHAR* crt16_wcstok(WCHAR* s, const WCHAR* delimiters) { return crt16__wcstok(s, delimiters); }
}
#endif

// ---- the names a program writes ------------------------------------------------------------

#define _set_invalid_parameter_handler crt16__set_invalid_parameter_handler
#define _get_invalid_parameter_handler crt16__get_invalid_parameter_handler
#define _wcstok crt16__wcstok
#define _wcsdup crt16__wcsdup
#define _wcsicmp crt16__wcsicmp
#define _wcsnicmp crt16__wcsnicmp
#define _wcslwr crt16__wcslwr
#define _wcsupr crt16__wcsupr
#define _wcslwr_s crt16__wcslwr_s
#define _wcsupr_s crt16__wcsupr_s
#define _wcsrev crt16__wcsrev
#define _wcsset crt16__wcsset
#define _wcsnset crt16__wcsnset
#define wcsicmp crt16__wcsicmp
#define wcsnicmp crt16__wcsnicmp
#define wcslwr crt16__wcslwr
#define wcsupr crt16__wcsupr
#define wcsrev crt16__wcsrev
#define wcsset crt16__wcsset
#define wcsnset crt16__wcsnset
#define wcscpy_s crt16_wcscpy_s
#define wcsncpy_s crt16_wcsncpy_s
#define wcscat_s crt16_wcscat_s
#define wcsncat_s crt16_wcsncat_s
#define wcstok_s crt16_wcstok_s
#define wmemcpy_s crt16_wmemcpy_s
#define wmemmove_s crt16_wmemmove_s
#define iswascii crt16_iswascii
#define _wtoi crt16__wtoi
#define _wtol crt16__wtol
#define _wtoll crt16__wtoll
#define _wtoi64 crt16__wtoll
#define _wtof crt16__wtof
#define _wcstoi64 crt16_wcstoll
#define _wcstoui64 crt16_wcstoull
#define _itow crt16__itow
#define _ltow crt16__ltow
#define _ultow crt16__ultow
#define _i64tow crt16__i64tow
#define _ui64tow crt16__ui64tow
#define _itow_s crt16__itow_s
#define _ltow_s crt16__ltow_s
#define _ultow_s crt16__ultow_s
#define _i64tow_s crt16__i64tow_s
#define _ui64tow_s crt16__ui64tow_s
#define _swprintf crt16__swprintf
#define _vswprintf crt16__vswprintf
#define _snwprintf crt16__snwprintf
#define _vsnwprintf crt16__vsnwprintf
#define swprintf_s crt16_swprintf_s
#define vswprintf_s crt16_vswprintf_s
#define _snwprintf_s crt16__snwprintf_s
#define _vsnwprintf_s crt16__vsnwprintf_s
#define _scwprintf crt16__scwprintf
#define _vscwprintf crt16__vscwprintf
#define _wfopen crt16__wfopen

// The C library's names, when wchar_t is the 2-byte WCHAR.
#if defined(__SIZEOF_WCHAR_T__) && __SIZEOF_WCHAR_T__ == 2

#define wcslen crt16_wcslen
#define wcsnlen crt16_wcsnlen
#define wcscpy crt16_wcscpy
#define wcsncpy crt16_wcsncpy
#define wcscat crt16_wcscat
#define wcsncat crt16_wcsncat
#define wcscmp crt16_wcscmp
#define wcsncmp crt16_wcsncmp
#define wcscoll crt16_wcscoll
#define wcschr crt16_wcschr
#define wcsrchr crt16_wcsrchr
#define wcsstr crt16_wcsstr
#define wcsspn crt16_wcsspn
#define wcscspn crt16_wcscspn
#define wcspbrk crt16_wcspbrk
#define wmemcpy crt16_wmemcpy
#define wmemmove crt16_wmemmove
#define wmemset crt16_wmemset
#define wmemcmp crt16_wmemcmp
#define wmemchr crt16_wmemchr
#define iswalpha crt16_iswalpha
#define iswdigit crt16_iswdigit
#define iswxdigit crt16_iswxdigit
#define iswalnum crt16_iswalnum
#define iswspace crt16_iswspace
#define iswupper crt16_iswupper
#define iswlower crt16_iswlower
#define iswpunct crt16_iswpunct
#define iswcntrl crt16_iswcntrl
#define iswprint crt16_iswprint
#define iswgraph crt16_iswgraph
#define iswblank crt16_iswblank
#define towupper crt16_towupper
#define towlower crt16_towlower
#define wcstol crt16_wcstol
#define wcstoul crt16_wcstoul
#define wcstoll crt16_wcstoll
#define wcstoull crt16_wcstoull
#define wcstod crt16_wcstod
#define wcstof crt16_wcstof
#define wcstold crt16_wcstold
#define mbstowcs crt16_mbstowcs
#define wcstombs crt16_wcstombs
#define mbtowc crt16_mbtowc
#define wctomb crt16_wctomb
#define wprintf crt16_wprintf
#define vwprintf crt16_vwprintf
#define fwprintf crt16_fwprintf
#define vfwprintf crt16_vfwprintf
#define fputws crt16_fputws
#define fputwc crt16_fputwc
#define putwc crt16_fputwc
#define putwchar crt16_putwchar
#define wcsdup crt16__wcsdup
#define wcscasecmp crt16__wcsicmp
#define wcsncasecmp crt16__wcsnicmp

// The two forms of swprintf and vswprintf (the C standard's, with a count, and the old one of
// the handheld's SDK, without) and of wcstok (with a context, and the old one without).
#ifdef __cplusplus
#define swprintf crt16_swprintf
#define vswprintf crt16_vswprintf
#define wcstok crt16_wcstok
#else
#define DEVICE_CRT_SECOND_(a, b, ...) b
#define DEVICE_CRT_IS_TEXT_(x)                                                       \
    (__builtin_types_compatible_p(__typeof__((x) + 0), WCHAR*) ||                    \
     __builtin_types_compatible_p(__typeof__((x) + 0), const WCHAR*))
#define swprintf(...)                                                                \
    __builtin_choose_expr(DEVICE_CRT_IS_TEXT_(DEVICE_CRT_SECOND_(__VA_ARGS__, 0)),  \
                          crt16__swprintf, crt16_swprintf)(__VA_ARGS__)
#define DEVICE_CRT_BY_COUNT_(a, b, c, d, name, ...) name
#define vswprintf(...) DEVICE_CRT_BY_COUNT_(__VA_ARGS__, crt16_vswprintf, crt16__vswprintf, , )(__VA_ARGS__)
#define wcstok(...) DEVICE_CRT_BY_COUNT_(__VA_ARGS__, , crt16_wcstok, crt16__wcstok, )(__VA_ARGS__)
#endif

// The C library's wide calls that take or fill wchar_t strings and that the device does not
// provide: a program that uses one fails to build (an undeclared name, or a link error naming
// it) instead of running the C library's on 2-byte strings. The calls of one character
// (fgetwc, getwc, ungetwc, getwchar) take values, not strings, and stay the C library's.
#define swscanf crt16_not_provided_swscanf
#define wscanf crt16_not_provided_wscanf
#define fwscanf crt16_not_provided_fwscanf
#define vswscanf crt16_not_provided_vswscanf
#define vwscanf crt16_not_provided_vwscanf
#define vfwscanf crt16_not_provided_vfwscanf
#define fgetws crt16_not_provided_fgetws
#define wcsftime crt16_not_provided_wcsftime
#define wcsxfrm crt16_not_provided_wcsxfrm
#define mbrtowc crt16_not_provided_mbrtowc
#define wcrtomb crt16_not_provided_wcrtomb
#define mbsrtowcs crt16_not_provided_mbsrtowcs
#define wcsrtombs crt16_not_provided_wcsrtombs

#ifdef __cplusplus
// std::wcslen and its kin are the same calls.
namespace std {
using ::crt16_wcslen;
using ::crt16_wcsnlen;
using ::crt16_wcscpy;
using ::crt16_wcsncpy;
using ::crt16_wcscat;
using ::crt16_wcsncat;
using ::crt16_wcscmp;
using ::crt16_wcsncmp;
using ::crt16_wcscoll;
using ::crt16_wcschr;
using ::crt16_wcsrchr;
using ::crt16_wcsstr;
using ::crt16_wcsspn;
using ::crt16_wcscspn;
using ::crt16_wcspbrk;
using ::crt16_wcstok;
using ::crt16_wmemcpy;
using ::crt16_wmemmove;
using ::crt16_wmemset;
using ::crt16_wmemcmp;
using ::crt16_wmemchr;
using ::crt16_iswalpha;
using ::crt16_iswdigit;
using ::crt16_iswxdigit;
using ::crt16_iswalnum;
using ::crt16_iswspace;
using ::crt16_iswupper;
using ::crt16_iswlower;
using ::crt16_iswpunct;
using ::crt16_iswcntrl;
using ::crt16_iswprint;
using ::crt16_iswgraph;
using ::crt16_iswblank;
using ::crt16_towupper;
using ::crt16_towlower;
using ::crt16_wcstol;
using ::crt16_wcstoul;
using ::crt16_wcstoll;
using ::crt16_wcstoull;
using ::crt16_wcstod;
using ::crt16_wcstof;
using ::crt16_wcstold;
using ::crt16_mbstowcs;
using ::crt16_wcstombs;
using ::crt16_mbtowc;
using ::crt16_wctomb;
using ::crt16_swprintf;
using ::crt16_vswprintf;
using ::crt16_wprintf;
using ::crt16_vwprintf;
using ::crt16_fwprintf;
using ::crt16_vfwprintf;
using ::crt16_fputws;
using ::crt16_fputwc;
using ::crt16_putwchar;
}  // namespace std
#endif

#endif  // a 2-byte wchar_t
