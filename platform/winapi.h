// The system interface of the device: the types, constants and calls of the handheld's core
// system library (windows, messages, input, threads, time, drawing, resources, dialogs, menus)
// and of its shell library (menu bar, full-screen dialogs, tap-and-hold), with their names and
// meanings. Programs and the list control include this header and nothing else of the device.
// It is plain C that C++ reads too: a C program's records, callbacks and constants mean the
// same as a C++ program's.
#pragma once

#include <stddef.h>
#include <stdint.h>

// ---------------------------------------------------------------------------------------------
// Basic types
// ---------------------------------------------------------------------------------------------

// Calling conventions: one convention on this machine, so every name is empty.
#define WINAPI
#define WINAPIV
#define CALLBACK
#define APIENTRY
#define APIPRIVATE
#define PASCAL
#ifndef __cdecl
#define __cdecl
#endif
#ifndef __stdcall
#define __stdcall
#endif
#ifndef _cdecl
#define _cdecl
#endif
#ifndef _stdcall
#define _stdcall
#endif
#define FAR
#define NEAR
#define CONST const
#ifndef VOID
#define VOID void
#endif

// BOOL is a plain int, so any nonzero result counts as true. Test a result against FALSE or use it
// directly as a condition; comparing with TRUE rejects a valid 2, and some calls return more than
// a yes or no through this type.
typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int32_t INT;
// Fixed at 32 bits instead of C's long, which is 64 bits on many 64-bit hosts. Records made of
// LONG fields keep their size this way: a RECT is 16 bytes whatever the width of a pointer.
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef BYTE BOOLEAN;
typedef float FLOAT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef ULONGLONG DWORDLONG;
typedef int8_t INT8;
typedef uint8_t UINT8;
typedef int16_t INT16;
typedef uint16_t UINT16;
typedef int32_t INT32;
typedef uint32_t UINT32;
typedef int64_t INT64;
typedef uint64_t UINT64;
typedef int32_t LONG32;
typedef uint32_t ULONG32;
typedef uint32_t DWORD32;
typedef int64_t LONG64;
typedef uint64_t ULONG64;
typedef uint64_t DWORD64;
// The _PTR types are as wide as a pointer, unlike INT, LONG and DWORD. Any value that may hold an
// address has to travel in one of them, because a cast through a 32-bit type drops the upper half
// on a 64-bit host.
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef LONG_PTR SSIZE_T;
// Message parameters and results are pointer-wide because messages pass addresses of records and
// strings in them. WPARAM is unsigned and LPARAM signed, so a 32-bit value widens differently in
// each unless it is cast to DWORD first.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef LONG HRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;
typedef WORD LANGID;
typedef DWORD LCID;
// WCHAR is 2 bytes either way. A program built with -fshort-wchar (the win32 target) gets the
// 2-byte wchar_t, so L"..." literals are WCHAR strings; otherwise it is char16_t (u"...").
// Every call has C linkage, so one library serves programs of both kinds.
// In C, WCHAR without -fshort-wchar is unsigned short, the type of C11's u"..." literals.
#if defined(__SIZEOF_WCHAR_T__) && __SIZEOF_WCHAR_T__ == 2
typedef wchar_t WCHAR;
// An operand of ## is pasted unexpanded, so a literal hidden behind a macro must come through
// TEXT. With NAME defined as "x", TEXT(NAME) expands NAME on the way and yields L"x", while
// DEVICE_WIDE_(NAME) would yield the identifier LNAME.
#define DEVICE_WIDE_(s) L##s
#elif defined(__cplusplus)
// In C++ char16_t is a type of its own, so overloads can tell a WCHAR from a WORD although both
// are 16 bits, and a u"..." literal converts to LPCWSTR without a cast.
typedef char16_t WCHAR;
#define DEVICE_WIDE_(s) u##s
#else
typedef unsigned short WCHAR;
#define DEVICE_WIDE_(s) u##s
#endif
// A compile-time check that C99, C11 and C++ all read: an array of negative size fails.
#define DEVICE_STATIC_ASSERT_(name, condition) typedef char device_assert_##name##_[(condition) ? 1 : -1]
// The check declares a typedef and so takes no storage. A 2-byte WCHAR gives an array type of size
// 1; a 4-byte one would give size -1 and stop the build, before any string could cross the library
// boundary with the wrong character width.
DEVICE_STATIC_ASSERT_(wchar_is_2_bytes, sizeof(WCHAR) == 2);

// The star binds to each name and not to CHAR, so every name in the list needs its own; a name
// added without one would be a plain character.
typedef CHAR *PCHAR, *LPCH, *PCH, *NPSTR, *LPSTR, *PSTR;
typedef const CHAR *LPCCH, *PCCH, *LPCSTR, *PCSTR;
typedef WCHAR *PWCHAR, *LPWCH, *PWCH, *NWPSTR, *LPWSTR, *PWSTR;
// Here const covers the characters. Writing const LPWSTR instead makes the pointer constant and
// leaves the text writable, which is why the read-only forms need names of their own.
typedef const WCHAR *LPCWCH, *PCWCH, *LPCWSTR, *PCWSTR;
typedef void *PVOID, *LPVOID;
typedef const void* LPCVOID;
typedef BOOL *PBOOL, *LPBOOL;
typedef BOOLEAN* PBOOLEAN;
typedef BYTE *PBYTE, *LPBYTE;
typedef UCHAR* PUCHAR;
typedef int *PINT, *LPINT;
typedef UINT* PUINT;
typedef WORD *PWORD, *LPWORD;
typedef SHORT* PSHORT;
typedef USHORT* PUSHORT;
typedef LONG *PLONG, *LPLONG;
typedef ULONG* PULONG;
typedef DWORD *PDWORD, *LPDWORD;
typedef FLOAT* PFLOAT;
typedef LONGLONG* PLONGLONG;
typedef ULONGLONG* PULONGLONG;
typedef DWORD_PTR* PDWORD_PTR;
typedef SIZE_T* PSIZE_T;

#define TRUE 1
#define FALSE 0

// Handles are opaque; the device checks every handle it is given against its own tables, so a
// stale or made-up handle gives the documented failure result instead of a crash.
#define DECLARE_HANDLE(name) struct name##__; typedef struct name##__* name
// As a void pointer, HANDLE accepts every typed handle below without a cast. Going back from
// HANDLE to a typed handle needs a cast in C++, though not in C.
typedef void* HANDLE;
typedef HANDLE *PHANDLE, *LPHANDLE;
// Each DECLARE_HANDLE names a separate incomplete struct, so C++ refuses an HDC where an HWND is
// expected, and code that has just this declaration cannot dereference the handle.
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HACCEL);
DECLARE_HANDLE(HRSRC);
// The same type as HINSTANCE, so an instance handle given to the program's entry point can go
// straight to the resource calls that take an HMODULE.
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
// The untyped handle lets SelectObject and DeleteObject take pens, brushes, fonts and bitmaps
// alike. The cost is that the compiler cannot notice a wrong kind of object passed to them.
typedef HANDLE HGDIOBJ;
typedef void* HGLOBAL;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// Unlike a window procedure, a dialog procedure returns whether it handled the message: nonzero
// stops the default handling. For most messages the message's own result goes through
// DWL_MSGRESULT instead of the return value.
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
// The returned value becomes the thread's exit code, which GetExitCodeThread reads.
typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID);

// The right and bottom edges lie just outside the rectangle, so width is right - left and height
// is bottom - top. The rectangle 10, 20, 50, 30 is 40 wide and 10 high, and its last pixel is at
// 49, 29.
typedef struct tagRECT { LONG left, top, right, bottom; } RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;
typedef struct tagPOINT { LONG x, y; } POINT, *PPOINT, *LPPOINT;
typedef struct tagSIZE { LONG cx, cy; } SIZE, *PSIZE, *LPSIZE;

// One record goes through the whole message loop: GetMessageW or PeekMessageW fills it,
// TranslateMessage reads it, and DispatchMessageW calls the window's procedure with its first four
// fields. A null hwnd marks a message posted to the thread, which belongs to no window.
typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    // Screen coordinates, in contrast to the client coordinates that the mouse-button messages
    // pack into lParam.
    POINT pt;
} MSG;
typedef MSG* LPMSG;

// Start from a zeroed record and set the needed fields, since each field left alone is read as a
// setting. The record has no size field.
typedef struct tagWNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    // Extra bytes kept for each window of the class, reached through GetWindowLongW and
    // SetWindowLongW with offsets from zero up. Storage for a pointer needs sizeof(LONG_PTR)
    // bytes.
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
} WNDCLASSW;

// WM_CREATE's lParam points to this record. lpCreateParams carries the last argument of
// CreateWindowExW, the usual way to hand a new window its own state before any other code can
// reach it.
typedef struct tagCREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // The order is the reverse of CreateWindowExW's x, y, width, height. Use the field names,
    // because an initializer written in argument order would compile and swap position with size.
    int cy, cx, y, x;
    // Signed, so a style with WS_POPUP, the top bit, reads as a negative number. Test bits with &
    // and do not compare by size.
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTW;

// BeginPaint fills this and EndPaint needs the same record back, so keep it unchanged between the
// two calls. A nonzero fErase means the background still has to be erased by the painting code.
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT;

typedef struct _SECURITY_ATTRIBUTES {
    DWORD nLength;  // sizeof(SECURITY_ATTRIBUTES)
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

// ---------------------------------------------------------------------------------------------
// Helper macros
// ---------------------------------------------------------------------------------------------

#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
// Bits 16 to 31, even where the argument is 64 bits wide: 0x12345678 gives 0x1234, and anything
// above bit 31 is masked off.
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
// The first argument is the low half: MAKELONG(0x5678, 0x1234) is 0x12345678. The high half is
// widened to DWORD before the shift, as a WORD would promote to int and a value such as 0x8000
// would overflow it when shifted by 16.
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
// The step through DWORD stops sign extension. MAKELPARAM(0, 0x8000) is a negative LONG; cast
// directly to a 64-bit LPARAM it would fill the upper half with ones, while through DWORD it stays
// 0x80000000.
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
// The cast to short restores the sign. A pointer dragged 5 pixels left of the client area under
// capture arrives as 0xFFFB, which LOWORD alone would read as 65531 and this macro reads as -5.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
// Red is in the lowest byte, so RGB(255, 128, 0) is 0x000080FF, the reverse of the usual web
// notation. Each channel is cut to its low byte and not clamped: 256 becomes 0.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))
// Packs a 16-bit number into a pointer so that names and numbers share one parameter. The result
// is a number and no address: 10 becomes a pointer with the value 10, and reading through it would
// fault.
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
// Make this test before treating a resource name or type as a string. Null also passes it, as
// ordinal 0.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
// The top byte is set, while RGB leaves it zero, so this cannot be mistaken for a colour made by
// RGB.
#define CLR_INVALID 0xFFFFFFFF

// ---------------------------------------------------------------------------------------------
// Window messages
// ---------------------------------------------------------------------------------------------

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
// It has no window: GetMessageW answers it by returning 0, which ends the usual loop, so a window
// procedure does not see it.
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETTINGCHANGE 0x001A
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_INITMENUPOPUP 0x0117
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_CAPTURECHANGED 0x0215
// Values from here up to just below WM_APP are private to a window class, so the same number means
// different things to different windows. SHCMBM_GETSUBMENU below is in this range, at 0x0591, and
// makes sense when sent to a menu bar.
#define WM_USER 0x0400
#define WM_APP 0x8000

// WM_ACTIVATE wParam
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SIZE wParam
#define SIZE_RESTORED 0

#define MK_LBUTTON 0x0001

// ---------------------------------------------------------------------------------------------
// Window styles, classes, positions
// ---------------------------------------------------------------------------------------------

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
// This is WS_BORDER and WS_DLGFRAME together: 0x00800000 | 0x00400000. To test for a caption,
// compare (style & WS_CAPTION) with WS_CAPTION, because a bare border makes the plain & nonzero
// too.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L

#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_NODRAG 0x40000000L
#define WS_EX_CAPTIONOKBTN 0x80000000L

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
// Without this class style the second press of a double click arrives as another WM_LBUTTONDOWN,
// and WM_LBUTTONDBLCLK is not sent.
#define CS_DBLCLKS 0x0008

#define CW_USEDEFAULT ((int)0x80000000)

// Negative indexes name the fixed fields of a window, and offsets from zero up reach its extra
// bytes, so the two cannot collide.
#define GWL_WNDPROC (-4)
#define GWL_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
// The DWL_ values are offsets from zero up, in the extra bytes of a dialog. They have a meaning on
// dialog windows; on another window the same offsets reach whatever its class keeps there.
#define DWL_MSGRESULT 0
#define DWL_DLGPROC 4
#define DWL_USER 8

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_SHOWNA 8

// The SWP_NO flags switch parts of SetWindowPos off. With flags 0 it moves, resizes, reorders and
// activates the window, so a caller that wants one of these must exclude the rest.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080

// HWND_TOP equals a null handle, so a null insertAfter raises the window to the top unless
// SWP_NOZORDER is set. These four are markers for SetWindowPos and not windows.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

#define SPI_GETWORKAREA 0x0030

// ---------------------------------------------------------------------------------------------
// Messages, queues, waits
// ---------------------------------------------------------------------------------------------

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_INPUT (QS_MOUSEMOVE | QS_MOUSEBUTTON | QS_KEY)
// With QS_INPUT as 0x07, this comes to 0x7F, the seven kinds above.
#define QS_ALLINPUT (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_SENDMESSAGE)

#define INFINITE 0xFFFFFFFF
// The index of the signalled handle is added to this, so the third handle gives 2.
// MsgWaitForMultipleObjects returns WAIT_OBJECT_0 + count when the queue, and not a handle, ended
// the wait.
#define WAIT_OBJECT_0 0x00000000
#define WAIT_TIMEOUT 0x00000102
// Has the same value as INFINITE, but one is a result and the other a timeout argument. Check for
// it before subtracting WAIT_OBJECT_0 to get an index.
#define WAIT_FAILED 0xFFFFFFFF

#define CREATE_SUSPENDED 0x00000004
// GetExitCodeThread reports this while the thread runs. A thread that itself returns 259 looks as
// if it were still running, so wait on the handle to learn whether it has ended.
#define STILL_ACTIVE 0x00000103

// ---------------------------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------------------------

#define VK_LBUTTON 0x01
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_F1 0x70
#define VK_F2 0x71
// The soft keys share the codes of F1 and F2. A switch with cases for both VK_F1 and VK_TSOFT1
// does not compile.
#define VK_TSOFT1 VK_F1
#define VK_TSOFT2 VK_F2

// Accelerator flags
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

// ---------------------------------------------------------------------------------------------
// Controls, dialogs, message boxes, menus
// ---------------------------------------------------------------------------------------------

#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BITMAP 0x0000000EL
#define SS_LEFTNOWORDWRAP 0x0000000CL
// The low five bits hold one number and not separate flags: SS_ICON, 3, has the bits of SS_CENTER
// and SS_RIGHT. Mask with this and compare for equality.
#define SS_TYPEMASK 0x0000001FL
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_REALSIZEIMAGE 0x00000800L
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173
#define STN_CLICKED 0
#define IMAGE_ICON 1

#define DS_FIXEDSYS 0x0008L
// Decides the template's layout as well as its look: the point size and face name are present when
// this bit is set, so a reader must check it before locating the first item.
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_CENTER 0x0800L

#define IDOK 1
#define IDCANCEL 2

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ICONINFORMATION 0x00000040L

#define MF_BYCOMMAND 0x00000000L
// Makes the item argument a zero-based index. Its counterpart MF_BYCOMMAND is 0 and therefore the
// default, and it cannot be detected with &.
#define MF_BYPOSITION 0x00000400L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_STRING 0x00000000L
#define MF_POPUP 0x00000010L
#define MF_END 0x00000080L
#define MF_SEPARATOR 0x00000800L

#define TPM_LEFTALIGN 0x0000L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_RETURNCMD 0x0100L

// Resource types
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
// String tables are stored in blocks of 16, and the resource name is the block number counted from
// 1. String 100 is in block 100 / 16 + 1 = 7, at slot 100 % 16 = 4.
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_RCDATA MAKEINTRESOURCEW(10)
// A directory that lists the sizes and depths of one icon and refers to each image by its RT_ICON
// number, so loading an icon by name takes two lookups.
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

#pragma pack(push, 2)
// Standard binary dialog template: DLGTEMPLATE, then menu, class and title as ordinal-or-string
// fields, then the point size and face name when DS_SETFONT is set; each item DWORD-aligned.
typedef struct DLGTEMPLATE {
    // The packing makes this record 18 bytes: 4 + 4 + 2 + 8. With normal alignment it would be 20,
    // and the menu field that follows in the binary data would be read two bytes too far on.
    DWORD style;
    DWORD dwExtendedStyle;
    // The number of DLGITEMTEMPLATE records that follow.
    WORD cdit;
    // Dialog units, which depend on the dialog's font, so they must be converted before use as
    // pixels.
    short x, y, cx, cy;
} DLGTEMPLATE;
typedef struct DLGITEMTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    short x, y, cx, cy;
    WORD id;
} DLGITEMTEMPLATE;
#pragma pack(pop)
typedef const DLGTEMPLATE* LPCDLGTEMPLATEW;

// Accelerator table resource entry (8 bytes; 0x80 in fFlags marks the last).
typedef struct ACCELTABLEENTRY {
    // With FVIRTKEY set, wAnsi holds a virtual key code; without it, a character code.
    WORD fFlags;
    WORD wAnsi;
    WORD wId;
    // Keeps the step between entries at 8 bytes, as in the resource data. Without it the record
    // would be 6 bytes and every entry after the first would be read from the wrong place.
    WORD padding;
} ACCELTABLEENTRY;

// ---------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

#define PS_SOLID 0
#define PS_DASH 1
#define PS_NULL 5

#define TRANSPARENT 1
#define OPAQUE 2

#define SRCCOPY 0x00CC0020

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
// Takes effect together with DT_SINGLELINE, as does DT_BOTTOM.
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
// Measures and does not draw: DrawTextW changes the caller's rectangle to fit the text. Pass a
// copy if the original is still needed.
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_HIDEPREFIX 0x00100000

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

#define DI_NORMAL 0x0003

// Counts the terminating zero, so a face name has at most 31 characters.
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SHIFTJIS_CHARSET 128
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

typedef struct tagLOGFONTW {
    // Positive asks for a cell height, which includes internal leading; negative asks for the
    // height of the characters without it; 0 takes a default.
    LONG lfHeight;
    LONG lfWidth;
    // In tenths of a degree, counterclockwise, so 900 is text that runs upward.
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    // The pitch is in the low two bits and the family in the high four: FIXED_PITCH | FF_MODERN is
    // 0x31.
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW;

typedef struct tagTEXTMETRICW {
    // The sum of tmAscent and tmDescent. Internal leading is already inside it, but external
    // leading is not, so lines of text step by tmHeight + tmExternalLeading.
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    // The low bit has the opposite sense to FIXED_PITCH in LOGFONTW: set here, it means the pitch
    // is variable.
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRICW;

// ---------------------------------------------------------------------------------------------
// Shell: menu bar, activation, full-screen dialogs, tap-and-hold
// ---------------------------------------------------------------------------------------------

#define SHCMBM_GETSUBMENU (WM_USER + 401)
#define SHCMBF_EMPTYBAR 0x0001
#define SHCMBF_HIDDEN 0x0002

#define I_IMAGENONE (-2)
#define NOMENU 0xFFFF
#define TBSTATE_CHECKED 0x01
#define TBSTATE_ENABLED 0x04
#define TBSTYLE_BUTTON 0x0000
#define TBSTYLE_DROPDOWN 0x0008
#define TBSTYLE_AUTOSIZE 0x0010

// Goes into dwMask and says that dwFlags is filled in. SHIDIF_DONEBUTTON has the same value but
// belongs in dwFlags.
#define SHIDIM_FLAGS 0x0001
#define SHIDIF_DONEBUTTON 0x0001
#define SHIDIF_SIZEDLG 0x0002
#define SHIDIF_SIZEDLGFULLSCREEN 0x0004
#define SHIDIF_SIPDOWN 0x0008
#define SHIDIF_FULLSCREENNOMENUBAR 0x0010
#define SHIDIF_EMPTYMENU 0x0020

#define SHRG_RETURNCMD 0x00000001
#define SHRG_NOTIFYPARENT 0x00000002
#define SHRG_LONGDELAY 0x00000008
#define GN_CONTEXTMENU 1000

// On the handheld these records are 36, 12, 12 and 20 bytes; here handles are pointer-sized,
// so cbSize is sizeof of the record, and the shell accepts any cbSize at least that large.
typedef struct tagSHMENUBARINFO {
    // Set it before the call. With 8-byte handles the record is 56 bytes, so a program that
    // hard-codes the handheld's 36 falls below the accepted size.
    DWORD cbSize;
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    // An output: SHCreateMenuBar stores the new bar's window here.
    HWND hwndMB;
    COLORREF clrBk;
} SHMENUBARINFO;

// The shell keeps state here between messages, such as the last focused window, so the record must
// live as long as its window. Zero it, set cbSize, and pass the same one to SHHandleWMActivate and
// SHHandleWMSettingChange; a local variable in the window procedure would lose the state.
typedef struct SHACTIVATEINFO {
    DWORD cbSize;
    HWND hwndLastFocus;
    UINT fSipUp : 1;
    UINT fSipOnDeactivation : 1;
    UINT fActive : 1;
    UINT fReserved : 29;
} SHACTIVATEINFO;

typedef struct tagSHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
} SHINITDLGINFO;

typedef struct tagSHRGINFO {
    DWORD cbSize;
    HWND hwndClient;
    POINT ptDown;
    DWORD dwFlags;
} SHRGINFO;

// WM_NOTIFY's header, and the tap-and-hold notification SHRecognizeGesture sends when the
// caller did not ask for SHRG_RETURNCMD (code GN_CONTEXTMENU, ptAction in screen pixels).
typedef struct tagNMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
} NMHDR;
typedef struct tagNMRGINFO {
    // Must stay the first member. The receiver takes lParam as an NMHDR pointer, checks code, and
    // then casts the same address to this larger record.
    NMHDR hdr;
    POINT ptAction;
    DWORD dwItemSpec;
} NMRGINFO;

// ---------------------------------------------------------------------------------------------
// Module resources. On the handheld the linker puts them into the program's resource section;
// here a program lists them in a table that registers itself before WinMain runs.
// ---------------------------------------------------------------------------------------------

typedef struct RESOURCE_ENTRY {
    // The type comes first here but the name comes first in FindResourceW. Both are LPCWSTR, so a
    // swapped pair compiles and simply does not match.
    LPCWSTR type;      // MAKEINTRESOURCEW(n) or a string
    LPCWSTR name;      // MAKEINTRESOURCEW(n) or a string
    WORD language;     // e.g. 1041
    const void* data;  // the resource's bytes, in the handheld's binary formats
    DWORD size;        // bytes
} RESOURCE_ENTRY;

#ifdef __cplusplus
extern "C" {
#endif
// DEVICE_RESOURCE_TABLE calls this from a constructor, whose order against other source files'
// initializers is not fixed, so it cannot count on their C++ globals being constructed. The macro
// takes the count from sizeof and needs a true array: given a pointer, 8 / 40 on a 64-bit host
// would register 0 entries.
void RegisterModuleResources(const RESOURCE_ENTRY* entries, size_t count);
#ifdef __cplusplus
}
#endif

// Defines a static registration of a program's resource table: a constructor function, which
// C and C++ both run before main, as the resources of the program's image are there at once.
#define DEVICE_RESOURCE_TABLE(table)                                                       \
    static void table##_register_(void) __attribute__((constructor));                      \
    static void table##_register_(void) {                                                  \
        RegisterModuleResources(table, sizeof(table) / sizeof((table)[0]));                \
    }                                                                                      \
    extern int device_resource_table_

// ---------------------------------------------------------------------------------------------
// Calls
// ---------------------------------------------------------------------------------------------

#ifdef __cplusplus
extern "C" {
#endif

// Entry points, defined by the program: the handheld's WinMain(..., LPWSTR, int), the
// desktop's WinMain(..., LPSTR, int) or wWinMain (_tWinMain); the device's main calls the one
// the program defines, with an empty command line. C declares no WinMain, so that a C program's
// may take either command line; in C++ the desktop's is an overload of the one declared here.
#ifdef __cplusplus
int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPWSTR cmdLine, int showCmd);
#endif
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE prevInstance, LPWSTR cmdLine, int showCmd);

// Classes and windows
ATOM WINAPI RegisterClassW(const WNDCLASSW* wc);
BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE instance);
BOOL WINAPI GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* wc);
int WINAPI GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount);
// WM_CREATE is handled before this returns, so a variable that receives the result is not yet set
// inside the window procedure; use the procedure's own hwnd there. For a child window menuOrId
// carries the control's id, cast to HMENU.
HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                            HINSTANCE instance, LPVOID param);
BOOL WINAPI DestroyWindow(HWND hwnd);
BOOL WINAPI IsWindow(HWND hwnd);
BOOL WINAPI IsWindowVisible(HWND hwnd);
BOOL WINAPI IsWindowEnabled(HWND hwnd);
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable);
// Returns whether the window was visible before and not whether the call succeeded.
BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow);
// Delivers WM_PAINT straight to the window procedure, ahead of queued messages, and does nothing
// when no part of the window is invalid.
BOOL WINAPI UpdateWindow(HWND hwnd);
BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect);
BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect);
BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect);
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point);
BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point);
HWND WINAPI GetParent(HWND hwnd);
HWND WINAPI GetWindow(HWND hwnd, UINT cmd);
// The callback returns FALSE to stop the enumeration early.
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND hwnd, LPARAM lParam);
BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM lParam);
HWND WINAPI GetTopWindow(HWND hwnd);
HWND WINAPI GetDesktopWindow(void);
HWND WINAPI GetDlgItem(HWND dialog, int id);
int WINAPI GetDlgCtrlID(HWND hwnd);
LONG_PTR WINAPI GetWindowLongW(HWND hwnd, int index);
// Returns the previous value. To subclass a window, keep the result for GWL_WNDPROC and forward
// unhandled messages to it through CallWindowProcW. LONG_PTR here lets a pointer pass uncut.
LONG_PTR WINAPI SetWindowLongW(HWND hwnd, int index, LONG_PTR value);
LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI SetWindowTextW(HWND hwnd, LPCWSTR text);
int WINAPI GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount);
int WINAPI GetWindowTextLengthW(HWND hwnd);
HWND WINAPI FindWindowW(LPCWSTR className, LPCWSTR windowName);
BOOL WINAPI SetForegroundWindow(HWND hwnd);
HWND WINAPI GetForegroundWindow(void);
HWND WINAPI SetActiveWindow(HWND hwnd);
HWND WINAPI GetActiveWindow(void);
HWND WINAPI WindowFromPoint(POINT point);
int WINAPI GetSystemMetrics(int index);
BOOL WINAPI SystemParametersInfoW(UINT action, UINT param, LPVOID data, UINT winIni);
HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName);

// Messages
LRESULT WINAPI SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so a pointer in wParam or lParam must outlive the
// caller's frame. SendMessageW waits for the result and may point at locals.
BOOL WINAPI PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
void WINAPI PostQuitMessage(int exitCode);
// Returns 0 for WM_QUIT and -1 on an error, so loop while the result is greater than 0; a bare
// nonzero test would run on after an error.
BOOL WINAPI GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL WINAPI PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg);
DWORD WINAPI GetQueueStatus(UINT flags);  // HIWORD: QS_ kinds queued; LOWORD: those new since
BOOL WINAPI GetInputState(void);          // a key or button message is queued
// Posts WM_CHAR for a key message and leaves the message itself unchanged. Call it before
// DispatchMessageW, or edit controls get keys but no characters.
BOOL WINAPI TranslateMessage(const MSG* msg);
LRESULT WINAPI DispatchMessageW(const MSG* msg);
DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                       DWORD milliseconds, DWORD wakeMask);
DWORD WINAPI GetMessagePos(void);
LONG WINAPI GetMessageTime(void);
UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id);

// Input
HWND WINAPI SetFocus(HWND hwnd);
HWND WINAPI GetFocus(void);
HWND WINAPI SetCapture(HWND hwnd);
BOOL WINAPI ReleaseCapture(void);
HWND WINAPI GetCapture(void);
// A negative result means the key is down, as that is the top bit; the low bit is the toggle
// state. This follows the messages the thread has taken from its queue, while GetAsyncKeyState
// looks at the key now.
short WINAPI GetKeyState(int virtualKey);
short WINAPI GetAsyncKeyState(int virtualKey);

// Threads and time
HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize,
                           LPTHREAD_START_ROUTINE start, LPVOID param, DWORD flags,
                           LPDWORD threadId);
DWORD WINAPI ResumeThread(HANDLE thread);
// Gives up the handle and does not stop a thread it refers to.
BOOL WINAPI CloseHandle(HANDLE handle);
DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL WINAPI GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
DWORD WINAPI GetCurrentThreadId(void);
void WINAPI Sleep(DWORD milliseconds);
// Wraps to 0 after about 49.7 days. Subtract as DWORD and compare the difference: from 0xFFFFFFF0
// to 0x00000010 is 0x20, 32 ms, although the later value is smaller.
DWORD WINAPI GetTickCount(void);

// Strings
int WINAPI wsprintfW(LPWSTR buffer, LPCWSTR format, ...);
int WINAPI lstrlenW(LPCWSTR s);
LPWSTR WINAPI lstrcpyW(LPWSTR dest, LPCWSTR src);
// maxCount includes the terminating zero: copying "hello" with 4 gives "hel".
LPWSTR WINAPI lstrcpynW(LPWSTR dest, LPCWSTR src, int maxCount);
int WINAPI lstrcmpW(LPCWSTR a, LPCWSTR b);

// Rectangles
BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL WINAPI SetRectEmpty(LPRECT rect);
BOOL WINAPI CopyRect(LPRECT dest, const RECT* src);
BOOL WINAPI IsRectEmpty(const RECT* rect);
BOOL WINAPI EqualRect(const RECT* a, const RECT* b);
BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy);
BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy);
BOOL WINAPI IntersectRect(LPRECT dest, const RECT* a, const RECT* b);
BOOL WINAPI UnionRect(LPRECT dest, const RECT* a, const RECT* b);
BOOL WINAPI PtInRect(const RECT* rect, POINT point);

// Device contexts and drawing objects
HDC WINAPI GetDC(HWND hwnd);
int WINAPI ReleaseDC(HWND hwnd, HDC dc);
// Clears the window's update region. A WM_PAINT handler that skips it leaves the region invalid,
// and WM_PAINT keeps coming. Pair it with EndPaint, not ReleaseDC.
HDC WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC WINAPI CreateCompatibleDC(HDC dc);
// Pass the window's context here, not a fresh memory context: that one starts with a 1 by 1
// monochrome bitmap, and a bitmap compatible with it is monochrome too.
HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
BOOL WINAPI DeleteDC(HDC dc);
// Returns the object it replaced. Keep that and select it back before deleting your own object or
// the context, as an object must not be deleted while selected.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
BOOL WINAPI DeleteObject(HGDIOBJ object);
HGDIOBJ WINAPI GetStockObject(int index);
DWORD WINAPI GetObjectType(HGDIOBJ object);
HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HPEN WINAPI CreatePen(int style, int width, COLORREF color);
HFONT WINAPI CreateFontIndirectW(const LOGFONTW* logfont);
int WINAPI SetBkMode(HDC dc, int mode);
int WINAPI GetBkMode(HDC dc);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC dc);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC dc);
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// Stops short of the end point: from 0, 0 to 5, 0 it draws pixels 0 to 4.
BOOL WINAPI LineTo(HDC dc, int x, int y);
BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                   DWORD rop);
COLORREF WINAPI GetPixel(HDC dc, int x, int y);
COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL WINAPI GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
int WINAPI DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                        UINT count, const int* dx);
BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);
int WINAPI GetDeviceCaps(HDC dc, int index);
BOOL WINAPI DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step,
                       HBRUSH flickerFree, UINT flags);

// Resources
HRSRC WINAPI FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// The middle step between FindResourceW and LockResource, which gives the bytes. SizeofResource
// takes the HRSRC from the first step and not this result.
HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
LPVOID WINAPI LockResource(HGLOBAL data);
DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);
int WINAPI LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
HACCEL WINAPI LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
// Call it before TranslateMessage, and skip the rest of the loop body when it returns nonzero, or
// the same key is handled twice.
int WINAPI TranslateAcceleratorW(HWND hwnd, HACCEL table, LPMSG msg);
HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name);
BOOL WINAPI DestroyIcon(HICON icon);

// Menus. TrackPopupMenuEx's record: an area of the screen the menu keeps clear of.
typedef struct tagTPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
} TPMPARAMS, *LPTPMPARAMS;
HMENU WINAPI LoadMenuW(HINSTANCE instance, LPCWSTR name);
HMENU WINAPI CreatePopupMenu(void);
// With MF_POPUP, idOrPopup is the submenu's HMENU, hence the pointer-wide type. The submenu then
// belongs to this menu, and DestroyMenu on the parent destroys it too.
BOOL WINAPI AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
HMENU WINAPI GetSubMenu(HMENU menu, int position);
int WINAPI GetMenuItemCount(HMENU menu);
UINT WINAPI GetMenuState(HMENU menu, UINT id, UINT flags);
DWORD WINAPI CheckMenuItem(HMENU menu, UINT id, UINT check);
BOOL WINAPI EnableMenuItem(HMENU menu, UINT id, UINT enable);
// With TPM_RETURNCMD the result is the chosen command's id in spite of the BOOL type, and 0 when
// nothing was chosen.
BOOL WINAPI TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
BOOL WINAPI DestroyMenu(HMENU menu);

// Dialogs and message boxes
INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate,
                                       HWND owner, DLGPROC dialogProc, LPARAM initParam);
// Marks the dialog to end and returns, so the rest of the dialog procedure still runs. The result
// becomes the return value of the call that opened the dialog.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);
BOOL WINAPI SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// Shell
BOOL WINAPI SHInitExtraControls(void);
BOOL WINAPI SHCreateMenuBar(SHMENUBARINFO* info);
BOOL WINAPI SHHandleWMActivate(HWND hwnd, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info,
                               DWORD flags);
BOOL WINAPI SHHandleWMSettingChange(HWND hwnd, WPARAM wParam, LPARAM lParam,
                                    SHACTIVATEINFO* info);
BOOL WINAPI SHInitDialog(SHINITDLGINFO* info);
// Waits to see whether the press is held, so call it while handling WM_LBUTTONDOWN. With
// SHRG_RETURNCMD, a result of GN_CONTEXTMENU means the caller should show its menu.
DWORD WINAPI SHRecognizeGesture(SHRGINFO* info);

#ifdef __cplusplus
}  // extern "C"
#endif

// ---------------------------------------------------------------------------------------------
// The rest of the interface, one part an area, in platform/win32/
// ---------------------------------------------------------------------------------------------

#include "platform/win32/basics.h"
#include "platform/win32/errors.h"
#include "platform/win32/everyday.h"
#include "platform/win32/clock.h"
#include "platform/win32/codepage.h"
#include "platform/win32/windowpos.h"
#include "platform/win32/gdi_more.h"
#include "platform/win32/raster.h"
#include "platform/win32/mapping.h"
#include "platform/win32/bitmaps.h"
#include "platform/win32/gdi_everyday.h"
#include "platform/win32/metrics.h"
#include "platform/win32/controls.h"
#include "platform/win32/listbox.h"
#include "platform/win32/sync.h"
#include "platform/win32/keyboard.h"
#include "platform/win32/scroll.h"
#include "platform/win32/strings.h"
#include "platform/win32/layout.h"
#include "platform/win32/dialogs.h"
#include "platform/win32/resources.h"
#include "platform/win32/menus.h"
#include "platform/win32/files.h"
#include "platform/win32/common_dialogs.h"
#include "platform/win32/classic.h"
// Last: the Unicode-neutral names, for the W calls and records of every part above.
#include "platform/win32/tchar.h"
