// What the shell's own files share: the menu bar registry (which bar belongs to which window,
// for the soft keys and for bars that go with their dialog), the top bar, and the classes.
#pragma once

#include "platform/winapi.h"

namespace shell {

extern const WCHAR MENUBAR_CLASS[];
extern const WCHAR TOPBAR_CLASS[];

bool registerMenuBarClass();
bool registerTopBarClass();

// Destroys the menu bars made for the window (a dialog's empty bar goes with the dialog).
void destroyMenuBarsOf(HWND owner);
// The menu bar of the window, or of the nearest window above it that has one; null if none.
HWND menuBarOf(HWND window);
bool isMenuBar(HWND hwnd);
// Height of a menu bar in pixels.
int menuBarHeight();
// Posted to a menu bar to press one of its buttons (wParam 0 left, 1 right).
constexpr UINT MBM_PRESSBUTTON = WM_USER + 0x200;

void createTopBar();
void destroyTopBar();
void redrawTopBar();
// The window the top bar speaks for: the foreground window unless it is one of the shell's.
HWND shownWindow();
bool isShellWindow(HWND hwnd);
// The top bar: the shell's own window, not the program's.
bool isTopBar(HWND hwnd);

}  // namespace shell
