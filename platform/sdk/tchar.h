/* <tchar.h>: the C runtime's text-neutral names. The device is Unicode only (_UNICODE), so each
   _t name is the wide call on 2-byte WCHAR strings (platform/crt/wide.h), whatever the size of
   the compiler's wchar_t; _T, _TEXT, TCHAR and _TCHAR come with the interface. */
#pragma once
#ifdef RC_INVOKED
#include <winresrc.h>
#else
#include <platform/winapi.h>
#include <platform/crt/wide.h>

/* These three names are one type, WCHAR, so characters and pointers pass between them without a
   cast. */
typedef WCHAR _TSCHAR;
typedef WCHAR _TUCHAR;
typedef WCHAR _TXCHAR;
/* Wide enough for a character and for _TEOF as well: keep a read result in a _TINT and compare it
   with _TEOF before narrowing it to TCHAR. */
typedef wint_t _TINT;
#define _TEOF WEOF

/* Strings */
#define _tcslen crt16_wcslen
/* A character is counted as one WCHAR, so this is _tcslen again; a surrogate pair counts as two. */
#define _tcsclen crt16_wcslen
#define _tcsnlen crt16_wcsnlen
#define _tcscpy crt16_wcscpy
#define _tcsncpy crt16_wcsncpy
#define _tcscat crt16_wcscat
#define _tcsncat crt16_wcsncat
#define _tcscmp crt16_wcscmp
#define _tcsncmp crt16_wcsncmp
#define _tcscoll crt16_wcscoll
#define _tcsicmp crt16__wcsicmp
#define _tcsnicmp crt16__wcsnicmp
/* The same function as _tcsicmp, so the two names give the same order. */
#define _tcsicoll crt16__wcsicmp
#define _tcschr crt16_wcschr
#define _tcsrchr crt16_wcsrchr
#define _tcsstr crt16_wcsstr
#define _tcsspn crt16_wcsspn
#define _tcscspn crt16_wcscspn
#define _tcspbrk crt16_wcspbrk
#define _tcstok crt16__wcstok
#define _tcstok_s crt16_wcstok_s
#define _tcsdup crt16__wcsdup
#define _tcslwr crt16__wcslwr
#define _tcsupr crt16__wcsupr
#define _tcslwr_s crt16__wcslwr_s
#define _tcsupr_s crt16__wcsupr_s
#define _tcsrev crt16__wcsrev
#define _tcsset crt16__wcsset
#define _tcsnset crt16__wcsnset
#define _tcscpy_s crt16_wcscpy_s
#define _tcsncpy_s crt16_wcsncpy_s
#define _tcscat_s crt16_wcscat_s
#define _tcsncat_s crt16_wcsncat_s
#define _tcsinc(p) ((p) + 1)
/* The step back stops at the start: with p at start + 3 the result is start + 2, and with p at
   start it is NULL, not a pointer before the string. p can be evaluated twice, so pass no p++. */
#define _tcsdec(start, p) ((start) >= (p) ? NULL : (p) - 1)
#define _tcsnextc(p) ((unsigned int)*(p))
#define _tccpy(dest, src) ((void)(*(dest) = *(src)))
/* A step is one WCHAR, so the length is constant and p is not evaluated. */
#define _tclen(p) 1

/* Characters */
#define _istalpha crt16_iswalpha
#define _istdigit crt16_iswdigit
#define _istxdigit crt16_iswxdigit
#define _istalnum crt16_iswalnum
#define _istspace crt16_iswspace
#define _istupper crt16_iswupper
#define _istlower crt16_iswlower
#define _istpunct crt16_iswpunct
#define _istcntrl crt16_iswcntrl
#define _istprint crt16_iswprint
#define _istgraph crt16_iswgraph
#define _istblank crt16_iswblank
#define _istascii crt16_iswascii
/* Constant 0, so loops written for lead and trail bytes take their single-character path, in step
   with _tcsinc and _tclen. */
#define _istlead(c) 0
#define _istleadbyte(c) 0
#define _totupper crt16_towupper
#define _totlower crt16_towlower

/* Numbers */
#define _tcstol crt16_wcstol
#define _tcstoul crt16_wcstoul
#define _tcstoll crt16_wcstoll
#define _tcstoull crt16_wcstoull
/* The i64 and ll names share one function for each signedness. */
#define _tcstoi64 crt16_wcstoll
#define _tcstoui64 crt16_wcstoull
#define _tcstod crt16_wcstod
#define _tcstof crt16_wcstof
#define _ttoi crt16__wtoi
#define _tstoi crt16__wtoi
#define _ttol crt16__wtol
#define _tstol crt16__wtol
#define _ttoll crt16__wtoll
#define _tstoll crt16__wtoll
#define _ttoi64 crt16__wtoll
#define _tstoi64 crt16__wtoll
#define _ttof crt16__wtof
#define _tstof crt16__wtof
#define _itot crt16__itow
#define _ltot crt16__ltow
#define _ultot crt16__ultow
#define _i64tot crt16__i64tow
#define _ui64tot crt16__ui64tow
#define _itot_s crt16__itow_s
#define _ltot_s crt16__ltow_s
#define _ultot_s crt16__ultow_s
#define _i64tot_s crt16__i64tow_s
#define _ui64tot_s crt16__ui64tow_s

/* Formatting: _stprintf and _vstprintf are the old forms without a count. */
#define _stprintf crt16__swprintf
#define _vstprintf crt16__vswprintf
#define _sntprintf crt16__snwprintf
#define _vsntprintf crt16__vsnwprintf
#define _stprintf_s crt16_swprintf_s
#define _vstprintf_s crt16_vswprintf_s
#define _sntprintf_s crt16__snwprintf_s
#define _vsntprintf_s crt16__vsnwprintf_s
/* Gives the length the formatted text would have, without its terminator: for "%d" and 125 that is
   3, so the buffer needs 4 characters. */
#define _sctprintf crt16__scwprintf
#define _vsctprintf crt16__vscwprintf
#define _tprintf crt16_wprintf
#define _vtprintf crt16_vwprintf
#define _ftprintf crt16_fwprintf
#define _vftprintf crt16_vfwprintf
#define _fputts crt16_fputws
#define _fputtc crt16_fputwc
#define _puttc crt16_fputwc
#define _puttchar crt16_putwchar
#define _tfopen crt16__wfopen

#endif
