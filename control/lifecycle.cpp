// A swipe list's life: the state record made at WM_CREATE with its back buffer, store and
// operation table, released at WM_DESTROY once a running glide has ended; the font that
// sets the default row height; and the effective height of an index.
#include "control/swipelist_private.h"

#include <algorithm>
#include <new>

namespace {

constexpr COLORREF DEFAULT_COLORS[SLC_COUNT] = {
    0xE0E0E0,  // SLC_EMPTYBK, light grey
    0xFFFFFF,  // SLC_TEXT, white
    0xC06040,  // SLC_SPARE2, blue
    0x000000,  // SLC_SHADOW, black
    0xC06040,  // SLC_ITEMBK, blue
    0xF0F0F0,  // SLC_LINE, near white
    0x000000,  // SLC_PRESSEDTEXT, black
    0xDCDCDC,  // SLC_SPARE7, light grey
    0x808080,  // SLC_PRESSEDSHADOW, grey
    0xDCDCDC,  // SLC_PRESSEDBK, light grey
    0x000000,  // SLC_PRESSEDLINE, black
};

LONG lineHeight(HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

}  // namespace

SwipeListState* listState(HWND window) {
    return reinterpret_cast<SwipeListState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT onListCreate(HWND window) {
    SwipeListState* state = new (std::nothrow) SwipeListState();
    if (state == nullptr) return -1;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));

    state->stopFlick = 1;
    state->options = 0;
    state->topIndex = 0;
    state->currentIndex = 0;
    state->dragging = 0;
    state->pressed = 0;
    state->tapPending = 0;
    state->flickThread = nullptr;
    state->font = nullptr;
    state->wheelRemainder = 0;

    HDC dc = GetDC(window);
    state->defaultItemHeight = lineHeight(dc);
    std::copy(std::begin(DEFAULT_COLORS), std::end(DEFAULT_COLORS), state->colors);
    state->ops = DEFAULT_ITEM_OPS;
    storeInit(&state->store);

    state->backDC = CreateCompatibleDC(dc);
    int side = std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    state->dragThresholdX = side / DRAG_THRESHOLD_DIVISOR;
    state->dragThresholdY = side / DRAG_THRESHOLD_DIVISOR;
    // A square of the larger screen side covers the control in either orientation, so the
    // back buffer is never made again.
    state->backBitmap = CreateCompatibleBitmap(dc, side, side);
    SelectObject(state->backDC, state->backBitmap);
    ReleaseDC(window, dc);
    return 0;
}

LRESULT onListDestroy(HWND window) {
    SwipeListState* state = listState(window);
    if (state == nullptr) return 0;
    // The worker reads the state to its end: it must have ended before anything is released.
    stopFlickAndWait(state);
    // The context goes first: a bitmap still selected into a context cannot be deleted, and
    // deleting it first would leave it alive for good.
    DeleteDC(state->backDC);
    DeleteObject(state->backBitmap);
    releasePaintObjects(state);
    state->backBitmap = nullptr;
    state->backDC = nullptr;

    LONG result = SL_ERR_FAIL;
    {
        std::lock_guard<std::recursive_mutex> lock(state->storeLock);
        if (state->ops.destroy != nullptr) result = state->ops.destroy(&state->store);
    }
    // A store that could not release what it owns keeps the record alive, and the window's
    // user data with it, rather than lose track of it.
    if (result != 0) return result;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete state;
    return 0;
}

LRESULT onListSetFont(HWND window, WPARAM wParam) {
    SwipeListState* state = listState(window);
    state->font = reinterpret_cast<HFONT>(wParam);
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, state->font);
    state->defaultItemHeight = lineHeight(dc);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return 0;
}

LONG effectiveHeight(SwipeListState* state, LONG index) {
    if (index == -1) return state->defaultItemHeight;
    // An emptied height slot means no own height.
    LONG h = state->ops.getHeight != nullptr ? state->ops.getHeight(&state->store, index) : -1;
    return h < 0 ? state->defaultItemHeight.load() : h;
}
