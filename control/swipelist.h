// The swipe list: a kinetic-scrolling list of text rows, the window class "SWIPE_ROW_PANEL".
// Clients drive it with the messages below; it tells its parent of glides by posted
// notifications. Items live in a store whose operations a client can replace slot by slot.
#pragma once

#include "platform/winapi.h"

// ---- class registration ----------------------------------------------------------------------

#define SWIPELIST_CLASSNAME TEXT("SWIPE_ROW_PANEL")

// Registers the class for the instance; the class atom, 0 on failure.
extern "C" ATOM registerSwipeListClass(HINSTANCE instance);

// ---- messages --------------------------------------------------------------------------------

#define SLM_RESETCONTENT 0x10001   // -, -                  -> 0
#define SLM_ADDITEM 0x10002        // -, ListItem*          -> 0 or SL_ERR_FAIL
#define SLM_INSERTITEM 0x10003     // index, ListItem*      -> 0 or SL_ERR_FAIL
#define SLM_DELETEITEM 0x10004     // index, -              -> 0 or SL_ERR_FAIL
#define SLM_FINDSTRING 0x10005     // start, ListItem* key  -> index, -1 or SL_ERR_FAIL
#define SLM_GETITEMFLAGS 0x10006   // index, -              -> flags, 0 for a bad index
#define SLM_SETITEMFLAGS 0x10007   // index, flags          -> 0 or SL_ERR_FAIL
#define SLM_GETCOUNT 0x10008       // -, -                  -> number of items
#define SLM_GETITEMRECT 0x10009    // index or -1, RECT*    -> 0
#define SLM_GETITEMHEIGHT 0x10011  // index or -1, -        -> the effective height
#define SLM_SETITEMHEIGHT 0x10012  // index or -1, height   -> 0 or SL_ERR_FAIL
#define SLM_GETITEM 0x10013        // index, ListItem* out  -> 0 or SL_ERR_FAIL
#define SLM_SETITEM 0x10014        // index, ListItem*      -> 0 or SL_ERR_FAIL
#define SLM_FREEITEM 0x10015       // -, ListItem*          -> 0
#define SLM_GETTOPINDEX 0x10020    // -, -                  -> topIndex
#define SLM_SETTOPINDEX 0x10021    // index, -              -> 0, or -1 out of range
#define SLM_GETCURSEL 0x10022      // -, -                  -> currentIndex
#define SLM_SETCURSEL 0x10023      // index, -              -> 0, or -1 out of range
#define SLM_SETCOLOR(i) (0x10030 + 2 * (i))  // -, COLORREF -> 0
#define SLM_GETCOLOR(i) (0x10031 + 2 * (i))  // -, -        -> COLORREF
#define SLM_SETOP 0x10060          // slot, operation       -> 0 (SL_ERR_FAIL for a bad slot)
#define SLM_GETOP 0x10061          // slot, -               -> operation (0 for a bad slot)
#define SLM_ISDRAGGING 0x10062     // -, -                  -> dragging
#define SLM_SETOPTIONS 0x10064     // bits to clear, bits to set -> 0
#define SLM_GETOPTIONS 0x10065     // mask, -               -> options AND mask
#define SLM_CANCELPRESS 0x10066    // -, -                  -> 0

// Notifications posted to the parent, wParam and lParam 0.
#define SLN_SCROLLSTART 0x500
#define SLN_SCROLLEND 0x501

// ---- colours (index i of SLM_SETCOLOR / SLM_GETCOLOR) ------------------------------------------

#define SLC_EMPTYBK 0         // background of empty rows
#define SLC_TEXT 1            // item text
#define SLC_SPARE2 2          // stored and returned only
#define SLC_SHADOW 3          // item text shadow
#define SLC_ITEMBK 4          // item background
#define SLC_LINE 5            // separator line at an item's bottom
#define SLC_PRESSEDTEXT 6     // text of the pressed item
#define SLC_SPARE7 7          // stored and returned only
#define SLC_PRESSEDSHADOW 8   // text shadow of the pressed item
#define SLC_PRESSEDBK 9       // background of the pressed item
#define SLC_PRESSEDLINE 10    // separator line of the pressed item
#define SLC_COUNT 11

// ---- options, styles, item flags ---------------------------------------------------------------

#define SLO_LOOP 0x2    // circular list: the first item follows the last
#define SLO_SHADOW 0x4  // item text with a one-pixel shadow

// Text layout, in the low byte of the window style; in each pair the first bit wins.
#define SLS_CENTER 0x01
#define SLS_RIGHT 0x02
#define SLS_VCENTER 0x04
#define SLS_BOTTOM 0x08
#define SLS_WORDBREAK 0x10
#define SLS_SINGLELINE 0x20
#define SLS_END_ELLIPSIS 0x40
#define SLS_WORD_ELLIPSIS 0x80

#define SLIF_OWNHEIGHT 0x2  // the item's own height applies

// ---- results -----------------------------------------------------------------------------------

#define SL_ERR_FAIL (-100)     // bad index, exhausted memory, missing record
#define SL_ERR_NOMEM (-101)    // the glide's request could not be allocated
#define SL_ERR_NOTHREAD (-102) // the glide's worker could not be started

// ---- items -------------------------------------------------------------------------------------

// One item; the same record carries items in and out of the control.
struct ListItem {
    DWORD flags;  // SLIF_OWNHEIGHT; every other bit is the client's, kept unchanged
    LONG height;  // own height in pixels, counts only with SLIF_OWNHEIGHT
    WCHAR* text;  // zero-terminated UTF-16, or null
};

// The record handed to the draw operations, valid during one call.
struct DrawItemInfo {
    HDC dc;               // the back buffer: every draw operation draws here
    RECT* rect;           // the row: left 0, top y, right client width, bottom y + height
    HBRUSH itemBrush;     // solid, SLC_ITEMBK
    HBRUSH pressedBrush;  // solid, SLC_PRESSEDBK
    HBRUSH emptyBrush;    // solid, SLC_EMPTYBK
    HPEN linePen;         // solid, 1 pixel, SLC_LINE
    HPEN pressedLinePen;  // solid, 1 pixel, SLC_PRESSEDLINE
    LONG index;           // item index of the row; set before item rows only
};

// ---- operation slots ---------------------------------------------------------------------------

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
struct ItemStore;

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
