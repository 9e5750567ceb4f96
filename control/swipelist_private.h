// The swipe list's private records and the functions its files share: the per-window state,
// the item store and its operation table, the glide's request, and the handlers that the
// window procedure routes to. Clients use control/swipelist.h only.
#pragma once

#include "control/swipelist.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

// ---- constants -------------------------------------------------------------------------------

constexpr LONG STORE_GROW_BY = 20;                      // records added when the array is full
constexpr uint32_t STORE_MAX_CAPACITY = 0x15555555u;    // largest array whose byte size fits 32 bits
constexpr int DRAG_THRESHOLD_DIVISOR = 50;              // larger screen side / this = drag threshold
constexpr float FLICK_DECELERATION = 0x1.0624DEp-11f;  // px per ms², ~0.0005 (bits 0x3A03126F)
constexpr DWORD FLICK_STEP_MS = 20;                     // model time and sleep of one glide step
constexpr int FLICK_STEP_LIMIT = 200;                   // a glide ends once its counter exceeds this
constexpr UINT DEFAULT_WHEEL_ROWS = 3;                  // rows a wheel notch, when the system cannot say

// ---- the item store --------------------------------------------------------------------------

struct ItemStore {
    ListItem* items;  // array of capacity records; null exactly while capacity is 0
    LONG count;       // items 0 .. count - 1 are valid; 0 <= count <= capacity
    LONG capacity;    // records the array has room for
    LONG growBy;      // records added whenever the array is full; positive
};

// The 20 slots, in slot order, each one pointer wide; SLM_SETOP and SLM_GETOP reach a slot by
// its number through slotAddress().
struct ItemOps {
    SlotNopFn nop;            // 0 SLOT_NOP
    SlotStoreFn init;         // 1 SLOT_INIT
    SlotStoreFn destroy;      // 2 SLOT_DESTROY
    SlotStoreFn reset;        // 3 SLOT_RESET
    SlotNopFn spare;          // 4 SLOT_SPARE, empty
    SlotFindFn find;          // 5 SLOT_FIND
    SlotAddFn add;            // 6 SLOT_ADD
    SlotPutFn insert;         // 7 SLOT_INSERT
    SlotIndexFn remove;       // 8 SLOT_DELETE
    SlotStoreFn count;        // 9 SLOT_COUNT
    SlotPutFn setItem;        // 10 SLOT_SETITEM
    SlotGetItemFn getItem;    // 11 SLOT_GETITEM
    SlotFreeItemFn freeItem;  // 12 SLOT_FREEITEM
    SlotSetValueFn setFlags;  // 13 SLOT_SETFLAGS
    SlotIndexFn getFlags;     // 14 SLOT_GETFLAGS
    SlotSetValueFn setHeight; // 15 SLOT_SETHEIGHT
    SlotIndexFn getHeight;    // 16 SLOT_GETHEIGHT
    SlotGetTextFn getText;    // 17 SLOT_GETTEXT
    SlotDrawFn drawItem;      // 18 SLOT_DRAWITEM
    SlotDrawFn drawEmpty;     // 19 SLOT_DRAWEMPTY
};
static_assert(sizeof(ItemOps) == SLOT_TOTAL * sizeof(void*));
static_assert(offsetof(ItemOps, drawEmpty) == SLOT_DRAWEMPTY * sizeof(void*));

// The default table (slot 4 empty).
extern const ItemOps DEFAULT_ITEM_OPS;

// The default store operations.
LONG storeNop(void);
LONG storeInit(ItemStore* store);
LONG storeClear(ItemStore* store);
LONG storeCount(ItemStore* store);
LONG storeAdd(ItemStore* store, const ListItem* item);
LONG storeInsert(ItemStore* store, LONG index, const ListItem* item);
LONG storeDelete(ItemStore* store, LONG index);
LONG storeFind(ItemStore* store, LONG start, const ListItem* key);
LONG storeSetItem(ItemStore* store, LONG index, const ListItem* item);
LONG storeGetItem(ItemStore* store, LONG index, ListItem* out);
LONG storeFreeItem(ListItem* item);
LONG storeSetFlags(ItemStore* store, LONG index, LONG flags);
LONG storeGetFlags(ItemStore* store, LONG index);
LONG storeSetHeight(ItemStore* store, LONG index, LONG height);
LONG storeGetHeight(ItemStore* store, LONG index);
WCHAR* storeGetText(ItemStore* store, LONG index, UINT format);

// ---- what the last paint drew ---------------------------------------------------------------

// One row of a paint: its item index (or empty-row index), top line and height.
struct PaintRow {
    LONG index;
    LONG top;     // client line
    LONG height;  // pixels, positive
};

// Everything the picture depends on besides the offset, as the last complete paint found it.
// When the next paint finds the same, the back buffer already holds every row that stays in
// view, only moved: it draws just the rows the move uncovered. Window's thread only.
struct PaintMemo {
    bool valid = false;      // the back buffer holds a complete paint of positive-height rows
    LONG topIndex = 0;
    LONG displacement = 0;   // pointerY - downY of that paint, pixels
    LONG ringTop = 0;        // the back buffer line that holds client line 0 (see paint.cpp)
    bool onScreen = false;   // the window shows that paint as presented; erasing clears it
    LONG width = 0, height = 0;  // client size, pixels
    LONG style = 0;          // the style byte
    HFONT font = nullptr;
    DWORD options = 0;
    LONG pressed = 0;
    LONG currentIndex = 0;
    LONG defaultItemHeight = 0;
    COLORREF colors[SLC_COUNT]{};
    std::vector<PaintRow> rows;  // the rows of the paint in progress, kept for their storage
    unsigned long scrolled = 0;  // paints that scrolled the last picture, for tests
};

// ---- the per-window state --------------------------------------------------------------------

// The drawing objects of the paints, made from the colour table; made again when it changes.
struct PaintObjects {
    HBRUSH emptyBrush;
    HBRUSH itemBrush;
    HBRUSH pressedBrush;
    HPEN linePen;
    HPEN pressedLinePen;
    // The separators in the line colours as fills (the same pixels as the pens' one-pixel
    // lines), for the list's own rows: one call a separator instead of three.
    HBRUSH lineBrush;
    HBRUSH pressedLineBrush;
};

// The fields that the glide's worker shares with the window's thread are atomics of the
// same width and meaning; everything else belongs to the window's thread alone.
struct SwipeListState {
    std::atomic<DWORD> options;           // SLO_ bits; other bits stored only
    std::atomic<LONG> topIndex;           // row at the top of the view at rest
    LONG currentIndex;                    // item under the last press, -1 for none
    std::atomic<LONG> dragging;           // 0 or 1: a drag or a glide is in progress
    LONG pressed;                         // 0 or 1: the press highlight is on
    LONG tapPending;                      // 0 or 1: the press may still end as a tap
    LONG dragThresholdX;                  // pixels of movement that start a drag
    LONG dragThresholdY;                  // pixels
    LONG downX;                           // press point, client pixels
    std::atomic<LONG> downY;              // press point, client pixels
    LONG pointerX;                        // last pointer position, client pixels
    std::atomic<LONG> pointerY;           // advanced by the glide, client pixels
    LONG anchorX, anchorY;                // start of the current stroke segment, pixels
    LONG releaseX, releaseY;              // the release point, pixels
    LONG direction;                       // -1, 0, +1: vertical sense of the segment
    std::atomic<HANDLE> flickThread;      // the running worker, 0 for none
    std::atomic<LONG> stopFlick;          // non-zero asks the worker to end its loop
    DWORD anchorTick;                     // GetTickCount at the segment's start, ms
    DWORD releaseTick;                    // GetTickCount at a release that glides, ms
    int64_t wheelRemainder;               // wheel turn not yet taken as rows: WHEEL_DELTA is
                                          // one row (one page when the setting is pages)
    HFONT font;                           // the client's font, 0 for the context's default
    COLORREF colors[SLC_COUNT];           // the colour table (0x00BBGGRR)
    HDC backDC;                           // memory context of the back buffer
    HBITMAP backBitmap;                   // the back buffer, a square of the larger screen side
    ItemOps ops;                          // the operation table
    ItemStore store;                      // the items
    std::atomic<LONG> defaultItemHeight;  // pixels: items without own height, empty rows

    // The window's thread holds this while it changes the store or the operation table, and
    // the worker holds it while it reads them at the end of a glide (see flick.cpp): the only
    // place where the two threads meet in the store.
    std::recursive_mutex storeLock;

    PaintMemo lastPaint;  // window's thread only
    // The paints' objects and the colours they were made from; window's thread only.
    PaintObjects paintObjects{};
    COLORREF paintColors[SLC_COUNT]{};
};

// The state of a list window, through its user-data slot; null before WM_CREATE and after
// WM_DESTROY.
SwipeListState* listState(HWND window);

LRESULT CALLBACK swipeListWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Creation, destruction, font.
LRESULT onListCreate(HWND window);
LRESULT onListDestroy(HWND window);
LRESULT onListSetFont(HWND window, WPARAM wParam);
// The effective height of index i (-1: the default height).
LONG effectiveHeight(SwipeListState* state, LONG index);

// ---- row geometry ----------------------------------------------------------------------------

// The row at the view's top line when the content has moved by d from row start at line 0;
// offset gets the y of that row's top edge.
LONG walkRows(HWND window, LONG start, LONG d, LONG* offset);
// The largest top index at rest: the smallest index from which items up to last fit.
LONG lastPageTop(HWND window, LONG last);

// ---- painting --------------------------------------------------------------------------------

LRESULT onListPaint(HWND window, UINT msg, WPARAM wParam);
// Whether a paint that only follows a moved offset may scroll the back buffer (on by default).
// Off, every paint draws every row: tests compare the two.
void setScrollPaint(bool on);
// Forgets the last paint, so that the next one draws every row: for every message that may
// change what the rows look like.
inline void forgetLastPaint(SwipeListState* state) { state->lastPaint.valid = false; }
UINT textFormatFromStyle(HWND window);
LONG defaultDrawItem(HWND window, UINT msg, WPARAM wParam, DrawItemInfo* info);
// The default item row for a paint that has the list's state and text format at hand; with
// the paint's objects (own slots) the separator is drawn as a fill.
LONG drawItemRow(SwipeListState* state, UINT format, DrawItemInfo* info,
                 const PaintObjects* objects = nullptr);
// Deletes the paints' drawing objects (at the window's end).
void releasePaintObjects(SwipeListState* state);
LONG defaultDrawEmpty(HWND window, UINT msg, WPARAM wParam, DrawItemInfo* info);

// ---- input -----------------------------------------------------------------------------------

LRESULT onPress(HWND window, int x, int y);
// keys: the move's MK_ flags; only a move with the button held takes the focus.
LRESULT onMove(HWND window, WPARAM keys, int x, int y);
LRESULT onRelease(HWND window, int x, int y);
LRESULT onKeyDown(HWND window, WPARAM key);
LRESULT onKeyUp(HWND window);
// WM_MOUSEWHEEL under SLO_DESKTOPKEYS: delta is the turn, WHEEL_DELTA a notch, positive away
// from the user (toward the first row).
LRESULT onWheel(HWND window, int delta);
LRESULT onListSize(HWND window);
LRESULT onCaptureChanged(HWND window);

// ---- notifications ---------------------------------------------------------------------------

// Posts SLN_TOPCHANGED to parent when SLO_NOTIFY is set and the top index moved from before to
// after; a list without a parent tells no one.
void notifyTopChanged(SwipeListState* state, HWND parent, LONG before, LONG after);
// Posts SLN_ITEMTAP for item index at the release point, under the same conditions.
void notifyItemTap(SwipeListState* state, HWND parent, LONG index, int x, int y);

// ---- the glide -------------------------------------------------------------------------------

struct FlickRequest {
    HWND window;  // the list
    LONG dx;      // horizontal displacement of the last segment, pixels (carried, unused)
    LONG dy;      // vertical displacement of the last segment, pixels, positive downward
    LONG dt;      // duration of the last segment, ms
};

LONG startFlick(HWND window, LONG dx, LONG dy, LONG dt);
DWORD WINAPI flickWorker(LPVOID request);
// For WM_DESTROY: asks a running worker to stop and returns once it has ended (flickThread
// reads 0); returns at once when none runs.
void stopFlickAndWait(SwipeListState* state);
