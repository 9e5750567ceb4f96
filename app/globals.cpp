// The program's globals: one set per process, all 0 at start.
#include "app/app.h"

HINSTANCE appInstance;
HWND mainWindow;
HWND menuBar;
HWND statusLabel;
HWND listWindow;
WNDPROC listClassProc;
HFONT appFont;
FetchedDpi dpiX;
FetchedDpi dpiY;
SHACTIVATEINFO activateInfo;

void resetAppGlobals() {
    appInstance = nullptr;
    mainWindow = nullptr;
    menuBar = nullptr;
    statusLabel = nullptr;
    listWindow = nullptr;
    listClassProc = nullptr;
    appFont = nullptr;
    dpiX = {};
    dpiY = {};
    activateInfo = {};
}
