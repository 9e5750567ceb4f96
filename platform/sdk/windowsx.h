/* <windowsx.h>: the SDK's helper macros: drawing objects selected and deleted with their own
   types, window and control helpers that send the control's message, and the message crackers
   (HANDLE_MSG, HANDLE_WM_*, FORWARD_WM_*) that unpack wParam and lParam into a handler's named
   parameters. Written from the published reference; each is a macro over the interface. */
#pragma once
#ifdef RC_INVOKED
#include <winresrc.h>
#else
#include <windows.h>

/* ---- drawing objects ------------------------------------------------------------------- */
#define DeletePen(hpen) DeleteObject((HGDIOBJ)(HPEN)(hpen))
/* The result is the pen that was selected before. Keep it and select it back before DeletePen,
   because an object still selected into a device context must not be deleted. */
#define SelectPen(hdc, hpen) ((HPEN)SelectObject((hdc), (HGDIOBJ)(HPEN)(hpen)))
#define GetStockPen(i) ((HPEN)GetStockObject(i))
#define DeleteBrush(hbr) DeleteObject((HGDIOBJ)(HBRUSH)(hbr))
#define SelectBrush(hdc, hbr) ((HBRUSH)SelectObject((hdc), (HGDIOBJ)(HBRUSH)(hbr)))
#define GetStockBrush(i) ((HBRUSH)GetStockObject(i))
#define DeleteFont(hfont) DeleteObject((HGDIOBJ)(HFONT)(hfont))
#define SelectFont(hdc, hfont) ((HFONT)SelectObject((hdc), (HGDIOBJ)(HFONT)(hfont)))
#define GetStockFont(i) ((HFONT)GetStockObject(i))
#define DeleteBitmap(hbm) DeleteObject((HGDIOBJ)(HBITMAP)(hbm))
#define SelectBitmap(hdc, hbm) ((HBITMAP)SelectObject((hdc), (HGDIOBJ)(HBITMAP)(hbm)))
#define DeleteRgn(hrgn) DeleteObject((HGDIOBJ)(HRGN)(hrgn))
/* InflateRect grows a rectangle, so the negated amounts shrink it: 10,10,50,40 with dx 2 and dy 3
   becomes 12,13,48,37. The parentheses make an argument such as a + b negated as a whole. */
#define InsetRect(lprc, dx, dy) InflateRect((lprc), -(dx), -(dy))

/* ---- windows ----------------------------------------------------------------------------- */
#define GetWindowInstance(hwnd) ((HMODULE)GetWindowLongPtrW((hwnd), GWLP_HINSTANCE))
/* GetWindowLongW gives a signed LONG. The cast to DWORD keeps the bits but makes the value
   unsigned, so a style with the top bit set, such as WS_POPUP, is not negative in a comparison. */
#define GetWindowStyle(hwnd) ((DWORD)GetWindowLongW((hwnd), GWL_STYLE))
#define GetWindowExStyle(hwnd) ((DWORD)GetWindowLongW((hwnd), GWL_EXSTYLE))
#define GetWindowOwner(hwnd) GetWindow((hwnd), GW_OWNER)
/* Starts a walk over the direct children in Z order, topmost first: take this window, then
   GetNextSibling until it gives NULL. If the walk destroys windows, fetch the next sibling before
   destroying the current one. */
#define GetFirstChild(hwnd) GetWindow((hwnd), GW_CHILD)
#define GetFirstSibling(hwnd) GetWindow((hwnd), GW_HWNDFIRST)
#define GetLastSibling(hwnd) GetWindow((hwnd), GW_HWNDLAST)
#define GetNextSibling(hwnd) GetWindow((hwnd), GW_HWNDNEXT)
#define GetPrevSibling(hwnd) GetWindow((hwnd), GW_HWNDPREV)
#define GetWindowID(hwnd) GetDlgCtrlID(hwnd)
#define SetWindowRedraw(hwnd, fRedraw) \
    ((void)SendMessageW((hwnd), WM_SETREDRAW, (WPARAM)(BOOL)(fRedraw), 0L))
/* The result is the window procedure that was replaced. Keep it and pass unhandled messages to it
   with CallWindowProcW, not by a direct call, since the value may be a handle instead of a
   function address. */
#define SubclassWindow(hwnd, lpfn) \
    ((WNDPROC)SetWindowLongPtrW((hwnd), GWLP_WNDPROC, (LONG_PTR)(WNDPROC)(lpfn)))
/* The control uses the font but does not own it: the caller keeps the font alive as long as the
   control uses it, and deletes it afterwards. */
#define SetWindowFont(hwnd, hfont, fRedraw) \
    ((void)SendMessageW((hwnd), WM_SETFONT, (WPARAM)(HFONT)(hfont), (LPARAM)(BOOL)(fRedraw)))
#define GetWindowFont(hwnd) ((HFONT)SendMessageW((hwnd), WM_GETFONT, 0L, 0L))
/* GetKeyState returns a SHORT whose top bit marks a key that is down, so a pressed button reads as
   negative. The state is the one at the last message taken from the queue, not at this instant. */
#define IsLButtonDown() (GetKeyState(VK_LBUTTON) < 0)
/* Replaces the dialog procedure, which answers whether it handled a message, while SubclassWindow
   replaces the window procedure, which answers with the message's result. The two live in
   different slots and are not interchangeable. */
#define SubclassDialog(hwndDlg, lpfn) \
    ((DLGPROC)SetWindowLongPtrW((hwndDlg), DWLP_DLGPROC, (LONG_PTR)(DLGPROC)(lpfn)))
/* A dialog procedure returns this expression. For the messages listed, the dialog manager takes
   the procedure's own return value as the answer, so result is returned directly. For another
   message the answer is stored in DWLP_MSGRESULT and TRUE says it was handled: a WM_NOTIFY
   answered with 1 leaves 1 in the slot and returns TRUE. Use it last in the handler, since a
   nested message to the same dialog can overwrite the slot. msg is evaluated up to eight times. */
#define SetDlgMsgResult(hwnd, msg, result) \
    (((msg) == WM_CTLCOLORMSGBOX || (msg) == WM_CTLCOLOREDIT || (msg) == WM_CTLCOLORLISTBOX || \
      (msg) == WM_CTLCOLORBTN || (msg) == WM_CTLCOLORDLG || (msg) == WM_CTLCOLORSCROLLBAR ||  \
      (msg) == WM_CTLCOLORSTATIC || (msg) == WM_INITDIALOG)                                  \
         ? (BOOL)(result)                                                                     \
         : (SetWindowLongPtrW((hwnd), DWLP_MSGRESULT, (LPARAM)(LRESULT)(result)), TRUE))

/* ---- WM_COMMAND's parts ------------------------------------------------------------------ */
#define GET_WM_COMMAND_ID(wp, lp) ((int)LOWORD(wp))
#define GET_WM_COMMAND_HWND(wp, lp) ((HWND)(lp))
#define GET_WM_COMMAND_CMD(wp, lp) ((UINT)HIWORD(wp))
/* Expands to two arguments, wParam and lParam with the comma between them, so it fills both places
   in a SendMessageW call and cannot stand for one value. With id 100 and cmd 1 the first is
   0x00010064, from which GET_WM_COMMAND_ID gives 100 and GET_WM_COMMAND_CMD gives 1. */
#define GET_WM_COMMAND_MPS(id, hwnd, cmd) (WPARAM)MAKELONG(id, cmd), (LPARAM)(hwnd)
#define GET_WM_HSCROLL_CODE(wp, lp) ((int)LOWORD(wp))
/* The position is 16 bits and signed: 40000 arrives as 0x9C40 and reads as -25536. It has a
   meaning with SB_THUMBPOSITION and SB_THUMBTRACK; for a longer range, take the position from
   GetScrollInfo. */
#define GET_WM_HSCROLL_POS(wp, lp) ((int)(short)HIWORD(wp))
#define GET_WM_HSCROLL_HWND(wp, lp) ((HWND)(lp))
#define GET_WM_VSCROLL_CODE(wp, lp) ((int)LOWORD(wp))
#define GET_WM_VSCROLL_POS(wp, lp) ((int)(short)HIWORD(wp))
#define GET_WM_VSCROLL_HWND(wp, lp) ((HWND)(lp))

/* ---- controls: each sends its control's message ------------------------------------------ */
#define Static_Enable(hwnd, fEnable) EnableWindow((hwnd), (fEnable))
#define Static_GetText(hwnd, lpch, cchMax) GetWindowTextW((hwnd), (lpch), (cchMax))
/* The length leaves out the terminator, while cchMax of Static_GetText counts it: for a length of
   5 the buffer needs 6 characters. */
#define Static_GetTextLength(hwnd) GetWindowTextLengthW(hwnd)
#define Static_SetText(hwnd, lpsz) SetWindowTextW((hwnd), (lpsz))
#define Static_SetIcon(hwnd, hIcon) ((HICON)(UINT_PTR)SendMessageW((hwnd), STM_SETICON, (WPARAM)(HICON)(hIcon), 0L))
#define Static_GetIcon(hwnd, hIcon) ((HICON)(UINT_PTR)SendMessageW((hwnd), STM_GETICON, 0L, 0L))

#define Button_Enable(hwnd, fEnable) EnableWindow((hwnd), (fEnable))
#define Button_GetText(hwnd, lpch, cchMax) GetWindowTextW((hwnd), (lpch), (cchMax))
#define Button_GetTextLength(hwnd) GetWindowTextLengthW(hwnd)
#define Button_SetText(hwnd, lpsz) SetWindowTextW((hwnd), (lpsz))
/* The (int)(DWORD) casts, here and in many macros below, cut the LRESULT to 32 bits and then read
   it as signed, so an error result of -1 stays -1 where LRESULT has 64 bits. */
#define Button_GetCheck(hwnd) ((int)(DWORD)SendMessageW((hwnd), BM_GETCHECK, 0L, 0L))
#define Button_SetCheck(hwnd, check) ((void)SendMessageW((hwnd), BM_SETCHECK, (WPARAM)(int)(check), 0L))
#define Button_GetState(hwnd) ((int)(DWORD)SendMessageW((hwnd), BM_GETSTATE, 0L, 0L))
#define Button_SetState(hwnd, state) ((UINT)(DWORD)SendMessageW((hwnd), BM_SETSTATE, (WPARAM)(int)(state), 0L))
/* LOWORD keeps the button styles, which lie in the low 16 bits. fRedraw is reduced to 1 or 0
   first, so that a true value such as 0x10000 is not lost when MAKELPARAM cuts it to 16 bits. */
#define Button_SetStyle(hwnd, style, fRedraw) \
    ((void)SendMessageW((hwnd), BM_SETSTYLE, (WPARAM)LOWORD(style), MAKELPARAM(((fRedraw) ? TRUE : FALSE), 0)))

#define Edit_Enable(hwnd, fEnable) EnableWindow((hwnd), (fEnable))
#define Edit_GetText(hwnd, lpch, cchMax) GetWindowTextW((hwnd), (lpch), (cchMax))
#define Edit_GetTextLength(hwnd) GetWindowTextLengthW(hwnd)
#define Edit_SetText(hwnd, lpsz) SetWindowTextW((hwnd), (lpsz))
#define Edit_LimitText(hwnd, cchMax) ((void)SendMessageW((hwnd), EM_LIMITTEXT, (WPARAM)(cchMax), 0L))
#define Edit_GetLineCount(hwnd) ((int)(DWORD)SendMessageW((hwnd), EM_GETLINECOUNT, 0L, 0L))
/* EM_GETLINE finds the buffer's size in its first 16 bits, so cchMax is written there before the
   send; the comma operator fixes that order. The write is a whole int, so the buffer needs at
   least that many bytes even for a short line. The control copies the line without a terminator:
   for a buffer of 80 pass 79, and if 5 is returned set lpch[5] to 0. lpch is evaluated twice. */
#define Edit_GetLine(hwnd, line, lpch, cchMax) \
    ((*((int*)(lpch)) = (cchMax)), ((int)(DWORD)SendMessageW((hwnd), EM_GETLINE, (WPARAM)(int)(line), (LPARAM)(LPTSTR)(lpch))))
#define Edit_GetRect(hwnd, lprc) ((void)SendMessageW((hwnd), EM_GETRECT, 0L, (LPARAM)(RECT*)(lprc)))
/* The start is in the low word and the end, one past the last selected character, in the high
   word: characters 3 to 6 give 0x00070003. Equal words mean a caret without a selection. Positions
   above 65535 do not fit. */
#define Edit_GetSel(hwnd) ((DWORD)SendMessageW((hwnd), EM_GETSEL, 0L, 0L))
/* From 0 to -1 selects the whole text, and a start of -1 removes the selection. The view does not
   follow; Edit_ScrollCaret brings the caret into sight. */
#define Edit_SetSel(hwnd, ichStart, ichEnd) ((void)SendMessageW((hwnd), EM_SETSEL, (ichStart), (ichEnd)))
#define Edit_ReplaceSel(hwnd, lpszReplace) ((void)SendMessageW((hwnd), EM_REPLACESEL, 0L, (LPARAM)(LPCTSTR)(lpszReplace)))
#define Edit_GetModify(hwnd) ((BOOL)(DWORD)SendMessageW((hwnd), EM_GETMODIFY, 0L, 0L))
#define Edit_SetModify(hwnd, fModified) ((void)SendMessageW((hwnd), EM_SETMODIFY, (WPARAM)(UINT)(fModified), 0L))
#define Edit_ScrollCaret(hwnd) ((BOOL)(DWORD)SendMessageW((hwnd), EM_SCROLLCARET, 0, 0L))
#define Edit_LineFromChar(hwnd, ich) ((int)(DWORD)SendMessageW((hwnd), EM_LINEFROMCHAR, (WPARAM)(int)(ich), 0L))
/* The way back from Edit_LineFromChar: it gives the index of a line's first character. A line of
   -1 means the line with the caret, and a line past the end gives -1. */
#define Edit_LineIndex(hwnd, line) ((int)(DWORD)SendMessageW((hwnd), EM_LINEINDEX, (WPARAM)(int)(line), 0L))
#define Edit_LineLength(hwnd, line) ((int)(DWORD)SendMessageW((hwnd), EM_LINELENGTH, (WPARAM)(int)(line), 0L))
/* The vertical amount comes first here, but the message takes the horizontal one in wParam, so the
   two change places. Edit_Scroll(hwnd, 5, 0) scrolls by five lines. */
#define Edit_Scroll(hwnd, dv, dh) ((void)SendMessageW((hwnd), EM_LINESCROLL, (WPARAM)(dh), (LPARAM)(dv)))
#define Edit_CanUndo(hwnd) ((BOOL)(DWORD)SendMessageW((hwnd), EM_CANUNDO, 0L, 0L))
#define Edit_Undo(hwnd) ((BOOL)(DWORD)SendMessageW((hwnd), EM_UNDO, 0L, 0L))
#define Edit_EmptyUndoBuffer(hwnd) ((void)SendMessageW((hwnd), EM_EMPTYUNDOBUFFER, 0L, 0L))
#define Edit_SetPasswordChar(hwnd, ch) ((void)SendMessageW((hwnd), EM_SETPASSWORDCHAR, (WPARAM)(UINT)(ch), 0L))
#define Edit_GetPasswordChar(hwnd) ((TCHAR)(DWORD)SendMessageW((hwnd), EM_GETPASSWORDCHAR, 0L, 0L))
#define Edit_SetReadOnly(hwnd, fReadOnly) ((BOOL)(DWORD)SendMessageW((hwnd), EM_SETREADONLY, (WPARAM)(BOOL)(fReadOnly), 0L))
#define Edit_GetFirstVisibleLine(hwnd) ((int)(DWORD)SendMessageW((hwnd), EM_GETFIRSTVISIBLELINE, 0L, 0L))

/* SB_CTL, here and in the macros below, says that hwnd is itself the scroll bar, not a window with
   one on its edge. */
#define ScrollBar_Enable(hwnd, flags) EnableScrollBar((hwnd), SB_CTL, (flags))
#define ScrollBar_Show(hwnd, fShow) ShowWindow((hwnd), (fShow) ? SW_SHOWNORMAL : SW_HIDE)
#define ScrollBar_SetPos(hwnd, pos, fRedraw) SetScrollPos((hwnd), SB_CTL, (pos), (fRedraw))
#define ScrollBar_GetPos(hwnd) GetScrollPos((hwnd), SB_CTL)
#define ScrollBar_SetRange(hwnd, posMin, posMax, fRedraw) SetScrollRange((hwnd), SB_CTL, (posMin), (posMax), (fRedraw))
#define ScrollBar_GetRange(hwnd, lpposMin, lpposMax) GetScrollRange((hwnd), SB_CTL, (lpposMin), (lpposMax))

#define ListBox_Enable(hwnd, fEnable) EnableWindow((hwnd), (fEnable))
#define ListBox_GetCount(hwnd) ((int)(DWORD)SendMessageW((hwnd), LB_GETCOUNT, 0L, 0L))
#define ListBox_ResetContent(hwnd) ((BOOL)(DWORD)SendMessageW((hwnd), LB_RESETCONTENT, 0L, 0L))
/* The result is the index where the string landed, which in a sorted list need not be the last;
   use it for ListBox_SetItemData. LB_ERR (-1) and LB_ERRSPACE (-2) mean failure, so test for a
   negative value first. */
#define ListBox_AddString(hwnd, lpsz) ((int)(DWORD)SendMessageW((hwnd), LB_ADDSTRING, 0L, (LPARAM)(LPCTSTR)(lpsz)))
#define ListBox_InsertString(hwnd, index, lpsz) ((int)(DWORD)SendMessageW((hwnd), LB_INSERTSTRING, (WPARAM)(int)(index), (LPARAM)(LPCTSTR)(lpsz)))
/* Sends the same message as ListBox_AddString with a value in the string's place, so it suits an
   owner-drawn list without LBS_HASSTRINGS. A list that holds strings would read the value as a
   pointer to text. */
#define ListBox_AddItemData(hwnd, data) ((int)(DWORD)SendMessageW((hwnd), LB_ADDSTRING, 0L, (LPARAM)(data)))
#define ListBox_InsertItemData(hwnd, index, data) ((int)(DWORD)SendMessageW((hwnd), LB_INSERTSTRING, (WPARAM)(int)(index), (LPARAM)(data)))
/* Returns the number of items left. The items after it move down by one, so delete several from
   the highest index to the lowest: once 2 is deleted, the old 3 is 2. */
#define ListBox_DeleteString(hwnd, index) ((int)(DWORD)SendMessageW((hwnd), LB_DELETESTRING, (WPARAM)(int)(index), 0L))
#define ListBox_GetTextLen(hwnd, index) ((int)(DWORD)SendMessageW((hwnd), LB_GETTEXTLEN, (WPARAM)(int)(index), 0L))
#define ListBox_GetText(hwnd, index, lpszBuffer) ((int)(DWORD)SendMessageW((hwnd), LB_GETTEXT, (WPARAM)(int)(index), (LPARAM)(LPCTSTR)(lpszBuffer)))
/* Keeps the full pointer width, unlike the int results around it, so that item data can be a
   pointer. Data of -1 cannot be told from LB_ERR. */
#define ListBox_GetItemData(hwnd, index) ((LRESULT)(ULONG_PTR)SendMessageW((hwnd), LB_GETITEMDATA, (WPARAM)(int)(index), 0L))
#define ListBox_SetItemData(hwnd, index, data) ((int)(DWORD)SendMessageW((hwnd), LB_SETITEMDATA, (WPARAM)(int)(index), (LPARAM)(data)))
/* Matches the start of an item's text without regard to case. The search begins at the item after
   indexStart and wraps round to the top, so -1 searches from the first item. */
#define ListBox_FindString(hwnd, indexStart, lpszFind) ((int)(DWORD)SendMessageW((hwnd), LB_FINDSTRING, (WPARAM)(int)(indexStart), (LPARAM)(LPCTSTR)(lpszFind)))
#define ListBox_FindStringExact(hwnd, indexStart, lpszFind) ((int)(DWORD)SendMessageW((hwnd), LB_FINDSTRINGEXACT, (WPARAM)(int)(indexStart), (LPARAM)(LPCTSTR)(lpszFind)))
#define ListBox_SelectString(hwnd, indexStart, lpszFind) ((int)(DWORD)SendMessageW((hwnd), LB_SELECTSTRING, (WPARAM)(int)(indexStart), (LPARAM)(LPCTSTR)(lpszFind)))
#define ListBox_GetCurSel(hwnd) ((int)(DWORD)SendMessageW((hwnd), LB_GETCURSEL, 0L, 0L))
/* An index of -1 clears the selection and returns LB_ERR though nothing failed. The parent gets no
   LBN_SELCHANGE. */
#define ListBox_SetCurSel(hwnd, index) ((int)(DWORD)SendMessageW((hwnd), LB_SETCURSEL, (WPARAM)(int)(index), 0L))
#define ListBox_GetSel(hwnd, index) ((int)(DWORD)SendMessageW((hwnd), LB_GETSEL, (WPARAM)(int)(index), 0L))
#define ListBox_SetSel(hwnd, fSelect, index) ((int)(DWORD)SendMessageW((hwnd), LB_SETSEL, (WPARAM)(BOOL)(fSelect), (LPARAM)(index)))
#define ListBox_GetSelCount(hwnd) ((int)(DWORD)SendMessageW((hwnd), LB_GETSELCOUNT, 0L, 0L))
/* lpItems must have room for cItems ints; ListBox_GetSelCount gives the number needed. */
#define ListBox_GetSelItems(hwnd, cItems, lpItems) ((int)(DWORD)SendMessageW((hwnd), LB_GETSELITEMS, (WPARAM)(int)(cItems), (LPARAM)(int*)(lpItems)))
#define ListBox_GetTopIndex(hwnd) ((int)(DWORD)SendMessageW((hwnd), LB_GETTOPINDEX, 0L, 0L))
#define ListBox_SetTopIndex(hwnd, indexTop) ((int)(DWORD)SendMessageW((hwnd), LB_SETTOPINDEX, (WPARAM)(int)(indexTop), 0L))
#define ListBox_GetItemRect(hwnd, index, lprc) ((int)(DWORD)SendMessageW((hwnd), LB_GETITEMRECT, (WPARAM)(int)(index), (LPARAM)(RECT*)(lprc)))
#define ListBox_SetCaretIndex(hwnd, index) ((int)(DWORD)SendMessageW((hwnd), LB_SETCARETINDEX, (WPARAM)(int)(index), 0L))
#define ListBox_GetCaretIndex(hwnd) ((int)(DWORD)SendMessageW((hwnd), LB_GETCARETINDEX, 0L, 0L))
#define ListBox_SetItemHeight(hwnd, index, cy) ((int)(DWORD)SendMessageW((hwnd), LB_SETITEMHEIGHT, (WPARAM)(int)(index), MAKELPARAM((cy), 0)))
#define ListBox_GetItemHeight(hwnd, index) ((int)(DWORD)SendMessageW((hwnd), LB_GETITEMHEIGHT, (WPARAM)(int)(index), 0L))

#define ComboBox_Enable(hwnd, fEnable) EnableWindow((hwnd), (fEnable))
#define ComboBox_GetText(hwnd, lpch, cchMax) GetWindowTextW((hwnd), (lpch), (cchMax))
#define ComboBox_GetTextLength(hwnd) GetWindowTextLengthW(hwnd)
#define ComboBox_SetText(hwnd, lpsz) SetWindowTextW((hwnd), (lpsz))
#define ComboBox_GetCount(hwnd) ((int)(DWORD)SendMessageW((hwnd), CB_GETCOUNT, 0L, 0L))
#define ComboBox_ResetContent(hwnd) ((int)(DWORD)SendMessageW((hwnd), CB_RESETCONTENT, 0L, 0L))
#define ComboBox_AddString(hwnd, lpsz) ((int)(DWORD)SendMessageW((hwnd), CB_ADDSTRING, 0L, (LPARAM)(LPCTSTR)(lpsz)))
#define ComboBox_InsertString(hwnd, index, lpsz) ((int)(DWORD)SendMessageW((hwnd), CB_INSERTSTRING, (WPARAM)(int)(index), (LPARAM)(LPCTSTR)(lpsz)))
#define ComboBox_AddItemData(hwnd, data) ((int)(DWORD)SendMessageW((hwnd), CB_ADDSTRING, 0L, (LPARAM)(data)))
#define ComboBox_InsertItemData(hwnd, index, data) ((int)(DWORD)SendMessageW((hwnd), CB_INSERTSTRING, (WPARAM)(int)(index), (LPARAM)(data)))
#define ComboBox_DeleteString(hwnd, index) ((int)(DWORD)SendMessageW((hwnd), CB_DELETESTRING, (WPARAM)(int)(index), 0L))
#define ComboBox_GetLBTextLen(hwnd, index) ((int)(DWORD)SendMessageW((hwnd), CB_GETLBTEXTLEN, (WPARAM)(int)(index), 0L))
#define ComboBox_GetLBText(hwnd, index, lpszBuffer) ((int)(DWORD)SendMessageW((hwnd), CB_GETLBTEXT, (WPARAM)(int)(index), (LPARAM)(LPCTSTR)(lpszBuffer)))
#define ComboBox_GetItemData(hwnd, index) ((LRESULT)(ULONG_PTR)SendMessageW((hwnd), CB_GETITEMDATA, (WPARAM)(int)(index), 0L))
#define ComboBox_SetItemData(hwnd, index, data) ((int)(DWORD)SendMessageW((hwnd), CB_SETITEMDATA, (WPARAM)(int)(index), (LPARAM)(data)))
#define ComboBox_FindString(hwnd, indexStart, lpszFind) ((int)(DWORD)SendMessageW((hwnd), CB_FINDSTRING, (WPARAM)(int)(indexStart), (LPARAM)(LPCTSTR)(lpszFind)))
#define ComboBox_FindStringExact(hwnd, indexStart, lpszFind) ((int)(DWORD)SendMessageW((hwnd), CB_FINDSTRINGEXACT, (WPARAM)(int)(indexStart), (LPARAM)(LPCTSTR)(lpszFind)))
#define ComboBox_SelectString(hwnd, indexStart, lpszSelect) ((int)(DWORD)SendMessageW((hwnd), CB_SELECTSTRING, (WPARAM)(int)(indexStart), (LPARAM)(LPCTSTR)(lpszSelect)))
#define ComboBox_GetCurSel(hwnd) ((int)(DWORD)SendMessageW((hwnd), CB_GETCURSEL, 0L, 0L))
/* An index of -1 clears the selection. The parent gets no CBN_SELCHANGE, so code that depends on
   the choice must be run by the caller. */
#define ComboBox_SetCurSel(hwnd, index) ((int)(DWORD)SendMessageW((hwnd), CB_SETCURSEL, (WPARAM)(int)(index), 0L))
#define ComboBox_ShowDropdown(hwnd, fShow) ((BOOL)(DWORD)SendMessageW((hwnd), CB_SHOWDROPDOWN, (WPARAM)(BOOL)(fShow), 0L))
#define ComboBox_GetDroppedState(hwnd) ((BOOL)(DWORD)SendMessageW((hwnd), CB_GETDROPPEDSTATE, 0L, 0L))
/* The rectangle is in screen coordinates; convert it before using it inside a window. */
#define ComboBox_GetDroppedControlRect(hwnd, lprc) ((void)SendMessageW((hwnd), CB_GETDROPPEDCONTROLRECT, 0L, (LPARAM)(RECT*)(lprc)))
/* The 0 in wParam asks about the list's items; the height of the selection field would need -1
   there. */
#define ComboBox_GetItemHeight(hwnd) ((int)(DWORD)SendMessageW((hwnd), CB_GETITEMHEIGHT, 0L, 0L))

/* ---- message crackers -------------------------------------------------------------------- */
/* In a window procedure whose parameters are named hwnd, wParam and lParam:
       HANDLE_MSG(hwnd, WM_PAINT, OnPaint);
   is the case for the message, calling the handler with the message's parts and returning
   what the message's reference says the procedure returns. */
#define HANDLE_MSG(hwnd, message, fn) \
    case (message):                   \
        return HANDLE_##message((hwnd), (wParam), (lParam), (fn))

/* BOOL Cls_OnCreate(HWND hwnd, LPCREATESTRUCT lpCreateStruct) */
#define HANDLE_WM_CREATE(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (LPCREATESTRUCT)(lParam)) ? 0L : (LRESULT)-1L)
/* In the FORWARD_ macros fn takes a window procedure's four parameters, as DefWindowProcW does,
   and the macro packs the parts back into wParam and lParam. In the HANDLE_ macros fn is the
   handler that takes the parts. */
#define FORWARD_WM_CREATE(hwnd, lpCreateStruct, fn) \
    (BOOL)(DWORD)(fn)((hwnd), WM_CREATE, 0L, (LPARAM)(LPCREATESTRUCT)(lpCreateStruct))
/* BOOL Cls_OnNCCreate(HWND hwnd, LPCREATESTRUCT lpCreateStruct) */
#define HANDLE_WM_NCCREATE(hwnd, wParam, lParam, fn) \
    (LRESULT)(DWORD)(BOOL)(fn)((hwnd), (LPCREATESTRUCT)(lParam))
/* void Cls_OnDestroy(HWND hwnd) */
#define HANDLE_WM_DESTROY(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define FORWARD_WM_DESTROY(hwnd, fn) (void)(fn)((hwnd), WM_DESTROY, 0L, 0L)
/* void Cls_OnNCDestroy(HWND hwnd) */
#define HANDLE_WM_NCDESTROY(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
/* void Cls_OnClose(HWND hwnd) */
#define HANDLE_WM_CLOSE(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
/* With DefWindowProcW as fn this destroys the window, so hwnd may be gone on return. A handler
   that asks the user first forwards after a yes and otherwise just returns. */
#define FORWARD_WM_CLOSE(hwnd, fn) (void)(fn)((hwnd), WM_CLOSE, 0L, 0L)
/* void Cls_OnPaint(HWND hwnd) */
#define HANDLE_WM_PAINT(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
/* For a handler that paints nothing itself: DefWindowProcW validates the update region, and while
   the region stays invalid WM_PAINT keeps coming. */
#define FORWARD_WM_PAINT(hwnd, fn) (void)(fn)((hwnd), WM_PAINT, 0L, 0L)
/* BOOL Cls_OnEraseBkgnd(HWND hwnd, HDC hdc) */
#define HANDLE_WM_ERASEBKGND(hwnd, wParam, lParam, fn) (LRESULT)(DWORD)(BOOL)(fn)((hwnd), (HDC)(wParam))
#define FORWARD_WM_ERASEBKGND(hwnd, hdc, fn) (BOOL)(DWORD)(fn)((hwnd), WM_ERASEBKGND, (WPARAM)(HDC)(hdc), 0L)
/* void Cls_OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify) */
#define HANDLE_WM_COMMAND(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (int)(LOWORD(wParam)), (HWND)(lParam), (UINT)HIWORD(wParam)), 0L)
/* MAKEWPARAM keeps the low 16 bits of both parts, so id and codeNotify must fit in a word to come
   back whole from HANDLE_WM_COMMAND. */
#define FORWARD_WM_COMMAND(hwnd, id, hwndCtl, codeNotify, fn) \
    (void)(fn)((hwnd), WM_COMMAND, MAKEWPARAM((UINT)(id), (UINT)(codeNotify)), (LPARAM)(HWND)(hwndCtl))
/* void Cls_OnSysCommand(HWND hwnd, UINT cmd, int x, int y) */
#define HANDLE_WM_SYSCOMMAND(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)), 0L)
/* MAKELPARAM keeps the low 16 bits of both values: x -5 and y 10 pack to 0x000AFFFB, and the
   (int)(short) in HANDLE_WM_SYSCOMMAND widens 0xFFFB back to -5. */
#define FORWARD_WM_SYSCOMMAND(hwnd, cmd, x, y, fn) \
    (void)(fn)((hwnd), WM_SYSCOMMAND, (WPARAM)(UINT)(cmd), MAKELPARAM((x), (y)))
/* void Cls_OnTimer(HWND hwnd, UINT id) */
#define HANDLE_WM_TIMER(hwnd, wParam, lParam, fn) ((fn)((hwnd), (UINT)(wParam)), 0L)
#define FORWARD_WM_TIMER(hwnd, id, fn) (void)(fn)((hwnd), WM_TIMER, (WPARAM)(UINT)(id), 0L)
/* void Cls_OnSize(HWND hwnd, UINT state, int cx, int cy) */
#define HANDLE_WM_SIZE(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)), 0L)
/* The width goes in the low word and the height in the high one: 800 by 600 packs to 0x02580320. */
#define FORWARD_WM_SIZE(hwnd, state, cx, cy, fn) \
    (void)(fn)((hwnd), WM_SIZE, (WPARAM)(UINT)(state), MAKELPARAM((cx), (cy)))
/* void Cls_OnMove(HWND hwnd, int x, int y) */
#define HANDLE_WM_MOVE(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)), 0L)
/* void Cls_OnShowWindow(HWND hwnd, BOOL fShow, UINT status) */
#define HANDLE_WM_SHOWWINDOW(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (BOOL)(wParam), (UINT)(lParam)), 0L)
/* void Cls_OnEnable(HWND hwnd, BOOL fEnable) */
#define HANDLE_WM_ENABLE(hwnd, wParam, lParam, fn) ((fn)((hwnd), (BOOL)(wParam)), 0L)
/* void Cls_OnActivate(HWND hwnd, UINT state, HWND hwndActDeact, BOOL fMinimized) */
#define HANDLE_WM_ACTIVATE(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)LOWORD(wParam), (HWND)(lParam), (BOOL)HIWORD(wParam)), 0L)
/* fMinimized shares wParam with state, in the high word. HANDLE_WM_ACTIVATE hands that word on as
   it is, so test it for nonzero and not for equality with TRUE. */
#define FORWARD_WM_ACTIVATE(hwnd, state, hwndActDeact, fMinimized, fn) \
    (void)(fn)((hwnd), WM_ACTIVATE, MAKEWPARAM((state), (fMinimized)), (LPARAM)(HWND)(hwndActDeact))
/* void Cls_OnSetFocus(HWND hwnd, HWND hwndOldFocus) */
#define HANDLE_WM_SETFOCUS(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HWND)(wParam)), 0L)
#define FORWARD_WM_SETFOCUS(hwnd, hwndOldFocus, fn) (void)(fn)((hwnd), WM_SETFOCUS, (WPARAM)(HWND)(hwndOldFocus), 0L)
/* void Cls_OnKillFocus(HWND hwnd, HWND hwndNewFocus) */
#define HANDLE_WM_KILLFOCUS(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HWND)(wParam)), 0L)
#define FORWARD_WM_KILLFOCUS(hwnd, hwndNewFocus, fn) (void)(fn)((hwnd), WM_KILLFOCUS, (WPARAM)(HWND)(hwndNewFocus), 0L)
/* void Cls_OnKey(HWND hwnd, UINT vk, BOOL fDown, int cRepeat, UINT flags) */
#define HANDLE_WM_KEYDOWN(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), TRUE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
/* Calls a handler of the same form as HANDLE_WM_KEYDOWN, with FALSE for fDown, so one function can
   serve both messages and must test fDown to tell them apart. */
#define HANDLE_WM_KEYUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), FALSE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
/* There is no fDown parameter, because the choice of macro already says it. A repeat count of 1
   with flags 0x4000 packs to 0x40000001, which HANDLE_WM_KEYDOWN splits into the same two values. */
#define FORWARD_WM_KEYDOWN(hwnd, vk, cRepeat, flags, fn) \
    (void)(fn)((hwnd), WM_KEYDOWN, (WPARAM)(UINT)(vk), MAKELPARAM((cRepeat), (flags)))
#define FORWARD_WM_KEYUP(hwnd, vk, cRepeat, flags, fn) \
    (void)(fn)((hwnd), WM_KEYUP, (WPARAM)(UINT)(vk), MAKELPARAM((cRepeat), (flags)))
/* void Cls_OnSysKey(HWND hwnd, UINT vk, BOOL fDown, int cRepeat, UINT flags) */
#define HANDLE_WM_SYSKEYDOWN(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), TRUE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define HANDLE_WM_SYSKEYUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), FALSE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
/* void Cls_OnChar(HWND hwnd, TCHAR ch, int cRepeat) */
#define HANDLE_WM_CHAR(hwnd, wParam, lParam, fn) ((fn)((hwnd), (TCHAR)(wParam), (int)(short)LOWORD(lParam)), 0L)
/* The high word is set to 0, so the scan code and key flags of the original message are not passed
   on; fn sees the character and the repeat count. */
#define FORWARD_WM_CHAR(hwnd, ch, cRepeat, fn) \
    (void)(fn)((hwnd), WM_CHAR, (WPARAM)(TCHAR)(ch), MAKELPARAM((cRepeat), 0))
/* void Cls_OnMouseMove(HWND hwnd, int x, int y, UINT keyFlags) */
#define HANDLE_WM_MOUSEMOVE(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
/* x and y may be negative, as when a window that has captured the mouse gets positions left of or
   above its client area; the sign survives the packing. */
#define FORWARD_WM_MOUSEMOVE(hwnd, x, y, keyFlags, fn) \
    (void)(fn)((hwnd), WM_MOUSEMOVE, (WPARAM)(UINT)(keyFlags), MAKELPARAM((x), (y)))
/* void Cls_OnLButtonDown(HWND hwnd, BOOL fDoubleClick, int x, int y, UINT keyFlags) */
#define HANDLE_WM_LBUTTONDOWN(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), FALSE, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
/* Arrives in place of the second button-down, and only for a window class with CS_DBLCLKS. The
   order is down, up, double click, up, so the handler has already run once with fDoubleClick
   FALSE. */
#define HANDLE_WM_LBUTTONDBLCLK(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), TRUE, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
/* fDoubleClick is not part of wParam or lParam: it picks which of the two messages is sent on. */
#define FORWARD_WM_LBUTTONDOWN(hwnd, fDoubleClick, x, y, keyFlags, fn)                             \
    (void)(fn)((hwnd), (fDoubleClick) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, (WPARAM)(UINT)(keyFlags), \
               MAKELPARAM((x), (y)))
/* void Cls_OnLButtonUp(HWND hwnd, int x, int y, UINT keyFlags) */
#define HANDLE_WM_LBUTTONUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
#define FORWARD_WM_LBUTTONUP(hwnd, x, y, keyFlags, fn) \
    (void)(fn)((hwnd), WM_LBUTTONUP, (WPARAM)(UINT)(keyFlags), MAKELPARAM((x), (y)))
/* void Cls_OnRButtonDown(HWND hwnd, BOOL fDoubleClick, int x, int y, UINT keyFlags) */
#define HANDLE_WM_RBUTTONDOWN(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), FALSE, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_RBUTTONDBLCLK(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), TRUE, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
/* void Cls_OnRButtonUp(HWND hwnd, int x, int y, UINT flags) */
#define HANDLE_WM_RBUTTONUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
/* void Cls_OnMouseWheel(HWND hwnd, int xPos, int yPos, int zDelta, UINT fwKeys) */
#define HANDLE_WM_MOUSEWHEEL(hwnd, wParam, lParam, fn)                                           \
    ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (int)(short)HIWORD(wParam), \
          (UINT)(short)LOWORD(wParam)),                                                          \
     0L)
/* void Cls_OnHScroll(HWND hwnd, HWND hwndCtl, UINT code, int pos) */
#define HANDLE_WM_HSCROLL(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (HWND)(lParam), (UINT)(LOWORD(wParam)), (int)(short)HIWORD(wParam)), 0L)
/* pos is cut to 16 bits on packing, so a position outside -32768 to 32767 does not come back whole
   from HANDLE_WM_HSCROLL. */
#define FORWARD_WM_HSCROLL(hwnd, hwndCtl, code, pos, fn) \
    (void)(fn)((hwnd), WM_HSCROLL, MAKEWPARAM((UINT)(int)(code), (UINT)(int)(pos)), (LPARAM)(HWND)(hwndCtl))
/* void Cls_OnVScroll(HWND hwnd, HWND hwndCtl, UINT code, int pos) */
#define HANDLE_WM_VSCROLL(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (HWND)(lParam), (UINT)(LOWORD(wParam)), (int)(short)HIWORD(wParam)), 0L)
#define FORWARD_WM_VSCROLL(hwnd, hwndCtl, code, pos, fn) \
    (void)(fn)((hwnd), WM_VSCROLL, MAKEWPARAM((UINT)(int)(code), (UINT)(int)(pos)), (LPARAM)(HWND)(hwndCtl))
/* BOOL Cls_OnInitDialog(HWND hwnd, HWND hwndFocus, LPARAM lParam) */
#define HANDLE_WM_INITDIALOG(hwnd, wParam, lParam, fn) \
    (LRESULT)(DWORD)(UINT)(BOOL)(fn)((hwnd), (HWND)(wParam), lParam)
/* void Cls_OnDrawItem(HWND hwnd, const DRAWITEMSTRUCT* lpDrawItem) */
#define HANDLE_WM_DRAWITEM(hwnd, wParam, lParam, fn) ((fn)((hwnd), (const DRAWITEMSTRUCT*)(lParam)), 0L)
/* void Cls_OnMeasureItem(HWND hwnd, MEASUREITEMSTRUCT* lpMeasureItem) */
#define HANDLE_WM_MEASUREITEM(hwnd, wParam, lParam, fn) ((fn)((hwnd), (MEASUREITEMSTRUCT*)(lParam)), 0L)
/* HBRUSH Cls_OnCtlColor(HWND hwnd, HDC hdc, HWND hwndChild, int type) */
#define HANDLE_WM_CTLCOLORMSGBOX(hwnd, wParam, lParam, fn) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_MSGBOX)
/* The CTLCOLOR_ constant is added by the macro, so one handler can serve the whole WM_CTLCOLOR
   group and tell the kinds apart by type. The system does not delete the brush returned, so return
   one that is kept, not a new one for each message. */
#define HANDLE_WM_CTLCOLOREDIT(hwnd, wParam, lParam, fn) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_EDIT)
#define HANDLE_WM_CTLCOLORLISTBOX(hwnd, wParam, lParam, fn) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_LISTBOX)
#define HANDLE_WM_CTLCOLORBTN(hwnd, wParam, lParam, fn) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_BTN)
#define HANDLE_WM_CTLCOLORDLG(hwnd, wParam, lParam, fn) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_DLG)
#define HANDLE_WM_CTLCOLORSCROLLBAR(hwnd, wParam, lParam, fn) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_SCROLLBAR)
#define HANDLE_WM_CTLCOLORSTATIC(hwnd, wParam, lParam, fn) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_STATIC)
/* void Cls_OnGetMinMaxInfo(HWND hwnd, LPMINMAXINFO lpMinMaxInfo) */
#define HANDLE_WM_GETMINMAXINFO(hwnd, wParam, lParam, fn) ((fn)((hwnd), (LPMINMAXINFO)(lParam)), 0L)
/* BOOL Cls_OnWindowPosChanging(HWND hwnd, LPWINDOWPOS lpwpos) */
#define HANDLE_WM_WINDOWPOSCHANGING(hwnd, wParam, lParam, fn) \
    (LRESULT)(DWORD)(BOOL)(fn)((hwnd), (LPWINDOWPOS)(lParam))
/* void Cls_OnWindowPosChanged(HWND hwnd, const LPWINDOWPOS lpwpos) */
#define HANDLE_WM_WINDOWPOSCHANGED(hwnd, wParam, lParam, fn) ((fn)((hwnd), (const LPWINDOWPOS)(lParam)), 0L)
/* LRESULT Cls_OnNotify(HWND hwnd, int idFrom, NMHDR* pnmhdr) */
#define HANDLE_WM_NOTIFY(hwnd, wParam, lParam, fn) (fn)((hwnd), (int)(wParam), (NMHDR*)(lParam))
/* Hands back fn's result at full width, as HANDLE_WM_NOTIFY does with its handler's, because the
   meaning of the answer depends on the notification code. */
#define FORWARD_WM_NOTIFY(hwnd, idFrom, pnmhdr, fn) \
    (LRESULT)(fn)((hwnd), WM_NOTIFY, (WPARAM)(int)(idFrom), (LPARAM)(NMHDR*)(pnmhdr))
/* void Cls_OnSetFont(HWND hwndCtl, HFONT hfont, BOOL fRedraw) */
#define HANDLE_WM_SETFONT(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HFONT)(wParam), (BOOL)(lParam)), 0L)
/* HFONT Cls_OnGetFont(HWND hwnd) */
#define HANDLE_WM_GETFONT(hwnd, wParam, lParam, fn) (LRESULT)(UINT_PTR)(HFONT)(fn)(hwnd)
/* UINT Cls_OnGetDlgCode(HWND hwnd, LPMSG lpmsg) */
#define HANDLE_WM_GETDLGCODE(hwnd, wParam, lParam, fn) (LRESULT)(DWORD)(UINT)(fn)((hwnd), (LPMSG)(lParam))
/* void Cls_OnInitMenuPopup(HWND hwnd, HMENU hMenu, UINT item, BOOL fSystemMenu) */
#define HANDLE_WM_INITMENUPOPUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (HMENU)(wParam), (UINT)LOWORD(lParam), (BOOL)HIWORD(lParam)), 0L)
/* void Cls_OnInitMenu(HWND hwnd, HMENU hMenu) */
#define HANDLE_WM_INITMENU(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HMENU)(wParam)), 0L)
/* void Cls_OnMenuSelect(HWND hwnd, HMENU hmenu, int item, HMENU hmenuPopup, UINT flags) */
#define HANDLE_WM_MENUSELECT(hwnd, wParam, lParam, fn)                                              \
    ((fn)((hwnd), (HMENU)(lParam), (int)(LOWORD(wParam)),                                           \
          (HIWORD(wParam) & MF_POPUP) ? GetSubMenu((HMENU)(lParam), LOWORD(wParam)) : NULL,         \
          (UINT)(((short)HIWORD(wParam) == -1) ? 0xFFFFFFFF : HIWORD(wParam))),                     \
     0L)
/* DWORD Cls_OnMenuChar(HWND hwnd, UINT ch, UINT flags, HMENU hmenu) */
#define HANDLE_WM_MENUCHAR(hwnd, wParam, lParam, fn) \
    (LRESULT)(DWORD)(fn)((hwnd), (UINT)(LOWORD(wParam)), (UINT)HIWORD(wParam), (HMENU)(lParam))
/* void Cls_OnContextMenu(HWND hwnd, HWND hwndContext, UINT xPos, UINT yPos) */
#define HANDLE_WM_CONTEXTMENU(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (HWND)(wParam), (UINT)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
/* void Cls_OnSettingChange(HWND hwnd, LPCTSTR lpszSectionName) */
#define HANDLE_WM_SETTINGCHANGE(hwnd, wParam, lParam, fn) ((fn)((hwnd), (LPCTSTR)(lParam)), 0L)
#endif
