// The demonstration program's globals and the functions its files share: start-up, the main
// window, the About box, the scaled layout and the behaviours added to the list.
#pragma once

#include "app/desktop_shell.h"
#include "platform/winapi.h"

// Texts are formatted and loaded into buffers of this many wide characters.
constexpr int TEXT_BUFFER_CHARS = 100;

// A screen resolution fetched once; the flag is set before the query, so a failed query's -1
// is kept too.
struct FetchedDpi {
    LONG value;    // dots per inch, -1 when the screen's context could not be had
    bool fetched;  // the query has been made
};

// ---- globals, one set per process, all 0 at start ---------------------------------------------
extern HINSTANCE appInstance;          // the program's module
extern HWND mainWindow;                // the main window, for the accelerators
extern HWND menuBar;                   // the soft-key menu bar; 0 when it could not be made
extern HWND statusLabel;               // IDC_STATUS
extern HWND listWindow;                // IDC_LIST, set once the list is fully configured
extern WNDPROC listClassProc;          // the list class's own procedure, saved at subclassing
extern HFONT appFont;                  // the one font of list and label
extern FetchedDpi dpiX;                // horizontal resolution
extern FetchedDpi dpiY;                // vertical resolution
extern SHACTIVATEINFO activateInfo;    // the main window's activation record for the shell

// A process runs the program once; tests run it on many fresh devices in one process and
// put the globals back to their start values between runs.
void resetAppGlobals();

// ---- start-up (main.cpp) ---------------------------------------------------------------------
BOOL initInstance(HINSTANCE instance, int showCmd);
ATOM registerMainClass(HINSTANCE instance, LPCWSTR className);
// The message loop with the accelerator table; the quit code.
int runMessageLoop(HINSTANCE instance);

// ---- main window (mainwindow.cpp) ------------------------------------------------------------
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT onMainCreate(HWND window, SHACTIVATEINFO* activation);
LRESULT onMainSize(HWND window);
LRESULT onMainPaint(HWND window);
LRESULT onMainCommand(HWND window, WPARAM wParam, LPARAM lParam);

// ---- About box (about.cpp) -------------------------------------------------------------------
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---- layout scaled to the screen (scale.cpp) -------------------------------------------------
LONG screenDpi(int index);
LONG scaleX(LONG v);
LONG scaleY(LONG v);

// ---- behaviours added to the list (behaviours.cpp) -------------------------------------------
LRESULT CALLBACK listSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT onScrollStart();
LRESULT onScrollEnd();
