// List boxes, combo boxes and scroll bars: the scroll bars any window may carry (WS_VSCROLL,
// WS_HSCROLL) and the SCROLLBAR control, the LISTBOX and COMBOBOX classes with their messages
// and notifications, and the owner-draw records a list box hands its parent.
#include "platform/winapi.h"  // alone, it brings the whole interface, with this part in its place
#ifndef DEVICE_WIN32_LISTBOX_H_
#define DEVICE_WIN32_LISTBOX_H_

// ---- scroll bars -----------------------------------------------------------------------------

#define WM_NCPAINT 0x0085
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_CTLCOLORSCROLLBAR 0x0137

#define HTHSCROLL 6
#define HTVSCROLL 7

#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

// The horizontal and vertical names share values, so a handler tells the directions apart by the
// message, WM_HSCROLL or WM_VSCROLL, not by the code.
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
// The message carries only 16 bits of position with the thumb codes. For larger ranges, read
// nTrackPos through GetScrollInfo with SIF_TRACKPOS.
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L

#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
// Leaves out SIF_DISABLENOSCROLL, which selects no member but asks for a bar with nothing to
// scroll to be disabled, not hidden: 1 | 2 | 4 | 16 = 0x17.
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

#define ESB_ENABLE_BOTH 0x0000
#define ESB_DISABLE_BOTH 0x0003
#define ESB_DISABLE_LEFT 0x0001
#define ESB_DISABLE_RIGHT 0x0002
#define ESB_DISABLE_UP 0x0001
#define ESB_DISABLE_DOWN 0x0002
#define ESB_DISABLE_LTUP ESB_DISABLE_LEFT
#define ESB_DISABLE_RTDN ESB_DISABLE_RIGHT

#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_ENABLE_ARROWS 0x00E4
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA

#define ERROR_NO_SCROLLBARS 1447L

typedef struct tagSCROLLINFO {
    // Set to sizeof(SCROLLINFO) before either call, GetScrollInfo included.
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    // The page limits the position to nMax - nPage + 1, because nMax itself is part of the range:
    // 0 to 99 with a page of 10 stops at 90.
    UINT nPage;
    int nPos;
    // Read-only: the thumb's place during a drag. SetScrollInfo ignores it.
    int nTrackPos;
} SCROLLINFO;
typedef SCROLLINFO* LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

// ---- owner draw ------------------------------------------------------------------------------

#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F

// DRAWITEMSTRUCT, MEASUREITEMSTRUCT and the ODT_/ODA_/ODS_ values: platform/win32/controls.h.

// ---- dialog codes ----------------------------------------------------------------------------

#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTCHARS 0x0080

// ---- list boxes ------------------------------------------------------------------------------

#define WM_CTLCOLORLISTBOX 0x0134

#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
// Matters for owner-drawn boxes: without it, LB_ADDSTRING stores its lParam as the item's data
// instead of copying text, so the program must keep whatever it points to alive.
#define LBS_HASSTRINGS 0x0040L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
#define LBS_NOSEL 0x4000L
#define LBS_COMBOBOX 0x8000L
// Mixes the class's own styles in the low 16 bits with general WS_ styles in the high bits; both
// fit in one style value without clashing.
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETSEL 0x0185
#define LB_SETCURSEL 0x0186
#define LB_GETSEL 0x0187
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F
#define LB_GETSELCOUNT 0x0190
#define LB_GETSELITEMS 0x0191
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMRECT 0x0198
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_SETCARETINDEX 0x019E
#define LB_GETCARETINDEX 0x019F
#define LB_SETITEMHEIGHT 0x01A0
#define LB_GETITEMHEIGHT 0x01A1
#define LB_FINDSTRINGEXACT 0x01A2
// The answer packs two values: the nearest item's index in the low word, and in the high word 1
// when the point lies outside the client area.
#define LB_ITEMFROMPOINT 0x01A9

#define LB_OKAY 0
// Also LB_GETCURSEL's answer when nothing is selected, so check for it before using the result as
// an index.
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// Notification codes travel in the high word of WM_COMMAND's wParam, where -2 arrives as 0xFFFE;
// convert to a signed 16-bit value before comparing.
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// ---- combo boxes -----------------------------------------------------------------------------

#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
// Both lower bits together (1 | 2), so mask the style with 3 and compare; testing CBS_DROPDOWN's
// bit alone also matches this kind.
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L

#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

// Differs from LBN_ERRSPACE (-2), and the focus codes are 3 and 4 here against 4 and 5 there, so
// list box and combo box codes are not interchangeable.
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// keyboard.h defines this too. The two may meet in one translation unit only while their
// replacement text is identical, so change both together.
#define VK_F4 0x73

#ifdef __cplusplus
extern "C" {
#endif

// Returns the resulting position, which can differ from the one asked for: 95 becomes 90 in a 0 to
// 99 range with a page of 10. With SB_CTL, hwnd is the scroll bar control itself.
int WINAPI SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL WINAPI GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int WINAPI GetScrollPos(HWND hwnd, int bar);
// Equal limits hide a window's standard bar.
BOOL WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL WINAPI GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
BOOL WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show);
// bars takes an SB_ value and arrows an ESB_ one, which names what to disable; zero enables both
// arrows.
BOOL WINAPI EnableScrollBar(HWND hwnd, UINT bars, UINT arrows);
// The whole window, non-client area included, as a drawing context.
HDC WINAPI GetWindowDC(HWND hwnd);

#ifdef __cplusplus
}
#endif

#endif  // DEVICE_WIN32_LISTBOX_H_
