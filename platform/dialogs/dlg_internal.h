// What the dialog manager and the system's control classes share with each other and with the
// shell: the UI font and scale, the system class names and their registration, the owner
// rules and the modal loop that every modal surface (dialogs, message boxes) runs.
#pragma once

#include "platform/winapi.h"

namespace dlg {

extern const WCHAR DIALOG_CLASS[];
extern const WCHAR MESSAGEBOX_CLASS[];
extern const WCHAR STATIC_CLASS[];
extern const WCHAR BUTTON_CLASS[];
extern const WCHAR LISTBOX_CLASS[];

// The shell's UI face (a Japanese gothic, 12 px at 96 dpi), made at device start; the system
// font when it could not be made.
HFONT uiFont();
// A length given for 96 dpi, scaled to the device's resolution, rounded to the nearest pixel.
int scale(int px96);

// Called from the shell's start and stop. registerClasses registers the dialog classes; the
// controls register their own after them (platform/controls/registry.h).
bool registerClasses();
void startUi();
void stopUi();

// The top-level window a window belongs to (itself when it is one); null for a bad handle.
HWND topLevel(HWND hwnd);

// Dialog records: a dialog created from a template or by MessageBoxW.
// Runs the thread's messages until EndDialog ends the dialog (or it is destroyed, or a quit
// arrives, which is posted again for the outer loop), through IsDialogMessageW.
INT_PTR runModal(HWND dialog);
bool isDialog(HWND hwnd);
// The default button's id without restyling any button (message boxes keep their look).
void setDefaultId(HWND dialog, UINT id);
// The control the dialog gives the focus back to when it gets it again.
void rememberFocus(HWND dialog, HWND control);
// A modal dialog or message box about to show: the focus window hears WM_CANCELMODE, as on
// the handheld, and ends what it was tracking (a capture, a drag).
void cancelModes(HWND focus);
// A modal dialog or message box that has ended: a control of it that has the focus gives it
// to the dialog, hearing its WM_KILLFOCUS while the dialog is still whole, before it goes.
void takeBackFocus(HWND dialog);
// Moves the focus to a control of the dialog as the keyboard interface does: an edit control
// (DLGC_HASSETSEL) has its text selected.
void focusItem(HWND dialog, HWND control);
// The child of the dialog that holds (or is) the window; null when it is not inside.
HWND itemOf(HWND dialog, HWND hwnd);

struct BaseUnits {
    int x, y;  // pixels per 4 horizontal and per 8 vertical dialog units
};
RECT toPixels(const BaseUnits& u, int x, int y, int cx, int cy);
// A dialog's base units (of its template font); false for a window that is not a dialog.
bool baseUnits(HWND dialog, BaseUnits* out);
bool fontBaseUnits(HFONT font, BaseUnits* out);

// Creates a window of the dialog class (or another dialog-like class) whose procedure is
// proc, with the menu given (it goes with the window); the record lives until the window's
// WM_DESTROY.
HWND createDialogWindow(LPCWSTR className, DWORD exStyle, LPCWSTR title, DWORD style,
                        const RECT& rect, HWND owner, HINSTANCE instance, DLGPROC proc,
                        LPARAM initParam, HFONT font, bool ownsFont, const BaseUnits& units,
                        HMENU menu = nullptr);

// The font a dialog's controls use.
HFONT dialogFont(HWND dialog);
void resetDialogs();

bool registerStaticClass();
// platform/controls: scroll bar, list box and combo box.
bool registerScrollBarClass();
bool registerListBoxClass();
bool registerComboBoxClass();
void resetListBoxes();
void resetComboBoxes();
void resetStatics();

// The shell above the dialog manager, installed at the shell's start: the menu bars that go
// with a dialog, and the height of the bar a message box stays above. Either may be null.
struct ShellHooks {
    void (*destroyMenuBarsOf)(HWND owner) = nullptr;
    int (*menuBarHeight)() = nullptr;
};
void setShellHooks(const ShellHooks& hooks);
int shellMenuBarHeight();  // 0 before the shell is up

// Message boxes that are up, for the soft key that dismisses them.
bool isMessageBox(HWND hwnd);
// A message box's icon (MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK)
// filling the square r.
void drawMessageBoxIcon(HDC dc, const RECT& r, UINT icon);
void resetMessageBoxes();

}  // namespace dlg
