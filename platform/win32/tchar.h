// The Unicode-neutral names, as a program written for the system uses them: the device is
// Unicode only, so TCHAR is WCHAR, TEXT("x") is a WCHAR literal, and each neutral call or record
// name is its W form. Included last by winapi.h, after every part that declares a W name.
#include "platform/winapi.h"  // alone, it brings the whole interface, with this part in its place
#ifndef DEVICE_WIN32_TCHAR_H_
#define DEVICE_WIN32_TCHAR_H_

typedef WCHAR TCHAR;
typedef WCHAR _TCHAR;
typedef WCHAR TBYTE;
typedef WCHAR* LPTSTR;
typedef const WCHAR* LPCTSTR;
typedef WCHAR* PTSTR;
typedef const WCHAR* PCTSTR;
typedef WCHAR* PTCHAR;

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif

// L"x" when wchar_t is the 2-byte WCHAR (the win32 target), u"x" otherwise.
#define __TEXT(quote) DEVICE_WIDE_(quote)
#define TEXT(quote) __TEXT(quote)
#define _TEXT(quote) __TEXT(quote)
#define _T(quote) __TEXT(quote)

// Records
typedef WNDCLASSW WNDCLASS;
typedef WNDCLASSW* LPWNDCLASS;
typedef WNDCLASSEXW WNDCLASSEX;
typedef WNDCLASSEXW* LPWNDCLASSEX;
typedef CREATESTRUCTW CREATESTRUCT;
typedef CREATESTRUCTW* LPCREATESTRUCT;
typedef LOGFONTW LOGFONT;
typedef LOGFONTW* LPLOGFONT;
typedef TEXTMETRICW TEXTMETRIC;
typedef TEXTMETRICW* LPTEXTMETRIC;
typedef LPCDLGTEMPLATEW LPCDLGTEMPLATE;
typedef CREATESTRUCTW* LPCREATESTRUCTW;

#define MAKEINTRESOURCE MAKEINTRESOURCEW

// The entry point (see WinMain in platform/winapi.h)
#define _tWinMain wWinMain

// Classes and windows
#define RegisterClass RegisterClassW
#define RegisterClassEx RegisterClassExW
#define UnregisterClass UnregisterClassW
#define GetClassInfo GetClassInfoW
#define GetClassInfoEx GetClassInfoExW
#define GetClassName GetClassNameW
#define CreateWindow CreateWindowW
#define CreateWindowEx CreateWindowExW
#define GetWindowLong GetWindowLongW
#define SetWindowLong SetWindowLongW
#define GetWindowLongPtr GetWindowLongPtrW
#define SetWindowLongPtr SetWindowLongPtrW
#define CallWindowProc CallWindowProcW
#define DefWindowProc DefWindowProcW
#define SetWindowText SetWindowTextW
#define GetWindowText GetWindowTextW
#define GetWindowTextLength GetWindowTextLengthW
#define FindWindow FindWindowW
#define SystemParametersInfo SystemParametersInfoW
#define GetModuleHandle GetModuleHandleW

// Messages
#define SendMessage SendMessageW
#define PostMessage PostMessageW
#define PostThreadMessage PostThreadMessageW
#define GetMessage GetMessageW
#define PeekMessage PeekMessageW
#define DispatchMessage DispatchMessageW

// Strings
#define wsprintf wsprintfW
#define lstrlen lstrlenW
#define lstrcpy lstrcpyW
#define lstrcpyn lstrcpynW
#define lstrcmp lstrcmpW
#define wvsprintf wvsprintfW
#define lstrcat lstrcatW
#define lstrcmpi lstrcmpiW
#define CharUpper CharUpperW
#define CharLower CharLowerW
#define CharUpperBuff CharUpperBuffW
#define CharLowerBuff CharLowerBuffW
#define CharNext CharNextW
#define CharPrev CharPrevW
#define IsCharAlpha IsCharAlphaW
#define IsCharAlphaNumeric IsCharAlphaNumericW
#define IsCharUpper IsCharUpperW
#define IsCharLower IsCharLowerW

// Waits
#define CreateEvent CreateEventW
#define CreateMutex CreateMutexW
#define CreateSemaphore CreateSemaphoreW

// Drawing
#define CreateFont CreateFontW
#define CreateFontIndirect CreateFontIndirectW
#define GetTextMetrics GetTextMetricsW
#define DrawText DrawTextW
#define TextOut TextOutW
#define ExtTextOut ExtTextOutW
#define GetTextExtentPoint32 GetTextExtentPoint32W
#define GetTextExtentPoint GetTextExtentPointW
#define GetCharWidth32 GetCharWidth32W
#define GetCharWidth GetCharWidthW
#define GetTextFace GetTextFaceW
#define CreateDC CreateDCW
#define CreateIC CreateICW
#define GetObject GetObjectW

// Resources, menus, dialogs
#define FindResource FindResourceW
#define LoadString LoadStringW
#define GetFileVersionInfoSize GetFileVersionInfoSizeW
#define GetFileVersionInfo GetFileVersionInfoW
#define VerQueryValue VerQueryValueW
#define LoadAccelerators LoadAcceleratorsW
#define TranslateAccelerator TranslateAcceleratorW
#define LoadIcon LoadIconW
#define LoadCursor LoadCursorW
#define LoadMenu LoadMenuW
#define AppendMenu AppendMenuW
#define DialogBoxIndirectParam DialogBoxIndirectParamW
#define DialogBoxIndirect DialogBoxIndirectW
#define SetDlgItemText SetDlgItemTextW
#define MessageBox MessageBoxW

// Debugging
#define OutputDebugString OutputDebugStringW

// Calls of the system that parts of the device are still gaining: the names are ready for them.
#define DialogBox DialogBoxW
#define DialogBoxParam DialogBoxParamW
#define CreateDialog CreateDialogW
#define CreateDialogParam CreateDialogParamW
#define GetDlgItemText GetDlgItemTextW
#define SendDlgItemMessage SendDlgItemMessageW
#define CreateEvent CreateEventW
#define OpenEvent OpenEventW
#define CreateMutex CreateMutexW
#define CreateSemaphore CreateSemaphoreW
#define LoadBitmap LoadBitmapW
#define LoadImage LoadImageW

#endif  // DEVICE_WIN32_TCHAR_H_
