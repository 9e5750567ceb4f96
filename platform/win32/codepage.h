// Conversions between UTF-16 and byte strings: UTF-8, and the handheld's ANSI code page 932
// (Shift-JIS as the system defines it, with the NEC and IBM extensions and the user-defined
// area). CP_ACP and CP_OEMCP are 932 on this device.
#include "platform/winapi.h"  // alone, it brings the whole interface, with this part in its place
#ifndef DEVICE_WIN32_CODEPAGE_H_
#define DEVICE_WIN32_CODEPAGE_H_

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_SYMBOL 42
#define CP_UTF7 65000
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_COMPOSITECHECK 0x00000200
#define WC_NO_BEST_FIT_CHARS 0x00000400

#ifdef __cplusplus
extern "C" {
#endif

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH bytes, int byteCount,
                               LPWSTR wide, int wideCount);
int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wide, int wideCount,
                               LPSTR bytes, int byteCount, LPCCH defaultChar,
                               LPBOOL usedDefaultChar);
UINT WINAPI GetACP(void);
UINT WINAPI GetOEMCP(void);
BOOL WINAPI IsValidCodePage(UINT codePage);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DEVICE_WIN32_CODEPAGE_H_
