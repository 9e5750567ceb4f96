/* <strsafe.h>: the SDK's bounded string calls, as the SDK has them, functions of the header:
   each takes the destination's size in characters (Cch) or bytes (Cb), never writes past it,
   always leaves the destination terminated when the size is not 0, and says with its HRESULT
   whether the whole text fitted. The W forms, with their neutral names; over the C runtime's
   wide calls (platform/crt/wide.h). */
#pragma once
#ifdef RC_INVOKED
#include <winresrc.h>
#else
#include <platform/winapi.h>
#include <platform/crt/wide.h>

/* Copying and appending meet in one bounded loop, and formatting goes through a single va_list
   function, so truncation and termination are decided in those two places. The remaining functions
   adapt arguments: appending first measures the destination, and the byte forms divide their sizes
   before calling the character forms. This limit is both the largest size accepted and the count
   that means no limit of its own. A destination size of zero or above the limit is refused before
   anything is written. */
#define STRSAFE_MAX_CCH 2147483647
/* Failure codes with the Win32 error number in the low 16 bits, so FAILED() is true for each. */
#define STRSAFE_E_INSUFFICIENT_BUFFER ((HRESULT)0x8007007AL)
#define STRSAFE_E_INVALID_PARAMETER ((HRESULT)0x80070057L)
#define STRSAFE_E_END_OF_FILE ((HRESULT)0x80070026L)

typedef WCHAR* STRSAFE_LPWSTR;
typedef const WCHAR* STRSAFE_LPCWSTR;

/* Copies at most count characters of src (the whole of it for STRSAFE_MAX_CCH), truncated to
   what fits beside the terminator. */
static inline HRESULT DeviceStrSafeCopy_(STRSAFE_LPWSTR dest, size_t cchDest, STRSAFE_LPCWSTR src, size_t count)
{
    size_t i = 0;
    if (cchDest == 0 || cchDest > STRSAFE_MAX_CCH || count > STRSAFE_MAX_CCH)
        return STRSAFE_E_INVALID_PARAMETER;
    /* A null source still leaves the destination an empty string, unlike the size errors above,
       which do not touch it. */
    if (src == NULL) {
        dest[0] = 0;
        return STRSAFE_E_INVALID_PARAMETER;
    }
    /* The count is tested before src is read, so a source bounded by count needs no terminator.
       The test on i + 1 keeps room for the zero. */
    while (i < count && src[i] != 0 && i + 1 < cchDest) {
        dest[i] = src[i];
        i++;
    }
    dest[i] = 0;
    /* Stopping at count is success; stopping for lack of room is not. With "hello" and a size of
       4, "hel" is stored and the result is the insufficient-buffer code, but with a count of 3 the
       same text gives S_OK. */
    return (i < count && src[i] != 0) ? STRSAFE_E_INSUFFICIENT_BUFFER : S_OK;
}

static inline HRESULT StringCchLengthW(STRSAFE_LPCWSTR psz, size_t cchMax, size_t* pcchLength)
{
    size_t n = 0;
    if (psz == NULL || cchMax > STRSAFE_MAX_CCH) {
        if (pcchLength)
            *pcchLength = 0;
        return STRSAFE_E_INVALID_PARAMETER;
    }
    /* Reads no further than cchMax units. Reaching cchMax means no terminator was found, which the
       lines below report as an error with length 0; a cchMax of 0 therefore fails without reading. */
    while (n < cchMax && psz[n] != 0)
        n++;
    if (pcchLength)
        *pcchLength = n < cchMax ? n : 0;
    return n < cchMax ? S_OK : STRSAFE_E_INVALID_PARAMETER;
}

static inline HRESULT StringCchCopyNW(STRSAFE_LPWSTR pszDest, size_t cchDest, STRSAFE_LPCWSTR pszSrc, size_t cchToCopy)
{
    return DeviceStrSafeCopy_(pszDest, cchDest, pszSrc, cchToCopy);
}

static inline HRESULT StringCchCopyW(STRSAFE_LPWSTR pszDest, size_t cchDest, STRSAFE_LPCWSTR pszSrc)
{
    return DeviceStrSafeCopy_(pszDest, cchDest, pszSrc, STRSAFE_MAX_CCH);
}

static inline HRESULT StringCchCatNW(STRSAFE_LPWSTR pszDest, size_t cchDest, STRSAFE_LPCWSTR pszSrc, size_t cchToAppend)
{
    size_t used;
    /* Success here proves a terminator within cchDest, so used is less than cchDest and the
       subtraction below leaves at least 1. With size 8 and 5 units used, 3 remain: two more
       characters and the zero. */
    if (cchDest == 0 || cchDest > STRSAFE_MAX_CCH || StringCchLengthW(pszDest, cchDest, &used) != S_OK)
        return STRSAFE_E_INVALID_PARAMETER;
    return DeviceStrSafeCopy_(pszDest + used, cchDest - used, pszSrc, cchToAppend);
}

static inline HRESULT StringCchCatW(STRSAFE_LPWSTR pszDest, size_t cchDest, STRSAFE_LPCWSTR pszSrc)
{
    return StringCchCatNW(pszDest, cchDest, pszSrc, STRSAFE_MAX_CCH);
}

static inline HRESULT StringCchVPrintfW(STRSAFE_LPWSTR pszDest, size_t cchDest, STRSAFE_LPCWSTR pszFormat, va_list argList)
{
    int n;
    if (cchDest == 0 || cchDest > STRSAFE_MAX_CCH)
        return STRSAFE_E_INVALID_PARAMETER;
    /* The formatter is given one unit less than the buffer, and the last unit is then zeroed, so
       the text ends inside the buffer even when the formatter filled its whole share. */
    n = crt16__vsnwprintf(pszDest, cchDest - 1, pszFormat, argList);
    pszDest[cchDest - 1] = 0;
    /* Any negative result is reported as text that did not fit; the destination keeps what was
       written before that. */
    return n < 0 ? STRSAFE_E_INSUFFICIENT_BUFFER : S_OK;
}

static inline HRESULT StringCchPrintfW(STRSAFE_LPWSTR pszDest, size_t cchDest, STRSAFE_LPCWSTR pszFormat, ...)
{
    HRESULT hr;
    va_list argList;
    va_start(argList, pszFormat);
    hr = StringCchVPrintfW(pszDest, cchDest, pszFormat, argList);
    va_end(argList);
    return hr;
}

/* The byte-counted forms: the same calls on cb / sizeof(WCHAR) characters. */
static inline HRESULT StringCbLengthW(STRSAFE_LPCWSTR psz, size_t cbMax, size_t* pcbLength)
{
    /* Starts at 0 and is set to 0 by a failing call, so the caller's byte length is 0 on failure. */
    size_t cch = 0;
    HRESULT hr = StringCchLengthW(psz, cbMax / sizeof(WCHAR), &cch);
    if (pcbLength)
        *pcbLength = cch * sizeof(WCHAR);
    return hr;
}

static inline HRESULT StringCbCopyW(STRSAFE_LPWSTR pszDest, size_t cbDest, STRSAFE_LPCWSTR pszSrc)
{
    return StringCchCopyW(pszDest, cbDest / sizeof(WCHAR), pszSrc);
}

static inline HRESULT StringCbCopyNW(STRSAFE_LPWSTR pszDest, size_t cbDest, STRSAFE_LPCWSTR pszSrc, size_t cbToCopy)
{
    /* Both sizes round down to whole characters: with 2-byte characters, 7 bytes of room count as
       3 and 5 bytes to copy as 2. A destination of 1 byte becomes size 0 and is refused. */
    return StringCchCopyNW(pszDest, cbDest / sizeof(WCHAR), pszSrc, cbToCopy / sizeof(WCHAR));
}

static inline HRESULT StringCbCatW(STRSAFE_LPWSTR pszDest, size_t cbDest, STRSAFE_LPCWSTR pszSrc)
{
    return StringCchCatW(pszDest, cbDest / sizeof(WCHAR), pszSrc);
}

static inline HRESULT StringCbVPrintfW(STRSAFE_LPWSTR pszDest, size_t cbDest, STRSAFE_LPCWSTR pszFormat, va_list argList)
{
    return StringCchVPrintfW(pszDest, cbDest / sizeof(WCHAR), pszFormat, argList);
}

static inline HRESULT StringCbPrintfW(STRSAFE_LPWSTR pszDest, size_t cbDest, STRSAFE_LPCWSTR pszFormat, ...)
{
    HRESULT hr;
    va_list argList;
    va_start(argList, pszFormat);
    /* Calls the va_list form because variable arguments cannot be passed on to another variadic
       function. */
    hr = StringCchVPrintfW(pszDest, cbDest / sizeof(WCHAR), pszFormat, argList);
    va_end(argList);
    return hr;
}

/* Plain macros, so these names are replaced wherever they appear after this header, including
   members or functions a program gives the same name. */
#define StringCchLength StringCchLengthW
#define StringCchCopy StringCchCopyW
#define StringCchCopyN StringCchCopyNW
#define StringCchCat StringCchCatW
#define StringCchCatN StringCchCatNW
#define StringCchPrintf StringCchPrintfW
#define StringCchVPrintf StringCchVPrintfW
#define StringCbLength StringCbLengthW
#define StringCbCopy StringCbCopyW
#define StringCbCopyN StringCbCopyNW
#define StringCbCat StringCbCatW
#define StringCbPrintf StringCbPrintfW
#define StringCbVPrintf StringCbVPrintfW
#endif
