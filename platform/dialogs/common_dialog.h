// What the common dialogs share: the calling thread's extended error, the full-screen frame
// (the work area above the shell's menu bar, as the handheld shows its common dialogs), rows
// of controls laid out top to bottom, the modal run, the program's hook, and the colour grid
// the colour dialog is made of.
#pragma once

#include "platform/winapi.h"

#include <functional>
#include <string>
#include <vector>

namespace cdlg {

void setError(DWORD code);

// Lengths of the layout, px at 96 dpi.
constexpr int PAD = 4;
constexpr int ROW = 22;     // a row of an edit, a drop-down list or a button
constexpr int LABEL = 14;   // a line of a label
constexpr int BUTTON_WIDTH = 64;

// The checks every record gets before its dialog shows: a hook asked for is given (else
// CDERR_NOHOOK), the owner is a window (else CDERR_DIALOGFAILURE). Sets the error; true when
// the record may go on.
bool usable(HWND owner, bool hookAsked, bool hookGiven);
// Shows a dialog that fills the work area above the menu bar: state in its DWLP_USER, the
// controls and their first contents from build, WM_INITDIALOG with the caller's record, then
// the modal run with the focus on focusId. IDOK, IDCANCEL, or 0 with CDERR_DIALOGFAILURE
// when it could not be made.
INT_PTR show(HWND owner, LPCWSTR title, DLGPROC proc, void* state, LPARAM record, int focusId,
             const std::function<bool(HWND dialog, const RECT& client)>& build);
HWND control(HWND dialog, LPCWSTR cls, LPCWSTR text, DWORD style, const RECT& r, int id);
// OK and Cancel (OK the default) on the row whose top is top; the row's height.
int okCancel(HWND dialog, const RECT& client, int top);
// Runs the dialog modal with the owner disabled, focus on the given control first; the
// result of EndDialog (IDOK, IDCANCEL), or 0 when it was destroyed without one.
INT_PTR run(HWND dialog, HWND owner, HWND focus);

// The program's hook, which sees the dialog's messages first (WM_INITDIALOG with the record).
struct Hook {
    UINT_PTR(CALLBACK* proc)(HWND, UINT, WPARAM, LPARAM) = nullptr;
    LPARAM record = 0;
};
// True when the hook handled msg, with its result.
bool hooked(const Hook& hook, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR* result);

// The colour grid: rows of swatches, one chosen, the stylus and the arrows to choose; the
// parent hears WM_COMMAND with GRID_CHOSEN when the choice changes.
extern const WCHAR COLOR_GRID_CLASS[];
constexpr WORD GRID_CHOSEN = 1;
constexpr UINT GRID_SETCOLORS = WM_USER + 40;  // wParam count, lParam const COLORREF*
constexpr UINT GRID_SETCHOICE = WM_USER + 41;  // wParam index, -1 for none
constexpr UINT GRID_GETCHOICE = WM_USER + 42;
bool registerColorGrid();

}  // namespace cdlg
