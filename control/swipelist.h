// The swipe list: a kinetic-scrolling list of rows, the window class "SWIPE_ROW_PANEL".
// Clients drive it with the messages below; it tells its parent of glides, and on request of
// taps and of its top row, by posted notifications. Items live in a store whose operations a
// client can replace slot by slot.
#pragma once

#include "platform/winapi.h"

// ---- hosting a list ------------------------------------------------------------------------------
//
// Create. Register the class once, then create the list as a child of the window that is to
// hear from it (the parent receives every notification):
//
//     registerSwipeListClass(instance);
//     HWND list = CreateWindowExW(0, SWIPELIST_CLASSNAME, nullptr,
//                                 WS_CHILD | WS_VISIBLE | SLS_WORDBREAK, x, y, w, h,
//                                 parent, (HMENU)ID_LIST, instance, nullptr);
//
// Fill. SLM_ADDITEM copies the text in; the caller's buffer may be reused at once:
//
//     ListItem item{0, 0, text};
//     SendMessageW(list, SLM_ADDITEM, 0, (LPARAM)&item);
//
// Style. Font first (it resets the default row height to one line), then the height, the
// colours and the options:
//
//     SendMessageW(list, WM_SETFONT, (WPARAM)font, 0);
//     SendMessageW(list, SLM_SETITEMHEIGHT, (WPARAM)-1, 2 * lineHeight);
//     SendMessageW(list, SLM_SETCOLOR(SLC_ITEMBK), 0, RGB(32, 32, 64));
//     SendMessageW(list, SLM_SETOPTIONS, 0, SLO_NOTIFY);
//
// Rows of one's own look: replace SLOT_DRAWITEM (see "operation slots" below).
//
// React. With SLO_NOTIFY set the parent's window procedure gets SLN_ITEMTAP for a tap and
// SLN_TOPCHANGED for a new top row; SLN_SCROLLSTART and SLN_SCROLLEND come always:
//
//     case SLN_ITEMTAP:    openItem((LONG)wParam); return 0;
//     case SLN_TOPCHANGED: showPosition((LONG)wParam); return 0;
//
// A hold is the shell's: subclass the list, pass WM_LBUTTONDOWN on to the list's own procedure
// first, then, unless SLM_ISDRAGGING says the press only stopped a glide, ask
// SHRecognizeGesture. When it reports GN_CONTEXTMENU, act on SLM_GETCURSEL's item and send
// SLM_CANCELPRESS: the cancelled press then gives no SLN_ITEMTAP, so tap and hold never both
// fire for one press.
//
//     LRESULT CALLBACK listProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
//         if (m != WM_LBUTTONDOWN) return CallWindowProcW(listClassProc, w, m, wp, lp);
//         CallWindowProcW(listClassProc, w, m, wp, lp);
//         if (SendMessageW(w, SLM_ISDRAGGING, 0, 0)) return 0;
//         SHRGINFO g{sizeof g, w, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, SHRG_RETURNCMD};
//         if (SHRecognizeGesture(&g) == GN_CONTEXTMENU) {
//             offerMenu((LONG)SendMessageW(w, SLM_GETCURSEL, 0, 0));
//             SendMessageW(w, SLM_CANCELPRESS, 0, 0);
//         }
//         return 0;
//     }
//
// Destroy. DestroyWindow(list) stops a running glide and waits for its end, then frees the
// items and the back buffer. The font stays the caller's to delete, after the list is gone.
//
// Threads. A list belongs to the thread that created it, and every message below is answered
// on that thread. SendMessageW from another device thread blocks that thread until the list's
// thread has answered (as for any window), and the sender's own windows are served meanwhile.
// Posting these messages is of no use: the result is lost, and a record in lParam would have
// to outlive the post. The glide runs on a worker thread of the list's own, which reads the
// store under the list's lock; clients never see it but through the notifications.
//
// A new list: no items; default row height the line height of the window's default font;
// the colours given with SLC_ below; options 0 (not circular, no shadow, no SLO_NOTIFY);
// top index 0; SLM_GETCURSEL 0; the default operations in every slot but SLOT_SPARE.

// ---- class registration --------------------------------------------------------------------------

#define SWIPELIST_CLASSNAME TEXT("SWIPE_ROW_PANEL")

// Registers the class for the instance; the class atom, 0 on failure (for example when it is
// registered already).
#ifdef __cplusplus
extern "C" {
#endif
ATOM registerSwipeListClass(HINSTANCE instance);
#ifdef __cplusplus
}
#endif

// ---- messages ------------------------------------------------------------------------------------
//
// Each line gives wParam, lParam -> the result. Indices are 32-bit signed in wParam. A dash
// is a parameter that is ignored. Records passed in lParam are the caller's: the list reads or
// fills them within the call and keeps no pointer to them. No message repaints the list:
// after a change of items, heights or the top index, InvalidateRect(list, nullptr, FALSE).
// SL_ERR_FAIL (-100) is the answer to a bad index, a null record, exhausted memory and a slot
// that was emptied; a replaced operation's result is passed on unchanged.
//
// Items (each is one call of the operation in the slot named; texts are copied, never kept):
// SLM_RESETCONTENT  -, -                 -> 0: removes every item (SLOT_RESET)
// SLM_ADDITEM       -, ListItem*         -> 0 or SL_ERR_FAIL: appends a copy (SLOT_ADD)
// SLM_INSERTITEM    index, ListItem*     -> 0 or SL_ERR_FAIL: before item index, 0 .. count-1;
//                                           appending is SLM_ADDITEM's (SLOT_INSERT)
// SLM_DELETEITEM    index, -             -> 0 or SL_ERR_FAIL (SLOT_DELETE)
// SLM_FINDSTRING    start, ListItem* key -> the first index from start whose text equals the
//                                           key's (null compares as ""), -1 for none, and
//                                           SL_ERR_FAIL for start >= count (SLOT_FIND);
//                                           a negative start searches from 0
// SLM_GETITEMFLAGS  index, -             -> the item's flags; 0 for a bad index (SLOT_GETFLAGS)
// SLM_SETITEMFLAGS  index, flags         -> 0 or SL_ERR_FAIL (SLOT_SETFLAGS)
// SLM_GETCOUNT      -, -                 -> the number of items (SLOT_COUNT)
// SLM_GETITEM       index, ListItem* out -> 0 or SL_ERR_FAIL: fills out with the flags, the
//                                           height and a fresh copy of the text (null for an
//                                           item without text), which the caller gives back
//                                           with SLM_FREEITEM (SLOT_GETITEM)
// SLM_SETITEM       index, ListItem*     -> 0 or SL_ERR_FAIL: replaces flags, height and text;
//                                           on failure the item is unchanged (SLOT_SETITEM)
// SLM_FREEITEM      -, ListItem*         -> 0: frees the text of a record that SLM_GETITEM
//                                           filled and zeroes the record (SLOT_FREEITEM)
//
// Heights (index -1 is the default height, of items without their own and of empty rows):
// SLM_GETITEMRECT   index or -1, RECT*   -> 0: {0, 0, client width, effective height}, the
//                                           size only, not the place in the view;
//                                           SL_ERR_FAIL for a null RECT
// SLM_GETITEMHEIGHT index or -1, -       -> the effective height: the item's own with
//                                           SLIF_OWNHEIGHT set, else (and for a bad index) the
//                                           default
// SLM_SETITEMHEIGHT index or -1, pixels  -> 0 or SL_ERR_FAIL: an item's own height counts only
//                                           once SLIF_OWNHEIGHT is set with SLM_SETITEMFLAGS.
//                                           WM_SETFONT sets the default again: send this after
//                                           the font. Heights of 0 or less are not useful.
//
// Position and press:
// SLM_GETTOPINDEX   -, -                 -> the item at the top of the view at rest
// SLM_SETTOPINDEX   index, -             -> 0, or -1 for an index outside 0 .. count-1
//                                           (nothing changes); SLN_TOPCHANGED if it moved
// SLM_GETCURSEL     -, -                 -> the item under the last press, -1 for a press on
//                                           no item (0 before the first press)
// SLM_SETCURSEL     index, -             -> 0, or -1 outside 0 .. count-1
// SLM_ISDRAGGING    -, -                 -> 1 while a drag or a glide runs, else 0
// SLM_CANCELPRESS   -, -                 -> 0: ends the press's highlight and capture without
//                                           a release; the press gives no SLN_ITEMTAP
//
// Look and behaviour:
// SLM_SETCOLOR(i)   -, COLORREF          -> 0: colour i of SLC_ below
// SLM_GETCOLOR(i)   -, -                 -> colour i
// SLM_SETOPTIONS    bits to clear, bits to set -> 0: clears first, then sets
// SLM_GETOPTIONS    mask, -              -> the options AND mask
// SLM_SETOP         slot, operation      -> 0, or SL_ERR_FAIL for a slot outside 0 .. 19;
//                                           0 empties the slot (its messages then fail)
// SLM_GETOP         slot, -              -> the slot's operation, 0 for an empty or bad slot
// WM_SETFONT        HFONT or 0, -        -> 0: the font of the default draw operation; the
//                                           default height becomes its line height. The font
//                                           stays the caller's, and must outlive the list.
// WM_GETFONT        -, -                 -> that font
//
// Numbers between these that are not listed go to DefWindowProcW.

#define SLM_RESETCONTENT 0x10001
#define SLM_ADDITEM 0x10002
#define SLM_INSERTITEM 0x10003
#define SLM_DELETEITEM 0x10004
#define SLM_FINDSTRING 0x10005
#define SLM_GETITEMFLAGS 0x10006
#define SLM_SETITEMFLAGS 0x10007
#define SLM_GETCOUNT 0x10008
#define SLM_GETITEMRECT 0x10009
#define SLM_GETITEMHEIGHT 0x10011
#define SLM_SETITEMHEIGHT 0x10012
#define SLM_GETITEM 0x10013
#define SLM_SETITEM 0x10014
#define SLM_FREEITEM 0x10015
#define SLM_GETTOPINDEX 0x10020
#define SLM_SETTOPINDEX 0x10021
#define SLM_GETCURSEL 0x10022
#define SLM_SETCURSEL 0x10023
#define SLM_SETCOLOR(i) (0x10030 + 2 * (i))
#define SLM_GETCOLOR(i) (0x10031 + 2 * (i))
#define SLM_SETOP 0x10060
#define SLM_GETOP 0x10061
#define SLM_ISDRAGGING 0x10062
#define SLM_SETOPTIONS 0x10064
#define SLM_GETOPTIONS 0x10065
#define SLM_CANCELPRESS 0x10066

// ---- notifications, posted to the parent -------------------------------------------------------
//
// Posted, never sent: they arrive through the parent thread's message loop after the event.
// They carry no sender; a parent of several lists asks each with SLM_ISDRAGGING or
// SLM_GETTOPINDEX. A list created without a parent posts none of them.
//
// SLN_SCROLLSTART  0, 0          a glide has begun (its worker runs)
// SLN_SCROLLEND    0, 0          the glide has come to rest; SLM_GETTOPINDEX gives the new top
// With SLO_NOTIFY set only:
// SLN_ITEMTAP      index, point  a press released as a tap on item index: no drag, not the
//                                press that stopped a glide, not cancelled (SLM_CANCELPRESS).
//                                lParam is MAKELPARAM(x, y) of the release in list pixels
//                                (GET_X_LPARAM / GET_Y_LPARAM)
// SLN_TOPCHANGED   top, 0        the top index at rest changed: at a glide's end (before its
//                                SLN_SCROLLEND), after Up, Down, Home, End, SLM_SETTOPINDEX,
//                                a resize that moved it, and under SLO_DESKTOPKEYS the wheel,
//                                PageUp and PageDown

#define SLN_SCROLLSTART 0x500
#define SLN_SCROLLEND 0x501
#define SLN_ITEMTAP 0x502
#define SLN_TOPCHANGED 0x503

// ---- colours (index i of SLM_SETCOLOR / SLM_GETCOLOR), COLORREF 0x00BBGGRR, with defaults --------

#define SLC_EMPTYBK 0         // background of empty rows, 0xE0E0E0 light grey
#define SLC_TEXT 1            // item text, 0xFFFFFF white
#define SLC_SPARE2 2          // stored and returned only, 0xC06040
#define SLC_SHADOW 3          // item text shadow, 0x000000 black
#define SLC_ITEMBK 4          // item background, 0xC06040 blue
#define SLC_LINE 5            // separator line at an item's bottom, 0xF0F0F0 near white
#define SLC_PRESSEDTEXT 6     // text of the pressed item, 0x000000 black
#define SLC_SPARE7 7          // stored and returned only, 0xDCDCDC
#define SLC_PRESSEDSHADOW 8   // text shadow of the pressed item, 0x808080 grey
#define SLC_PRESSEDBK 9       // background of the pressed item, 0xDCDCDC light grey
#define SLC_PRESSEDLINE 10    // separator line of the pressed item, 0x000000 black
#define SLC_COUNT 11

// ---- options, styles, item flags -----------------------------------------------------------------

// Options (SLM_SETOPTIONS); every other bit is stored and means nothing.
#define SLO_LOOP 0x2    // circular list: the first item follows the last
#define SLO_SHADOW 0x4  // item text with a one-pixel shadow
#define SLO_NOTIFY 0x8  // post SLN_ITEMTAP and SLN_TOPCHANGED to the parent
// A desktop's wheel and page keys, for a list on a desktop system: WM_MOUSEWHEEL moves the top
// row by whole rows (SystemParametersInfo(SPI_GETWHEELSCROLLLINES) rows a notch, three by
// default; a page a notch when the setting is WHEEL_PAGESCROLL), PageDown makes the first row
// not wholly in view the top, PageUp brings the rows above into view so that the old top is
// the first not wholly in view. Neither goes past the last-page top, below 0 or wraps; both
// tell SLN_TOPCHANGED as the keys do. Without it the wheel goes to the default procedure.
#define SLO_DESKTOPKEYS 0x10

// Text layout of the default draw operation, in the low byte of the window style; in each pair
// the first bit wins. They map to DT_CENTER, DT_RIGHT, DT_VCENTER, DT_BOTTOM, DT_WORDBREAK,
// DT_SINGLELINE, DT_END_ELLIPSIS and DT_WORD_ELLIPSIS; DT_NOPREFIX is always added.
#define SLS_CENTER 0x01
#define SLS_RIGHT 0x02
#define SLS_VCENTER 0x04
#define SLS_BOTTOM 0x08
#define SLS_WORDBREAK 0x10
#define SLS_SINGLELINE 0x20
#define SLS_END_ELLIPSIS 0x40
#define SLS_WORD_ELLIPSIS 0x80

#define SLIF_OWNHEIGHT 0x2  // the item's own height applies

// ---- results -------------------------------------------------------------------------------------

#define SL_ERR_FAIL (-100)     // bad index, null record, exhausted memory, emptied slot
#define SL_ERR_NOMEM (-101)    // the glide's request could not be allocated
#define SL_ERR_NOTHREAD (-102) // the glide's worker could not be started

// ---- items ---------------------------------------------------------------------------------------

// One item; the same record carries items in and out of the control.
typedef struct ListItem {
    DWORD flags;  // SLIF_OWNHEIGHT; every other bit is the client's, kept unchanged
    LONG height;  // own height in pixels, counts only with SLIF_OWNHEIGHT
    WCHAR* text;  // zero-terminated UTF-16, or null; copied in, never kept
} ListItem;

// The record handed to the draw operations, valid during one call.
typedef struct DrawItemInfo {
    HDC dc;               // the back buffer: every draw operation draws here
    RECT* rect;           // the row: left 0, top y, right client width, bottom y + height
    HBRUSH itemBrush;     // solid, SLC_ITEMBK
    HBRUSH pressedBrush;  // solid, SLC_PRESSEDBK
    HBRUSH emptyBrush;    // solid, SLC_EMPTYBK
    HPEN linePen;         // solid, 1 pixel, SLC_LINE
    HPEN pressedLinePen;  // solid, 1 pixel, SLC_PRESSEDLINE
    LONG index;           // item index of the row; set before item rows only
} DrawItemInfo;

// ---- operation slots -----------------------------------------------------------------------------
//
// The list keeps its items through a table of 20 operations, replaced one by one with
// SLM_SETOP(slot, (LPARAM)function) and read with SLM_GETOP. Operations are called on the
// list's thread: for a message with the list's store lock held (recursive, so an operation may
// send the list messages), for a paint without it. The glide's worker calls SLOT_GETHEIGHT
// too, at its end, under the same lock: a replacement must not wait for the list's thread. ItemStore's
// layout is the list's own: a replacement that needs data of its own (a height per section, a
// picture per item) keeps it in the host, indexed like the items, and keeps it in step with
// SLM_ADDITEM, SLM_INSERTITEM and SLM_DELETEITEM. Replacing SLOT_DRAWITEM and SLOT_GETHEIGHT
// is the usual case; examples/contacts does both.
//
// slot, form               called for                       must return
// 0  SLOT_NOP      Nop       nothing                          0
// 1  SLOT_INIT     Store     not called (the list initialises its store itself)
// 2  SLOT_DESTROY  Store     WM_DESTROY, to free every item   0; non-zero keeps the list's
//                                                             record (and WM_DESTROY returns it)
// 3  SLOT_RESET    Store     SLM_RESETCONTENT                 0 or an SL_ERR_ code
// 4  SLOT_SPARE    -         never (empty in a new list)
// 5  SLOT_FIND     Find      SLM_FINDSTRING                   index, -1 or SL_ERR_FAIL
// 6  SLOT_ADD      Add       SLM_ADDITEM                      0 or SL_ERR_FAIL
// 7  SLOT_INSERT   Put       SLM_INSERTITEM                   0 or SL_ERR_FAIL
// 8  SLOT_DELETE   Index     SLM_DELETEITEM                   0 or SL_ERR_FAIL
// 9  SLOT_COUNT    Store     SLM_GETCOUNT                     the count
// 10 SLOT_SETITEM  Put       SLM_SETITEM                      0 or SL_ERR_FAIL
// 11 SLOT_GETITEM  GetItem   SLM_GETITEM                      0 or SL_ERR_FAIL; the text it
//                                                             gives must suit SLOT_FREEITEM
// 12 SLOT_FREEITEM FreeItem  SLM_FREEITEM (no store passed)   0
// 13 SLOT_SETFLAGS SetValue  SLM_SETITEMFLAGS                 0 or SL_ERR_FAIL
// 14 SLOT_GETFLAGS Index     SLM_GETITEMFLAGS                 the flags, 0 for a bad index
// 15 SLOT_SETHEIGHT SetValue SLM_SETITEMHEIGHT (not for -1)   0 or SL_ERR_FAIL
// 16 SLOT_GETHEIGHT Index    every row's height: paints,      the item's own height, or a
//                            the row walks of drags, glides,  negative value for the default
//                            taps and SLM_GETITEMHEIGHT       (also for a bad index)
// 17 SLOT_GETTEXT  GetText   the default SLOT_DRAWITEM, once  a copy of the text made with
//                            per item row painted; format is  new WCHAR[] (the caller frees it
//                            the row's DT_ flags              with delete[]), null to fail
// 18 SLOT_DRAWITEM Draw      each item row of a paint         0; non-zero ends the paint
//                                                             (nothing is shown) and WM_PAINT
//                                                             returns it
// 19 SLOT_DRAWEMPTY Draw     each empty row (beyond the ends  as SLOT_DRAWITEM
//                            of a list that is not circular)
//
// Drawing a row (slots 18 and 19): the operation is called as (list, WM_PAINT, 0, info) during
// the list's WM_PAINT, top row first, down to the bottom of the client area. info->dc is the
// back buffer, whose origin is the list's top-left corner; info->rect is the row's rectangle
// in it, possibly starting above line 0 while the rows move. Nothing is clipped to the row:
// draw inside info->rect, or the next row draws over the excess. At the call the back buffer
// has the list's font selected (when WM_SETFONT gave one), SLC_LINE's pen selected and the
// background mode TRANSPARENT; the text colour is whatever the previous row left, so set it.
// info->index is the item (slot 18 only). The brushes and pens belong to the paint: use them,
// never delete them or leave another object selected. The colours are SLM_GETCOLOR's. The
// default draw shows the item under a press (SLM_GETCURSEL) pressed until the release or
// SLM_CANCELPRESS; the list does not tell a replacement whether a press lasts, so a host that
// wants its own highlight follows WM_LBUTTONDOWN and WM_LBUTTONUP in a subclass. The default
// item row fills with itemBrush, draws the text of
// SLOT_GETTEXT in SLC_TEXT (with its shadow under SLO_SHADOW) and a line in linePen along the
// row's last pixel line; the default empty row fills with emptyBrush.

#define SLOT_NOP 0
#define SLOT_INIT 1
#define SLOT_DESTROY 2
#define SLOT_RESET 3
#define SLOT_SPARE 4
#define SLOT_FIND 5
#define SLOT_ADD 6
#define SLOT_INSERT 7
#define SLOT_DELETE 8
#define SLOT_COUNT 9
#define SLOT_SETITEM 10
#define SLOT_GETITEM 11
#define SLOT_FREEITEM 12
#define SLOT_SETFLAGS 13
#define SLOT_GETFLAGS 14
#define SLOT_SETHEIGHT 15
#define SLOT_GETHEIGHT 16
#define SLOT_GETTEXT 17
#define SLOT_DRAWITEM 18
#define SLOT_DRAWEMPTY 19
#define SLOT_TOTAL 20

// The store that the operations receive; its layout is the control's own.
typedef struct ItemStore ItemStore;

// Calling forms of the slots. A slot's operation passes through SLM_SETOP / SLM_GETOP as the
// function's address in lParam / the result.
typedef LONG (*SlotNopFn)(void);                                        // 0
typedef LONG (*SlotStoreFn)(ItemStore* store);                          // 1, 2, 3, 9
typedef LONG (*SlotFindFn)(ItemStore* store, LONG start, const ListItem* key);       // 5
typedef LONG (*SlotAddFn)(ItemStore* store, const ListItem* item);                   // 6
typedef LONG (*SlotPutFn)(ItemStore* store, LONG index, const ListItem* item);       // 7, 10
typedef LONG (*SlotIndexFn)(ItemStore* store, LONG index);                           // 8, 14, 16
typedef LONG (*SlotGetItemFn)(ItemStore* store, LONG index, ListItem* out);          // 11
typedef LONG (*SlotFreeItemFn)(ListItem* item);                                      // 12
typedef LONG (*SlotSetValueFn)(ItemStore* store, LONG index, LONG value);            // 13, 15
typedef WCHAR* (*SlotGetTextFn)(ItemStore* store, LONG index, UINT format);          // 17
typedef LONG (*SlotDrawFn)(HWND window, UINT msg, WPARAM wParam, DrawItemInfo* info); // 18, 19
