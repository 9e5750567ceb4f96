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

// Called from the shell's start and stop.
bool registerClasses();
void startUi();
void stopUi();

// The top-level window a window belongs to (itself when it is one); null for a bad handle.
HWND topLevel(HWND hwnd);

// Dialog records: a dialog created through DialogBoxIndirectParamW or MessageBoxW.
// Runs the thread's messages until EndDialog ends the dialog (or it is destroyed, or a quit
// arrives, which is posted again for the outer loop). Enter and Escape in the dialog become
// IDOK and IDCANCEL.
INT_PTR runModal(HWND dialog);
// Creates a window of the dialog class (or another dialog-like class) whose procedure is
// proc; the record lives until the window's WM_DESTROY.
HWND createDialogWindow(LPCWSTR className, DWORD exStyle, LPCWSTR title, DWORD style,
                        const RECT& rect, HWND owner, HINSTANCE instance, DLGPROC proc,
                        LPARAM initParam, HFONT font, bool ownsFont);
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

// Message boxes that are up, for the soft key that dismisses them.
bool isMessageBox(HWND hwnd);
void resetMessageBoxes();

}  // namespace dlg
