// The message name table of the log: the system's window messages, the standard controls'
// and the dialog manager's, the shell's, the device's own messages to its windows, and the
// list control's messages and notifications.
#include "platform/backend/headless/message_names.h"

#include "platform/controls/listbox_internal.h"
#include "platform/shell/shell_private.h"

#include <cstdio>

namespace headless {

namespace {

using K = ParamKind;

// One row of the table: a message number and what messageInfo hands back for it. It is a plain
// aggregate of constants, so the whole table can be constexpr and needs no setup before the first
// lookup. Rows are built by position, so the order of the fields here and in MessageInfo is part
// of the table's format.
struct Entry {
    // Kept at the full width of UINT and compared whole. The list control's messages lie above
    // 0xFFFF, so cutting a number to 16 bits would turn 0x10001 (SLM_RESETCONTENT) into 1, which
    // is WM_CREATE.
    UINT number;
    // Filled as name, wParam, lParam, result. The last three share one type, so swapped kinds
    // compile without complaint and only show up as wrongly printed parameters. The name must be a
    // literal or otherwise outlive the table, since only its pointer is kept.
    MessageInfo info;
};

// The kinds follow what each message carries: WM_GETTEXT takes a count (Signed), a buffer the
// window fills (TextOut) and returns a length (Signed). Point also serves sizes packed as two
// words, as in WM_SIZE. Hex is the choice for handles, flags, packed words and unused parameters,
// and for pointers that are not plainly text: the lParam of LB_ADDSTRING and CB_ADDSTRING can be
// item data in an owner-drawn control, so it must not be read as a string. Text makes the log
// follow the pointer, so use it only where the parameter is a UTF-16 text or null.
constexpr Entry MESSAGES[] = {
    {WM_NULL, {"WM_NULL", K::Hex, K::Hex, K::Hex}},
    {WM_CREATE, {"WM_CREATE", K::Hex, K::Create, K::Signed}},
    {WM_DESTROY, {"WM_DESTROY", K::Hex, K::Hex, K::Signed}},
    {WM_MOVE, {"WM_MOVE", K::Hex, K::Point, K::Signed}},
    {WM_SIZE, {"WM_SIZE", K::Hex, K::Point, K::Signed}},
    {WM_ACTIVATE, {"WM_ACTIVATE", K::Hex, K::Hex, K::Signed}},
    {WM_SETFOCUS, {"WM_SETFOCUS", K::Hex, K::Hex, K::Signed}},
    {WM_KILLFOCUS, {"WM_KILLFOCUS", K::Hex, K::Hex, K::Signed}},
    {WM_ENABLE, {"WM_ENABLE", K::Hex, K::Hex, K::Signed}},
    {WM_SETREDRAW, {"WM_SETREDRAW", K::Hex, K::Hex, K::Signed}},
    {WM_SETTEXT, {"WM_SETTEXT", K::Hex, K::Text, K::Signed}},
    {WM_GETTEXT, {"WM_GETTEXT", K::Signed, K::TextOut, K::Signed}},
    {WM_GETTEXTLENGTH, {"WM_GETTEXTLENGTH", K::Hex, K::Hex, K::Signed}},
    {WM_PAINT, {"WM_PAINT", K::Hex, K::Hex, K::Signed}},
    {WM_CLOSE, {"WM_CLOSE", K::Hex, K::Hex, K::Signed}},
    {WM_QUIT, {"WM_QUIT", K::Signed, K::Hex, K::Signed}},
    {WM_ERASEBKGND, {"WM_ERASEBKGND", K::Hex, K::Hex, K::Signed}},
    {WM_SHOWWINDOW, {"WM_SHOWWINDOW", K::Hex, K::Hex, K::Signed}},
    {WM_SETTINGCHANGE, {"WM_SETTINGCHANGE", K::Hex, K::Text, K::Signed}},
    {WM_ACTIVATEAPP, {"WM_ACTIVATEAPP", K::Hex, K::Hex, K::Signed}},
    {WM_CANCELMODE, {"WM_CANCELMODE", K::Hex, K::Hex, K::Signed}},
    {WM_MOUSEACTIVATE, {"WM_MOUSEACTIVATE", K::Hex, K::Hex, K::Signed}},
    {WM_GETMINMAXINFO, {"WM_GETMINMAXINFO", K::Hex, K::Hex, K::Signed}},
    {WM_NEXTDLGCTL, {"WM_NEXTDLGCTL", K::Hex, K::Hex, K::Signed}},
    {WM_WINDOWPOSCHANGING, {"WM_WINDOWPOSCHANGING", K::Hex, K::Hex, K::Signed}},
    {WM_WINDOWPOSCHANGED, {"WM_WINDOWPOSCHANGED", K::Hex, K::Hex, K::Signed}},
    {WM_NOTIFY, {"WM_NOTIFY", K::Hex, K::Hex, K::Signed}},
    {WM_CONTEXTMENU, {"WM_CONTEXTMENU", K::Hex, K::Point, K::Signed}},
    {WM_DISPLAYCHANGE, {"WM_DISPLAYCHANGE", K::Signed, K::Point, K::Signed}},
    {WM_NCCREATE, {"WM_NCCREATE", K::Hex, K::Create, K::Signed}},
    {WM_NCDESTROY, {"WM_NCDESTROY", K::Hex, K::Hex, K::Signed}},
    {WM_NCCALCSIZE, {"WM_NCCALCSIZE", K::Hex, K::Hex, K::Signed}},
    {WM_NCHITTEST, {"WM_NCHITTEST", K::Hex, K::Point, K::Signed}},
    {WM_NCPAINT, {"WM_NCPAINT", K::Hex, K::Hex, K::Signed}},
    {WM_NCACTIVATE, {"WM_NCACTIVATE", K::Hex, K::Hex, K::Signed}},
    {WM_GETDLGCODE, {"WM_GETDLGCODE", K::Hex, K::Hex, K::Hex}},
    {WM_NCLBUTTONDOWN, {"WM_NCLBUTTONDOWN", K::Hex, K::Point, K::Signed}},
    {WM_NCMOUSEMOVE, {"WM_NCMOUSEMOVE", K::Hex, K::Point, K::Signed}},
    {WM_NCLBUTTONUP, {"WM_NCLBUTTONUP", K::Hex, K::Point, K::Signed}},
    {WM_SETFONT, {"WM_SETFONT", K::Hex, K::Hex, K::Signed}},
    {WM_GETFONT, {"WM_GETFONT", K::Hex, K::Hex, K::Hex}},
    {WM_KEYDOWN, {"WM_KEYDOWN", K::Hex, K::Hex, K::Signed}},
    {WM_KEYUP, {"WM_KEYUP", K::Hex, K::Hex, K::Signed}},
    {WM_CHAR, {"WM_CHAR", K::Hex, K::Hex, K::Signed}},
    {WM_SYSKEYDOWN, {"WM_SYSKEYDOWN", K::Hex, K::Hex, K::Signed}},
    {WM_SYSKEYUP, {"WM_SYSKEYUP", K::Hex, K::Hex, K::Signed}},
    {WM_SYSCHAR, {"WM_SYSCHAR", K::Hex, K::Hex, K::Signed}},
    {WM_INITDIALOG, {"WM_INITDIALOG", K::Hex, K::Hex, K::Signed}},
    {WM_COMMAND, {"WM_COMMAND", K::Hex, K::Hex, K::Signed}},
    {WM_SYSCOMMAND, {"WM_SYSCOMMAND", K::Hex, K::Hex, K::Signed}},
    {WM_TIMER, {"WM_TIMER", K::Hex, K::Hex, K::Signed}},
    {WM_HSCROLL, {"WM_HSCROLL", K::Hex, K::Hex, K::Signed}},
    {WM_VSCROLL, {"WM_VSCROLL", K::Hex, K::Hex, K::Signed}},
    {WM_INITMENUPOPUP, {"WM_INITMENUPOPUP", K::Hex, K::Hex, K::Signed}},
    {WM_INITMENU, {"WM_INITMENU", K::Hex, K::Hex, K::Signed}},
    {WM_MENUSELECT, {"WM_MENUSELECT", K::Hex, K::Hex, K::Signed}},
    {WM_MENUCHAR, {"WM_MENUCHAR", K::Hex, K::Hex, K::Hex}},
    {WM_UNINITMENUPOPUP, {"WM_UNINITMENUPOPUP", K::Hex, K::Hex, K::Signed}},
    {WM_CTLCOLORSTATIC, {"WM_CTLCOLORSTATIC", K::Hex, K::Hex, K::Hex}},
    {WM_MOUSEMOVE, {"WM_MOUSEMOVE", K::Hex, K::Point, K::Signed}},
    {WM_LBUTTONDOWN, {"WM_LBUTTONDOWN", K::Hex, K::Point, K::Signed}},
    {WM_LBUTTONUP, {"WM_LBUTTONUP", K::Hex, K::Point, K::Signed}},
    {WM_LBUTTONDBLCLK, {"WM_LBUTTONDBLCLK", K::Hex, K::Point, K::Signed}},
    {WM_RBUTTONDOWN, {"WM_RBUTTONDOWN", K::Hex, K::Point, K::Signed}},
    {WM_RBUTTONUP, {"WM_RBUTTONUP", K::Hex, K::Point, K::Signed}},
    {WM_RBUTTONDBLCLK, {"WM_RBUTTONDBLCLK", K::Hex, K::Point, K::Signed}},
    {WM_MOUSEWHEEL, {"WM_MOUSEWHEEL", K::Hex, K::Point, K::Signed}},
    {WM_CAPTURECHANGED, {"WM_CAPTURECHANGED", K::Hex, K::Hex, K::Signed}},
    {WM_ENTERMENULOOP, {"WM_ENTERMENULOOP", K::Hex, K::Hex, K::Signed}},
    {WM_EXITMENULOOP, {"WM_EXITMENULOOP", K::Hex, K::Hex, K::Signed}},
    {STM_SETIMAGE, {"STM_SETIMAGE", K::Hex, K::Hex, K::Hex}},
    {STM_GETIMAGE, {"STM_GETIMAGE", K::Hex, K::Hex, K::Hex}},
    // The standard controls' messages.
    {WM_DRAWITEM, {"WM_DRAWITEM", K::Hex, K::Hex, K::Signed}},
    {WM_MEASUREITEM, {"WM_MEASUREITEM", K::Hex, K::Hex, K::Signed}},
    {WM_VKEYTOITEM, {"WM_VKEYTOITEM", K::Hex, K::Hex, K::Signed}},
    {WM_CHARTOITEM, {"WM_CHARTOITEM", K::Hex, K::Hex, K::Signed}},
    {WM_CTLCOLORMSGBOX, {"WM_CTLCOLORMSGBOX", K::Hex, K::Hex, K::Hex}},
    {WM_CTLCOLOREDIT, {"WM_CTLCOLOREDIT", K::Hex, K::Hex, K::Hex}},
    {WM_CTLCOLORLISTBOX, {"WM_CTLCOLORLISTBOX", K::Hex, K::Hex, K::Hex}},
    {WM_CTLCOLORBTN, {"WM_CTLCOLORBTN", K::Hex, K::Hex, K::Hex}},
    {WM_CTLCOLORDLG, {"WM_CTLCOLORDLG", K::Hex, K::Hex, K::Hex}},
    {WM_CTLCOLORSCROLLBAR, {"WM_CTLCOLORSCROLLBAR", K::Hex, K::Hex, K::Hex}},
    {WM_CUT, {"WM_CUT", K::Hex, K::Hex, K::Signed}},
    {WM_COPY, {"WM_COPY", K::Hex, K::Hex, K::Signed}},
    {WM_PASTE, {"WM_PASTE", K::Hex, K::Hex, K::Signed}},
    {WM_CLEAR, {"WM_CLEAR", K::Hex, K::Hex, K::Signed}},
    {WM_UNDO, {"WM_UNDO", K::Hex, K::Hex, K::Signed}},
    {BM_GETCHECK, {"BM_GETCHECK", K::Hex, K::Hex, K::Signed}},
    {BM_SETCHECK, {"BM_SETCHECK", K::Signed, K::Hex, K::Signed}},
    {BM_GETSTATE, {"BM_GETSTATE", K::Hex, K::Hex, K::Hex}},
    {BM_SETSTATE, {"BM_SETSTATE", K::Signed, K::Hex, K::Signed}},
    {BM_SETSTYLE, {"BM_SETSTYLE", K::Hex, K::Signed, K::Signed}},
    {BM_CLICK, {"BM_CLICK", K::Hex, K::Hex, K::Signed}},
    {BM_GETIMAGE, {"BM_GETIMAGE", K::Hex, K::Hex, K::Hex}},
    {BM_SETIMAGE, {"BM_SETIMAGE", K::Hex, K::Hex, K::Hex}},
    {EM_GETSEL, {"EM_GETSEL", K::Hex, K::Hex, K::Hex}},
    {EM_SETSEL, {"EM_SETSEL", K::Signed, K::Signed, K::Signed}},
    {EM_SCROLLCARET, {"EM_SCROLLCARET", K::Hex, K::Hex, K::Signed}},
    {EM_GETMODIFY, {"EM_GETMODIFY", K::Hex, K::Hex, K::Signed}},
    {EM_SETMODIFY, {"EM_SETMODIFY", K::Signed, K::Hex, K::Signed}},
    {EM_GETLINECOUNT, {"EM_GETLINECOUNT", K::Hex, K::Hex, K::Signed}},
    {EM_LINEINDEX, {"EM_LINEINDEX", K::Signed, K::Hex, K::Signed}},
    {EM_LINELENGTH, {"EM_LINELENGTH", K::Signed, K::Hex, K::Signed}},
    {EM_REPLACESEL, {"EM_REPLACESEL", K::Signed, K::Text, K::Signed}},
    {EM_GETLINE, {"EM_GETLINE", K::Signed, K::Hex, K::Signed}},
    {EM_LIMITTEXT, {"EM_LIMITTEXT", K::Signed, K::Hex, K::Signed}},
    {EM_CANUNDO, {"EM_CANUNDO", K::Hex, K::Hex, K::Signed}},
    {EM_UNDO, {"EM_UNDO", K::Hex, K::Hex, K::Signed}},
    {EM_LINEFROMCHAR, {"EM_LINEFROMCHAR", K::Signed, K::Hex, K::Signed}},
    {EM_SETPASSWORDCHAR, {"EM_SETPASSWORDCHAR", K::Hex, K::Hex, K::Signed}},
    {EM_SETREADONLY, {"EM_SETREADONLY", K::Signed, K::Hex, K::Signed}},
    {EM_GETLIMITTEXT, {"EM_GETLIMITTEXT", K::Hex, K::Hex, K::Signed}},
    {EM_GETRECT, {"EM_GETRECT", K::Hex, K::Hex, K::Signed}},
    {EM_SCROLL, {"EM_SCROLL", K::Signed, K::Hex, K::Hex}},
    {EM_LINESCROLL, {"EM_LINESCROLL", K::Signed, K::Signed, K::Signed}},
    {EM_EMPTYUNDOBUFFER, {"EM_EMPTYUNDOBUFFER", K::Hex, K::Hex, K::Signed}},
    {EM_GETFIRSTVISIBLELINE, {"EM_GETFIRSTVISIBLELINE", K::Hex, K::Hex, K::Signed}},
    {EM_GETPASSWORDCHAR, {"EM_GETPASSWORDCHAR", K::Hex, K::Hex, K::Hex}},
    {SBM_SETPOS, {"SBM_SETPOS", K::Signed, K::Signed, K::Signed}},
    {SBM_GETPOS, {"SBM_GETPOS", K::Hex, K::Hex, K::Signed}},
    {SBM_SETRANGE, {"SBM_SETRANGE", K::Signed, K::Signed, K::Signed}},
    {SBM_GETRANGE, {"SBM_GETRANGE", K::Hex, K::Hex, K::Signed}},
    {SBM_ENABLE_ARROWS, {"SBM_ENABLE_ARROWS", K::Hex, K::Hex, K::Signed}},
    {SBM_SETRANGEREDRAW, {"SBM_SETRANGEREDRAW", K::Signed, K::Signed, K::Signed}},
    {SBM_SETSCROLLINFO, {"SBM_SETSCROLLINFO", K::Signed, K::Hex, K::Signed}},
    {SBM_GETSCROLLINFO, {"SBM_GETSCROLLINFO", K::Signed, K::Hex, K::Signed}},
    {CB_ADDSTRING, {"CB_ADDSTRING", K::Hex, K::Hex, K::Signed}},
    {CB_DELETESTRING, {"CB_DELETESTRING", K::Signed, K::Hex, K::Signed}},
    {CB_GETCOUNT, {"CB_GETCOUNT", K::Hex, K::Hex, K::Signed}},
    {CB_GETCURSEL, {"CB_GETCURSEL", K::Hex, K::Hex, K::Signed}},
    {CB_GETLBTEXT, {"CB_GETLBTEXT", K::Signed, K::Hex, K::Signed}},
    {CB_GETLBTEXTLEN, {"CB_GETLBTEXTLEN", K::Signed, K::Hex, K::Signed}},
    {CB_INSERTSTRING, {"CB_INSERTSTRING", K::Signed, K::Hex, K::Signed}},
    {CB_RESETCONTENT, {"CB_RESETCONTENT", K::Hex, K::Hex, K::Signed}},
    {CB_FINDSTRING, {"CB_FINDSTRING", K::Signed, K::Hex, K::Signed}},
    {CB_SELECTSTRING, {"CB_SELECTSTRING", K::Signed, K::Hex, K::Signed}},
    {CB_SETCURSEL, {"CB_SETCURSEL", K::Signed, K::Hex, K::Signed}},
    {CB_SHOWDROPDOWN, {"CB_SHOWDROPDOWN", K::Hex, K::Hex, K::Signed}},
    {CB_GETITEMDATA, {"CB_GETITEMDATA", K::Signed, K::Hex, K::Hex}},
    {CB_SETITEMDATA, {"CB_SETITEMDATA", K::Signed, K::Hex, K::Signed}},
    {CB_GETDROPPEDCONTROLRECT, {"CB_GETDROPPEDCONTROLRECT", K::Hex, K::Hex, K::Signed}},
    {CB_GETITEMHEIGHT, {"CB_GETITEMHEIGHT", K::Signed, K::Hex, K::Signed}},
    {CB_GETDROPPEDSTATE, {"CB_GETDROPPEDSTATE", K::Hex, K::Hex, K::Signed}},
    {CB_FINDSTRINGEXACT, {"CB_FINDSTRINGEXACT", K::Signed, K::Hex, K::Signed}},
    {LB_ADDSTRING, {"LB_ADDSTRING", K::Hex, K::Hex, K::Signed}},
    {LB_INSERTSTRING, {"LB_INSERTSTRING", K::Signed, K::Hex, K::Signed}},
    {LB_DELETESTRING, {"LB_DELETESTRING", K::Signed, K::Hex, K::Signed}},
    {LB_RESETCONTENT, {"LB_RESETCONTENT", K::Hex, K::Hex, K::Signed}},
    {LB_SETSEL, {"LB_SETSEL", K::Signed, K::Signed, K::Signed}},
    {LB_SETCURSEL, {"LB_SETCURSEL", K::Signed, K::Hex, K::Signed}},
    {LB_GETSEL, {"LB_GETSEL", K::Signed, K::Hex, K::Signed}},
    {LB_GETCURSEL, {"LB_GETCURSEL", K::Hex, K::Hex, K::Signed}},
    {LB_GETTEXT, {"LB_GETTEXT", K::Signed, K::Hex, K::Signed}},
    {LB_GETTEXTLEN, {"LB_GETTEXTLEN", K::Signed, K::Hex, K::Signed}},
    {LB_GETCOUNT, {"LB_GETCOUNT", K::Hex, K::Hex, K::Signed}},
    {LB_SELECTSTRING, {"LB_SELECTSTRING", K::Signed, K::Hex, K::Signed}},
    {LB_GETTOPINDEX, {"LB_GETTOPINDEX", K::Hex, K::Hex, K::Signed}},
    {LB_FINDSTRING, {"LB_FINDSTRING", K::Signed, K::Hex, K::Signed}},
    {LB_GETSELCOUNT, {"LB_GETSELCOUNT", K::Hex, K::Hex, K::Signed}},
    {LB_GETSELITEMS, {"LB_GETSELITEMS", K::Signed, K::Hex, K::Signed}},
    {LB_SETTOPINDEX, {"LB_SETTOPINDEX", K::Signed, K::Hex, K::Signed}},
    {LB_GETITEMRECT, {"LB_GETITEMRECT", K::Signed, K::Hex, K::Signed}},
    {LB_GETITEMDATA, {"LB_GETITEMDATA", K::Signed, K::Hex, K::Hex}},
    {LB_SETITEMDATA, {"LB_SETITEMDATA", K::Signed, K::Hex, K::Signed}},
    {LB_SETCARETINDEX, {"LB_SETCARETINDEX", K::Signed, K::Hex, K::Signed}},
    {LB_GETCARETINDEX, {"LB_GETCARETINDEX", K::Hex, K::Hex, K::Signed}},
    {LB_SETITEMHEIGHT, {"LB_SETITEMHEIGHT", K::Signed, K::Signed, K::Signed}},
    {LB_GETITEMHEIGHT, {"LB_GETITEMHEIGHT", K::Signed, K::Hex, K::Signed}},
    {LB_FINDSTRINGEXACT, {"LB_FINDSTRINGEXACT", K::Signed, K::Hex, K::Signed}},
    {LB_ITEMFROMPOINT, {"LB_ITEMFROMPOINT", K::Hex, K::Point, K::Hex}},
    {DM_GETDEFID, {"DM_GETDEFID", K::Hex, K::Hex, K::Hex}},
    {DM_SETDEFID, {"DM_SETDEFID", K::Signed, K::Hex, K::Signed}},
    {DM_REPOSITION, {"DM_REPOSITION", K::Hex, K::Hex, K::Signed}},
    {SHCMBM_GETSUBMENU, {"SHCMBM_GETSUBMENU", K::Hex, K::Hex, K::Hex}},
    // The device's own messages to its windows.
    {shell::MBM_PRESSBUTTON, {"MBM_PRESSBUTTON", K::Signed, K::Hex, K::Signed}},
    {lbx::LBX_COMBO_CLOSE, {"LBX_COMBO_CLOSE", K::Hex, K::Hex, K::Signed}},
    // The list control's notifications and messages.
    {0x500, {"SLN_SCROLLSTART", K::Hex, K::Hex, K::Signed}},
    {0x501, {"SLN_SCROLLEND", K::Hex, K::Hex, K::Signed}},
    {0x502, {"SLN_ITEMTAP", K::Signed, K::Point, K::Signed}},
    {0x503, {"SLN_TOPCHANGED", K::Signed, K::Hex, K::Signed}},
    {0x10001, {"SLM_RESETCONTENT", K::Hex, K::Hex, K::Signed}},
    {0x10002, {"SLM_ADDITEM", K::Hex, K::Hex, K::Signed}},
    {0x10003, {"SLM_INSERTITEM", K::Signed, K::Hex, K::Signed}},
    {0x10004, {"SLM_DELETEITEM", K::Signed, K::Hex, K::Signed}},
    {0x10005, {"SLM_FINDSTRING", K::Signed, K::Hex, K::Signed}},
    {0x10006, {"SLM_GETITEMFLAGS", K::Signed, K::Hex, K::Hex}},
    {0x10007, {"SLM_SETITEMFLAGS", K::Signed, K::Hex, K::Signed}},
    {0x10008, {"SLM_GETCOUNT", K::Hex, K::Hex, K::Signed}},
    {0x10009, {"SLM_GETITEMRECT", K::Signed, K::Hex, K::Signed}},
    {0x10011, {"SLM_GETITEMHEIGHT", K::Signed, K::Hex, K::Signed}},
    {0x10012, {"SLM_SETITEMHEIGHT", K::Signed, K::Signed, K::Signed}},
    {0x10013, {"SLM_GETITEM", K::Signed, K::Hex, K::Signed}},
    {0x10014, {"SLM_SETITEM", K::Signed, K::Hex, K::Signed}},
    {0x10015, {"SLM_FREEITEM", K::Hex, K::Hex, K::Signed}},
    {0x10020, {"SLM_GETTOPINDEX", K::Hex, K::Hex, K::Signed}},
    {0x10021, {"SLM_SETTOPINDEX", K::Signed, K::Hex, K::Signed}},
    {0x10022, {"SLM_GETCURSEL", K::Hex, K::Hex, K::Signed}},
    {0x10023, {"SLM_SETCURSEL", K::Signed, K::Hex, K::Signed}},
    {0x10060, {"SLM_SETOP", K::Signed, K::Hex, K::Signed}},
    {0x10061, {"SLM_GETOP", K::Signed, K::Hex, K::Hex}},
    {0x10062, {"SLM_ISDRAGGING", K::Hex, K::Hex, K::Signed}},
    {0x10064, {"SLM_SETOPTIONS", K::Hex, K::Hex, K::Signed}},
    {0x10065, {"SLM_GETOPTIONS", K::Hex, K::Hex, K::Hex}},
    {0x10066, {"SLM_CANCELPRESS", K::Hex, K::Hex, K::Signed}},
};

// The colour messages come in pairs, one pair per colour index.
constexpr UINT SLM_COLOR_FIRST = 0x10030;
// Counts colour indices, not messages: each index takes two numbers, so the range is 2 * 11 = 22
// long and runs from 0x10030 to 0x10045. It fits the gap the table leaves between 0x10023 and
// 0x10060. Raising the count moves the end by two per index, and the range must stay clear of the
// table's own numbers.
constexpr UINT SLM_COLOR_COUNT = 11;

}  // namespace

// Looks the number up in the table first, then works out the colour messages by arithmetic, and
// otherwise returns a record with a null name. The result is returned by value, but its name
// points to a string literal and stays valid for the whole run. Only the number is looked at, not
// the window's class, so a number has one meaning here whichever window receives it.
MessageInfo messageInfo(UINT message) {
    // A linear search, so rows may stand in any order and be grouped by subject. If two rows had
    // the same number the earlier one would win, and nothing would report the duplicate.
    for (const Entry& e : MESSAGES)
        if (e.number == message) return e.info;
    // The upper bound is exclusive: 0x10045 is the last colour message and 0x10046 is already
    // unknown. The lower bound must be tested before the subtraction below, which is unsigned and
    // would wrap for smaller numbers.
    if (message >= SLM_COLOR_FIRST && message < SLM_COLOR_FIRST + 2 * SLM_COLOR_COUNT) {
        // Within a pair the even offset sets and the odd one gets: 0x10030 and 0x10031 are set and
        // get for index 0, 0x10032 and 0x10033 for index 1.
        bool set = (message - SLM_COLOR_FIRST) % 2 == 0;
        // The two differ in the result only: the getter's is shown in hexadecimal, as a colour
        // reads best, the setter's as a signed number. The name carries no index here; messageName
        // adds it.
        return set ? MessageInfo{"SLM_SETCOLOR", K::Hex, K::Hex, K::Signed}
                   : MessageInfo{"SLM_GETCOLOR", K::Hex, K::Hex, K::Hex};
    }
    // Callers must test name before using it as a string. The kinds are still filled in, so an
    // unknown message's parameters can be logged as raw hexadecimal numbers without a special
    // case.
    return {nullptr, K::Hex, K::Hex, K::Hex};
}

// Builds the text in one of three forms: a colour message's name with its index, a table name as
// it stands, or the number itself. The result is therefore never empty for an unknown message.
std::string messageName(UINT message) {
    MessageInfo info = messageInfo(message);
    // Holds only the two formatted forms. The longest colour name, SLM_SETCOLOR(10), takes 16
    // characters and a 32-bit number at most 10, each plus the terminator. Plain table names do
    // not pass through it, so they may be longer.
    char buffer[32];
    // Must come before the plain-name return, or all the indices would log alike. The bounds
    // repeat those in messageInfo and have to change with them. A table row placed inside this
    // range would also get an index appended to its name.
    if (info.name && message >= SLM_COLOR_FIRST && message < SLM_COLOR_FIRST + 2 * SLM_COLOR_COUNT) {
        // Halving the offset drops the set or get bit and leaves the index: 0x10033 has offset 3,
        // so it is a getter with index 1 and reads SLM_GETCOLOR(1).
        std::snprintf(buffer, sizeof buffer, "%s(%u)", info.name, (message - SLM_COLOR_FIRST) / 2);
        return buffer;
    }
    // The test is needed because a std::string may not be built from a null pointer.
    if (info.name) return info.name;
    // The width is a minimum that pads with zeros and never cuts digits: 0x3FF reads 0x03FF,
    // 0x10024 reads 0x10024, and a number of eight digits keeps them all.
    std::snprintf(buffer, sizeof buffer, message > 0xFFFF ? "0x%05X" : "0x%04X", message);
    // The characters are copied into the returned string, so nothing refers to the local buffer
    // afterwards.
    return buffer;
}

}  // namespace headless
