// The message name table of the log: the system's window messages, the shell's menu bar
// message, and the list control's messages and notifications.
#include "platform/backend/headless/message_names.h"

#include <cstdio>

namespace headless {

namespace {

using K = ParamKind;

// Supplies the log with a name and display kinds for a message number. messageInfo() scans one
// constant table, then tries a computed range for the colour messages, and otherwise returns an
// entry with a null name and hexadecimal kinds. messageName() builds on that result: it returns
// the plain name, adds the colour index for the colour range, or formats the bare number. The
// colour range bounds are used by both functions and must stay the same in each. Nothing here is
// modified at run time, so the functions need no set-up and can be called in any order.
struct Entry {
    // The lookup key. Zero is an ordinary value here, since WM_NULL has its own row, so it cannot
    // serve as an end marker.
    UINT number;
    // Handed out by value. The name inside it points to a string literal, so it stays valid for
    // the whole run.
    MessageInfo info;
};

// Within a row the three kinds stand for wParam, lParam and result, in that order. Results that
// are handles or packed values, such as the font of WM_GETFONT or the brush of the WM_CTLCOLOR
// messages, are Hex, while counts, indices and flags are mostly Signed so that -1 reads as -1.
// Rows need no sorting because the lookup is a linear scan, but if two rows share a number only
// the first is ever found.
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
    {WM_CANCELMODE, {"WM_CANCELMODE", K::Hex, K::Hex, K::Signed}},
    {WM_GETMINMAXINFO, {"WM_GETMINMAXINFO", K::Hex, K::Hex, K::Signed}},
    {WM_WINDOWPOSCHANGING, {"WM_WINDOWPOSCHANGING", K::Hex, K::Hex, K::Signed}},
    {WM_WINDOWPOSCHANGED, {"WM_WINDOWPOSCHANGED", K::Hex, K::Hex, K::Signed}},
    {WM_NOTIFY, {"WM_NOTIFY", K::Hex, K::Hex, K::Signed}},
    {WM_NCCREATE, {"WM_NCCREATE", K::Hex, K::Create, K::Signed}},
    {WM_NCDESTROY, {"WM_NCDESTROY", K::Hex, K::Hex, K::Signed}},
    {WM_NCCALCSIZE, {"WM_NCCALCSIZE", K::Hex, K::Hex, K::Signed}},
    {WM_GETDLGCODE, {"WM_GETDLGCODE", K::Hex, K::Hex, K::Hex}},
    {WM_SETFONT, {"WM_SETFONT", K::Hex, K::Hex, K::Signed}},
    {WM_GETFONT, {"WM_GETFONT", K::Hex, K::Hex, K::Hex}},
    {WM_KEYDOWN, {"WM_KEYDOWN", K::Hex, K::Hex, K::Signed}},
    {WM_KEYUP, {"WM_KEYUP", K::Hex, K::Hex, K::Signed}},
    {WM_CHAR, {"WM_CHAR", K::Hex, K::Hex, K::Signed}},
    {WM_SYSKEYDOWN, {"WM_SYSKEYDOWN", K::Hex, K::Hex, K::Signed}},
    {WM_SYSKEYUP, {"WM_SYSKEYUP", K::Hex, K::Hex, K::Signed}},
    {WM_INITDIALOG, {"WM_INITDIALOG", K::Hex, K::Hex, K::Signed}},
    {WM_COMMAND, {"WM_COMMAND", K::Hex, K::Hex, K::Signed}},
    {WM_SYSCOMMAND, {"WM_SYSCOMMAND", K::Hex, K::Hex, K::Signed}},
    {WM_TIMER, {"WM_TIMER", K::Hex, K::Hex, K::Signed}},
    {WM_INITMENUPOPUP, {"WM_INITMENUPOPUP", K::Hex, K::Hex, K::Signed}},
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
    {STM_SETIMAGE, {"STM_SETIMAGE", K::Hex, K::Hex, K::Hex}},
    {STM_GETIMAGE, {"STM_GETIMAGE", K::Hex, K::Hex, K::Hex}},
    // The standard controls' messages.
    {WM_DRAWITEM, {"WM_DRAWITEM", K::Hex, K::Hex, K::Signed}},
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
    {SHCMBM_GETSUBMENU, {"SHCMBM_GETSUBMENU", K::Hex, K::Hex, K::Hex}},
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
// Counts colour indices, not messages: each index takes two numbers, so the range covers 22
// messages, 0x10030 to 0x10045. It lies in the gap between SLM_SETCURSEL (0x10023) and SLM_SETOP
// (0x10060) in the table.
constexpr UINT SLM_COLOR_COUNT = 11;

}  // namespace

// Always returns a usable MessageInfo. An unknown number is reported through a null name, which
// callers must test before they print it.
MessageInfo messageInfo(UINT message) {
    // The table is searched before the colour range, so a row added with a number inside that
    // range would take precedence over the computed answer.
    for (const Entry& e : MESSAGES)
        if (e.number == message) return e.info;
    // The upper bound is exclusive: 0x10030 + 22 = 0x10046 is the first number past the pairs.
    if (message >= SLM_COLOR_FIRST && message < SLM_COLOR_FIRST + 2 * SLM_COLOR_COUNT) {
        // Even offsets set a colour and odd offsets read it. For 0x10035 the offset is 5, which is
        // odd, so the message is SLM_GETCOLOR.
        bool set = (message - SLM_COLOR_FIRST) % 2 == 0;
        // The two differ in the result as well as the name: the getter's result is shown in
        // hexadecimal, the setter's as a signed number.
        return set ? MessageInfo{"SLM_SETCOLOR", K::Hex, K::Hex, K::Signed}
                   : MessageInfo{"SLM_GETCOLOR", K::Hex, K::Hex, K::Hex};
    }
    // Hexadecimal suits all three values here because nothing is known about what they hold.
    return {nullptr, K::Hex, K::Hex, K::Hex};
}

// Returns an owned string, so the result does not depend on the local buffer used to format it.
std::string messageName(UINT message) {
    // The lookup decides whether the number is known, and the branches below only choose how to
    // write it.
    MessageInfo info = messageInfo(message);
    // Large enough for each format used below: the longest colour name, "SLM_SETCOLOR(10)", takes
    // 17 bytes with its terminator, and an eight-digit number takes 11.
    char buffer[32];
    // This repeats the range test of messageInfo(), because the returned info carries the name but
    // not the colour index.
    if (info.name && message >= SLM_COLOR_FIRST && message < SLM_COLOR_FIRST + 2 * SLM_COLOR_COUNT) {
        // Both members of a pair give the same index through integer division: 0x10034 and 0x10035
        // have offsets 4 and 5, so they become SLM_SETCOLOR(2) and SLM_GETCOLOR(2).
        std::snprintf(buffer, sizeof buffer, "%s(%u)", info.name, (message - SLM_COLOR_FIRST) / 2);
        return buffer;
    }
    // Must come after the colour branch, which would otherwise never be reached and the index
    // would be lost from the log.
    if (info.name) return info.name;
    // The width is only a minimum, so no digits are dropped. 0x0401 prints as "0x0401" and 0x10063
    // as "0x10063".
    std::snprintf(buffer, sizeof buffer, message > 0xFFFF ? "0x%05X" : "0x%04X", message);
    return buffer;
}

}  // namespace headless
