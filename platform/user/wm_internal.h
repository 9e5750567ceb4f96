// What the window manager offers the rest of the device (drawing, shell, back ends): window
// geometry and visibility in screen coordinates, update regions, the screen surface, and the
// hooks by which other parts learn of changes. Not part of the system interface.
#pragma once

#include "platform/engine/region.h"
#include "platform/engine/surface.h"
#include "platform/winapi.h"

#include <functional>
#include <mutex>
#include <string>

namespace wm {

bool isWindow(HWND hwnd);
// The screen position of the client area's origin.
bool clientOrigin(HWND hwnd, POINT* origin);
// The visible part of the client area in screen coordinates: within the screen and every
// ancestor's client area, less the windows stacked above it (and above its ancestors) and its
// own visible children. Empty when the window or an ancestor is hidden.
bool visibleClientRegion(HWND hwnd, engine::Region* out);
// The same for the whole window, non-client area included, and the screen position of the
// window's top-left corner (GetWindowDC).
bool visibleWindowRegion(HWND hwnd, engine::Region* out);
bool windowOrigin(HWND hwnd, POINT* origin);
// For BeginPaint: the window's update region (bounding rectangle, client coordinates) and
// whether it asks for an erase; validates the window. False when nothing was invalid.
bool takeUpdateRegion(HWND hwnd, RECT* update, bool* erase);
// The class background brush of the window (0 for none).
HBRUSH classBackground(HWND hwnd);
HINSTANCE windowInstance(HWND hwnd);
// Makes a top-level window owned by owner's top-level window without placing it among the
// owner's children: GetParent and GW_OWNER answer the owner, and it goes with the owner.
bool setOwner(HWND hwnd, HWND owner);
// The thread that owns the window, 0 for none.
DWORD windowThread(HWND hwnd);

// The device's screen. Drawing on a window context writes here under screenMutex() and marks
// what it changed; the window manager presents dirty frames when a device thread blocks.
engine::Surface& screen();
std::mutex& screenMutex();
void markScreenDirty(const RECT& screenRect);

// The caption strip of a WS_CAPTION window in screen coordinates (SM_CYCAPTION pixels above
// its client area); false when the window has none.
bool captionRect(HWND hwnd, RECT* screenRect);
// Draws that strip (the title); nothing for a window without one.
void paintCaption(HWND hwnd);
// The font of the caption's title: the device's UI font, which the dialog manager above makes
// and installs at its start; the system font until then.
void setCaptionFont(HFONT (*font)());

// Height in pixels of the top bar (the title strip above the work area).
int topBarHeight();
// The work area: below the top bar to the bottom of the screen (the menu bar overlays its
// bottom edge and the program shortens its window above it).
RECT workArea();

// Windows of the given class and title in this process; nullptr for none. Either may be null
// (matches any).
HWND findLocalWindow(LPCWSTR className, LPCWSTR title);
// Brings a top-level window to the front from any thread, even one that is not a device
// thread (a peer program's request).
void requestForeground(HWND hwnd);

// Other programs on the same device (single-instance checks): FindWindowW asks find when no
// local window matches; SetForegroundWindow hands a handle it does not know to raise.
struct RemoteHooks {
    std::function<HWND(LPCWSTR className, LPCWSTR title)> find;
    std::function<bool(HWND hwnd)> raise;
};
void setRemoteHooks(RemoteHooks hooks);

// The shell above the window manager: the keys it takes before any queue sees them (the soft
// keys) and the changes of the foreground window it shows. The shell installs them at its
// start; until then keys go to the queues and foreground changes tell no one.
struct ShellHooks {
    bool (*interceptKey)(UINT virtualKey, bool down) = nullptr;
    void (*foregroundChanged)() = nullptr;
    // The shell's own windows (its top bar) belong to no program: no WM_ACTIVATEAPP for them.
    bool (*shellWindow)(HWND hwnd) = nullptr;
};
void setShellHooks(const ShellHooks& hooks);

// The menus room above the window manager: a top-level window's menu is drawn as a strip under
// its caption, and the menu loop runs from the default procedure's SC_KEYMENU and
// SC_MOUSEMENU. Installed at the menus' start; every hook is called with no lock held. Until
// then a window keeps the menu it is given, and its strip takes no room.
struct MenuHooks {
    bool (*isMenu)(HMENU menu) = nullptr;
    HMENU (*loadMenu)(HINSTANCE instance, LPCWSTR name) = nullptr;  // a class menu
    int (*stripHeight)(HWND hwnd, HMENU menu, int windowWidth) = nullptr;  // px
    void (*paintStrip)(HWND hwnd) = nullptr;
    void (*track)(HWND hwnd, WPARAM command, LPARAM lParam) = nullptr;
    // After the window's WM_NCDESTROY: its menu and system menu go with it.
    void (*windowGone)(HWND hwnd, HMENU menu) = nullptr;
};
void setMenuHooks(const MenuHooks& hooks);
// A top-level window's menu; false for a child window (ERROR_CHILD_WINDOW_MENU) or a bad
// handle. The strip takes its room at once: the window gets WM_NCCALCSIZE, and WM_SIZE when
// its client area changes.
bool setWindowMenu(HWND hwnd, HMENU menu);
HMENU windowMenu(HWND hwnd);
// The strip's screen rectangle; false for a window without one.
bool menuStripRect(HWND hwnd, RECT* screenRect);
// Whether BeginPaint sends WM_NCPAINT: the window has a caption, a menu strip or scroll bars.
bool hasNonClientArea(HWND hwnd);

// The device's own look at the calling thread's queue (the tap-and-hold recogniser's): as
// PeekMessageW, but never an idle point, so the device's loops move no time of their own.
bool peek(MSG* msg, HWND hwnd, UINT min, UINT max, bool remove);

// The caret of the calling thread leaves the screen while its window paints and comes back
// after (BeginPaint and EndPaint).
void caretPaintBegin(HWND hwnd);
void caretPaintEnd(HWND hwnd);

// At the device's stop: every caret and the clipboard's data go.
void resetCarets();
void resetClipboard();

}  // namespace wm
