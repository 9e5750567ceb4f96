// The swipe list's class registration and window procedure: the standard messages go to the
// handlers of the parts that own them, the control's own messages are answered from the state
// or by one call of the operation in their slot, whose result is passed on unchanged.
#include "control/swipelist_private.h"

#include <cstring>

namespace {

// Store changes on the window's thread are kept apart from the glide worker's reads at the end
// of a glide (walkRows and lastPageTop for its snap) by state->storeLock: every slot call made
// for a message, and every change of the table, holds it here; the worker holds it while it
// snaps. The paint does not lock: it runs on this thread, and the worker never changes the
// store. The lock is recursive because a replacement operation may send the list a message.
using StoreGuard = std::lock_guard<std::recursive_mutex>;

LONG asIndex(WPARAM wParam) { return static_cast<LONG>(wParam); }

// The operations are reached by slot number through the table's memory, one pointer a slot
// (ItemOps has static_asserts for that layout); numbers outside the table are refused.
char* slotAddress(ItemOps* ops, WPARAM slot) {
    if (slot >= static_cast<WPARAM>(SLOT_TOTAL)) return nullptr;
    return reinterpret_cast<char*>(ops) + slot * sizeof(void*);
}

LRESULT onSetOp(SwipeListState* state, WPARAM slot, LPARAM op) {
    StoreGuard lock(state->storeLock);
    char* at = slotAddress(&state->ops, slot);
    if (at == nullptr) return SL_ERR_FAIL;
    void* pointer = reinterpret_cast<void*>(op);
    std::memcpy(at, &pointer, sizeof pointer);
    return 0;
}

LRESULT onGetOp(SwipeListState* state, WPARAM slot) {
    StoreGuard lock(state->storeLock);
    char* at = slotAddress(&state->ops, slot);
    if (at == nullptr) return 0;
    void* pointer;
    std::memcpy(&pointer, at, sizeof pointer);
    return reinterpret_cast<LRESULT>(pointer);
}

LRESULT onGetItemRect(HWND window, SwipeListState* state, WPARAM wParam, LPARAM lParam) {
    RECT* out = reinterpret_cast<RECT*>(lParam);
    if (out == nullptr) return SL_ERR_FAIL;
    LONG h;
    {
        StoreGuard lock(state->storeLock);
        h = effectiveHeight(state, asIndex(wParam));
    }
    RECT client{};
    GetClientRect(window, &client);
    *out = RECT{0, 0, client.right, h};
    return 0;
}

LRESULT onGetItemHeight(SwipeListState* state, WPARAM wParam) {
    StoreGuard lock(state->storeLock);
    return effectiveHeight(state, asIndex(wParam));
}

LRESULT onSetItemHeight(SwipeListState* state, WPARAM wParam, LPARAM lParam) {
    LONG index = asIndex(wParam);
    LONG height = static_cast<LONG>(lParam);
    if (index == -1) {
        state->defaultItemHeight = height;
        return 0;
    }
    StoreGuard lock(state->storeLock);
    if (state->ops.setHeight == nullptr) return SL_ERR_FAIL;
    return state->ops.setHeight(&state->store, index, height);
}

// The item messages: one slot call under the store lock. An emptied slot is never called and a
// missing record is never read: both give SL_ERR_FAIL.
LRESULT onItemMessage(SwipeListState* state, UINT msg, WPARAM wParam, LPARAM lParam) {
    ItemOps& ops = state->ops;
    ItemStore* store = &state->store;
    LONG index = asIndex(wParam);
    ListItem* item = reinterpret_cast<ListItem*>(lParam);
    StoreGuard lock(state->storeLock);
    switch (msg) {
    case SLM_RESETCONTENT:
        return ops.reset != nullptr ? ops.reset(store) : SL_ERR_FAIL;
    case SLM_ADDITEM:
        return ops.add != nullptr && item != nullptr ? ops.add(store, item) : SL_ERR_FAIL;
    case SLM_INSERTITEM:
        return ops.insert != nullptr && item != nullptr ? ops.insert(store, index, item)
                                                        : SL_ERR_FAIL;
    case SLM_DELETEITEM:
        return ops.remove != nullptr ? ops.remove(store, index) : SL_ERR_FAIL;
    case SLM_FINDSTRING:
        return ops.find != nullptr && item != nullptr ? ops.find(store, index, item)
                                                      : SL_ERR_FAIL;
    case SLM_GETITEMFLAGS:
        return ops.getFlags != nullptr ? ops.getFlags(store, index) : SL_ERR_FAIL;
    case SLM_SETITEMFLAGS:
        return ops.setFlags != nullptr ? ops.setFlags(store, index, static_cast<LONG>(lParam))
                                       : SL_ERR_FAIL;
    case SLM_GETCOUNT:
        return ops.count != nullptr ? ops.count(store) : SL_ERR_FAIL;
    case SLM_GETITEM:
        return ops.getItem != nullptr && item != nullptr ? ops.getItem(store, index, item)
                                                         : SL_ERR_FAIL;
    case SLM_SETITEM:
        return ops.setItem != nullptr && item != nullptr ? ops.setItem(store, index, item)
                                                         : SL_ERR_FAIL;
    case SLM_FREEITEM:
        return ops.freeItem != nullptr && item != nullptr ? ops.freeItem(item) : SL_ERR_FAIL;
    }
    return SL_ERR_FAIL;
}

bool inStore(const SwipeListState* state, WPARAM wParam) {
    LONG index = asIndex(wParam);
    return index >= 0 && index < state->store.count;
}

LRESULT onSetTopIndex(HWND window, SwipeListState* state, WPARAM wParam) {
    LONG before = 0;
    {
        // Held like a store change, so that a glide's snap, which reads topIndex once and
        // writes its result, never overwrites a top index set meanwhile.
        StoreGuard lock(state->storeLock);
        if (!inStore(state, wParam)) return -1;
        before = state->topIndex.exchange(asIndex(wParam));
    }
    notifyTopChanged(state, GetParent(window), before, asIndex(wParam));
    return 0;
}

bool isColorMessage(UINT msg) {
    return msg >= SLM_SETCOLOR(0) && msg <= SLM_GETCOLOR(SLC_COUNT - 1);
}

LRESULT onColorMessage(SwipeListState* state, UINT msg, LPARAM lParam) {
    UINT offset = msg - SLM_SETCOLOR(0);
    COLORREF& color = state->colors[offset / 2];
    if (offset % 2 == 1) return color;
    color = static_cast<COLORREF>(lParam);
    return 0;
}

// The control's own messages; false for a number the control does not answer.
bool listMessage(HWND window, SwipeListState* state, UINT msg, WPARAM wParam, LPARAM lParam,
                 LRESULT* result) {
    if (isColorMessage(msg)) {
        *result = onColorMessage(state, msg, lParam);
        return true;
    }
    switch (msg) {
    case SLM_RESETCONTENT:
    case SLM_ADDITEM:
    case SLM_INSERTITEM:
    case SLM_DELETEITEM:
    case SLM_FINDSTRING:
    case SLM_GETITEMFLAGS:
    case SLM_SETITEMFLAGS:
    case SLM_GETCOUNT:
    case SLM_GETITEM:
    case SLM_SETITEM:
    case SLM_FREEITEM:
        *result = onItemMessage(state, msg, wParam, lParam);
        return true;
    case SLM_GETITEMRECT:
        *result = onGetItemRect(window, state, wParam, lParam);
        return true;
    case SLM_GETITEMHEIGHT:
        *result = onGetItemHeight(state, wParam);
        return true;
    case SLM_SETITEMHEIGHT:
        *result = onSetItemHeight(state, wParam, lParam);
        return true;
    case SLM_GETTOPINDEX:
        *result = state->topIndex;
        return true;
    case SLM_SETTOPINDEX:
        *result = onSetTopIndex(window, state, wParam);
        return true;
    case SLM_GETCURSEL:
        *result = state->currentIndex;
        return true;
    case SLM_SETCURSEL:
        *result = inStore(state, wParam) ? (state->currentIndex = asIndex(wParam), 0) : -1;
        return true;
    case SLM_SETOP:
        *result = onSetOp(state, wParam, lParam);
        return true;
    case SLM_GETOP:
        *result = onGetOp(state, wParam);
        return true;
    case SLM_ISDRAGGING:
        *result = state->dragging;
        return true;
    case SLM_SETOPTIONS: {
        StoreGuard lock(state->storeLock);  // the snap reads SLO_LOOP with the rows
        state->options = (state->options & ~static_cast<DWORD>(wParam)) | static_cast<DWORD>(lParam);
        *result = 0;
        return true;
    }
    case SLM_GETOPTIONS:
        *result = state->options & static_cast<DWORD>(wParam);
        return true;
    case SLM_CANCELPRESS:
        state->pressed = 0;
        state->tapPending = 0;
        ReleaseCapture();
        *result = 0;
        return true;
    }
    return false;
}

// Messages after which the rows look as before, apart from what the paint compares itself
// (the offset, the top index, the press and the drag): the paint may then scroll the last
// picture. Every other message may change an item, a height, a colour or a slot. The getters
// that call a slot are harmless only while every slot is the list's own.
bool keepsPicture(const SwipeListState* state, UINT msg) {
    switch (msg) {
    case SLM_FINDSTRING:
    case SLM_GETITEMFLAGS:
    case SLM_GETCOUNT:
    case SLM_GETITEM:
    case SLM_FREEITEM:
    case SLM_GETITEMRECT:
    case SLM_GETITEMHEIGHT:
        return std::memcmp(&state->ops, &DEFAULT_ITEM_OPS, sizeof(ItemOps)) == 0;
    }
    if (isColorMessage(msg)) return (msg - SLM_SETCOLOR(0)) % 2 == 1;
    switch (msg) {
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_MOUSEWHEEL:
    case WM_GETFONT:
    case SLM_GETTOPINDEX:
    case SLM_GETCURSEL:
    case SLM_GETOP:
    case SLM_ISDRAGGING:
    case SLM_GETOPTIONS:
        return true;
    }
    return false;
}

}  // namespace

extern "C" ATOM registerSwipeListClass(HINSTANCE instance) {
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = swipeListWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = nullptr;
    wc.hCursor = nullptr;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = SWIPELIST_CLASSNAME;
    return RegisterClassW(&wc);
}

LRESULT CALLBACK swipeListWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        return onListCreate(window);
    case WM_DESTROY:
        return onListDestroy(window);
    }
    // Before WM_CREATE, after WM_DESTROY, or when the creation failed there is no state to
    // answer from.
    SwipeListState* state = listState(window);
    if (state == nullptr) return DefWindowProcW(window, msg, wParam, lParam);
    if (!keepsPicture(state, msg)) forgetLastPaint(state);
    // An erase comes from an exposure or a request to redraw from scratch: what the window
    // shows is no longer the last picture, though the back buffer still is.
    if (msg == WM_ERASEBKGND) state->lastPaint.onScreen = false;

    switch (msg) {
    case WM_SIZE:
        return onListSize(window);
    case WM_PAINT:
        return onListPaint(window, msg, wParam);
    case WM_SETFONT:
        return onListSetFont(window, wParam);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_KEYDOWN:
        return onKeyDown(window, wParam);
    case WM_KEYUP:
        return onKeyUp(window);
    case WM_MOUSEMOVE:
        return onMove(window, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    case WM_LBUTTONDOWN:
        return onPress(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    case WM_LBUTTONUP:
        return onRelease(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    case WM_CAPTURECHANGED:
        return onCaptureChanged(window);
    case WM_MOUSEWHEEL:
        // Without the desktop's keys the turn goes on to the parent, as the default does.
        if ((state->options.load() & SLO_DESKTOPKEYS) == 0) break;
        return onWheel(window, GET_WHEEL_DELTA_WPARAM(wParam));
    }
    LRESULT result;
    if (listMessage(window, state, msg, wParam, lParam, &result)) return result;
    return DefWindowProcW(window, msg, wParam, lParam);
}
