// The LISTBOX class's record, shared by its files, and what the COMBOBOX class asks of the list
// it drops down.
#pragma once

#include "platform/winapi.h"

#include <memory>
#include <string>
#include <vector>

namespace lbx {

// Sent by a combo box's list (LBS_COMBOBOX) to the combo box: the stylus chose an item
// (wParam TRUE) or went down outside the list (FALSE).
constexpr UINT LBX_COMBO_CLOSE = 0x03E0;

struct Item {
    std::u16string text;     // empty for an owner-draw list without LBS_HASSTRINGS
    ULONG_PTR data = 0;      // LB_SETITEMDATA, or the item itself without strings
    bool selected = false;   // multiple-selection lists
};

struct ListState {
    std::vector<Item> items;
    int cur = -1;             // the selection (single) or the caret item (multiple); -1 none
    int anchor = -1;          // LBS_EXTENDEDSEL: where a range selection starts
    int top = 0;              // first item shown
    int itemHeight = 0;       // px
    HFONT font = nullptr;     // WM_SETFONT; null for the UI font
    HWND notify = nullptr;    // the parent (or the combo box) that hears notifications
    bool vscroll = false;     // made with WS_VSCROLL: the bar comes and goes with the items
    bool focused = false;
    bool redraw = true;       // WM_SETREDRAW; LBS_NOREDRAW starts it off
    bool pressed = false;     // the stylus went down in the list and has not lifted
    int selAtPress = -1;      // the selection when the stylus went down
    DWORD lastTapTime = 0;    // ms, the last lift (double taps)
    int lastTapItem = -1;
};

std::shared_ptr<ListState> recordOf(HWND hwnd);

inline LONG_PTR styleOf(HWND hwnd) { return GetWindowLongW(hwnd, GWL_STYLE); }
inline bool ownerDraw(LONG_PTR style) { return (style & LBS_OWNERDRAWFIXED) != 0; }
inline bool hasStrings(LONG_PTR style) { return !ownerDraw(style) || (style & LBS_HASSTRINGS); }
inline bool multiple(LONG_PTR style) { return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

// Text comparison for LBS_SORT and the searches: case-insensitive, by code unit after simple
// case folding (ASCII, Latin-1, full-width Latin); locale-neutral.
int compareText(const std::u16string& a, const std::u16string& b);
bool startsWith(const std::u16string& text, const std::u16string& prefix);
char16_t foldCase(char16_t c);

// Geometry: the area items are drawn in (inside the border), the rows that fit, an item's
// rectangle, the item at a client point (clamped to the shown rows; -1 for an empty list).
RECT contentRect(HWND hwnd);
int pageRows(HWND hwnd, const ListState& s);
RECT itemRect(HWND hwnd, const ListState& s, int index);
int itemAt(HWND hwnd, const ListState& s, POINT p);

LRESULT onPaint(HWND hwnd);
// WM_NCPAINT: the scroll bar, then the border drawn round it.
void paintFrameBorder(HWND hwnd);

// Item store (listbox_items.cpp). Results are the LB_ messages' own (LB_ERR, LB_ERRSPACE).
int insertItem(HWND hwnd, ListState& s, int at, LPARAM lParam, bool sorted);
int deleteItem(ListState& s, WPARAM index);
int textLength(HWND hwnd, const ListState& s, WPARAM index);
int copyText(HWND hwnd, const ListState& s, WPARAM index, LPARAM buffer);
int findItem(HWND hwnd, const ListState& s, WPARAM start, LPARAM key, bool exact);
// The next item after the selection whose text starts with letter; -1 for none.
int findByLetter(const ListState& s, char16_t letter);

}  // namespace lbx
