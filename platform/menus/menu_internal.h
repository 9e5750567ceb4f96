// What the menus room's files share: a menu's items as copies to lay out and draw, the window
// strip's layout and paint, the pop-up level's window, and the menu loop that both the strip
// and TrackPopupMenu run. Not part of the system interface.
#pragma once

#include "platform/winapi.h"

#include <string>
#include <vector>

namespace menu {

struct Item {
    UINT type = 0;        // MFT_*: string, bitmap, owner-drawn, separator, radio check, breaks
    UINT state = 0;       // MFS_*: MF_GRAYED and MF_DISABLED kept apart, checked, default, hilite
    UINT id = 0;          // command
    std::u16string text;  // with its & mnemonic and a \t before the accelerator's name
    HMENU popup = nullptr;
    HBITMAP bitmap = nullptr;          // MFT_BITMAP's bitmap, else hbmpItem
    HBITMAP checkedMark = nullptr;     // drawn in the check column instead of the check mark
    HBITMAP uncheckedMark = nullptr;
    ULONG_PTR data = 0;                // the program's value (owner-drawn items get it back)
};

// ---- menu objects (menu.cpp) -----------------------------------------------------------------
// A copy of the items; false for a bad handle.
bool items(HMENU menu, std::vector<Item>* out);
bool isMenu(HMENU menu);
// Marks the menu as a window's system menu (its items send WM_SYSCOMMAND).
void markSystem(HMENU menu);
bool isSystem(HMENU menu);
// The character after an unescaped & in the text, lower-cased; 0 for none.
WCHAR mnemonic(const std::u16string& text);
bool chooseable(const Item& item);  // a command that is neither grayed nor disabled
void reset();

// ---- the window's strip (menu_bar.cpp) -------------------------------------------------------
struct BarLayout {
    std::vector<RECT> rects;  // one per item, relative to the strip's top-left; empty for none
    int height = 0;           // px: rows of SM_CYMENU
};
// Lays the strip out for a window width; owner receives WM_MEASUREITEM for owner-drawn items.
BarLayout layOutBar(HWND owner, const std::vector<Item>& items, int width);
// Draws the strip of hwnd with item hot highlighted (-1 for none).
void paintBar(HWND hwnd, int hot);
// The strip's screen rectangle; false for a window without a menu.
bool barRect(HWND hwnd, RECT* screen);
void installWindowHooks();

// ---- pop-up levels (menu_popup.cpp) ----------------------------------------------------------
struct Level {
    HMENU menu = nullptr;
    HWND owner = nullptr;     // hears WM_MEASUREITEM and WM_DRAWITEM
    HWND window = nullptr;
    std::vector<Item> items;
    std::vector<RECT> rows;   // client rectangles, one per item
    int hot = -1;             // the item shown selected
};
extern const WCHAR POPUP_CLASS[];
bool registerPopupClass();
// The pop-up window's size for the level's items (rows laid out into the level).
SIZE layOutLevel(HWND owner, Level& level);
// Paints one level into its window (the window's procedure calls it).
void paintLevel(HWND owner, const Level& level, HDC dc, const RECT& client);
// The width of an item's text as drawn (a single & marks the mnemonic, && is one ampersand),
// in the font selected into dc; a bitmap's size (0 for none and the system's HBMMENU_ ones).
int labelWidth(HDC dc, const std::u16string& text);
SIZE bitmapSize(HBITMAP bitmap);
// Draws an owner-drawn item, a bitmap or the text of an item into rect.
void drawItemFace(HWND owner, HMENU menu, const Item& item, HDC dc, const RECT& rect, bool hot,
                  bool inBar);

// ---- the menu loop (menu_track.cpp) ----------------------------------------------------------
// The loop for a window's strip, entered from the default procedure's SC_KEYMENU (lParam the
// character typed with Alt, 0 for Alt or F10 alone, ' ' for the system menu) or SC_MOUSEMENU
// (lParam the press's screen point).
void trackBar(HWND hwnd, WPARAM command, LPARAM lParam);
// The item of the strip shown hot while hwnd's menu is being used, -1 when none.
int barHot(HWND hwnd);
// The screen rectangle of an item of an open pop-up of the calling thread's loop.
bool openItemRect(HMENU menu, UINT position, RECT* screen);
// A pop-up's window lost the capture to newCapture, or was told to cancel: the calling
// thread's loop ends without a choice unless the capture went to another of its pop-ups.
void lostCapture(HWND newCapture);
void cancel();

// At the device's start (from the shell): the pop-up class and the window manager's hooks.
bool start();
void resetWindowMenus();

}  // namespace menu
