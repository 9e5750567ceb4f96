// Pointer and key input of the swipe list: a press highlights the item under the pointer, a
// drag moves the rows with it, the release hands the last stroke segment to the glide, and the
// End, Home, Up and Down keys (with SLO_DESKTOPKEYS also PageUp, PageDown and the wheel) and a
// resize move or clamp the top row. Window's thread only.
#include "control/swipelist_private.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace {

void invalidate(HWND window) { InvalidateRect(window, nullptr, FALSE); }

// Whether a glide's worker runs. Once this reads null, no worker touches the state until the
// next startFlick, which only this thread calls: a null answer stays true for the handler.
bool glideRuns(const SwipeListState* state) { return state->flickThread.load() != nullptr; }

// The item under view line y: the row walk from topIndex, mapped into the items.
LONG itemUnderLine(HWND window, SwipeListState* state, int y) {
    const LONG count = state->store.count;
    if (count <= 0) return -1;
    LONG offset = 0;
    LONG row = walkRows(window, state->topIndex.load(), -y, &offset);
    if (row >= count) row = (state->options.load() & SLO_LOOP) ? row % count : -1;
    return row;
}

// The store's last-page top, never below 0 (an empty list rests at 0).
LONG restingLimit(HWND window, const SwipeListState* state) {
    const LONG last = lastPageTop(window, state->store.count - 1);
    return last < 0 ? 0 : last;
}

}  // namespace

LRESULT onPress(HWND window, int x, int y) {
    SetFocus(window);
    SwipeListState* state = listState(window);
    if (state == nullptr) return 0;
    if (glideRuns(state)) {
        // A press that meets a glide only asks it to stop; it is not taken as a press, so
        // pointerY and dragging stay the worker's. Nor is its release a tap.
        state->stopFlick.store(1);
        state->tapPending = 0;
    } else {
        state->dragging.store(0);
        state->pressed = 1;
        state->tapPending = 1;
        state->currentIndex = itemUnderLine(window, state, y);
        state->downX = state->pointerX = state->anchorX = x;
        state->downY.store(y);
        state->pointerY.store(y);
        state->anchorY = y;
        state->direction = 0;
        state->anchorTick = GetTickCount();
        invalidate(window);
    }
    SetCapture(window);
    return 0;
}

LRESULT onMove(HWND window, WPARAM keys, int x, int y) {
    // A stylus moves only while it touches; a desktop's mouse moves over the list at any time,
    // and must not take the focus from the window the user is typing in.
    if (keys & MK_LBUTTON) SetFocus(window);
    SwipeListState* state = listState(window);
    if (state == nullptr) return 0;

    // Segment tracking. flickThread is read before dragging: with no worker, dragging is this
    // thread's own value.
    if (!glideRuns(state) && state->dragging.load() == 1) {
        const LONG lastY = state->pointerY.load();
        if (y == lastY) {
            state->pointerX = x;
            invalidate(window);
        } else {
            const LONG sense = y > lastY ? 1 : -1;
            if (sense != state->direction) {
                // The new segment begins where the pointer was before this move.
                state->anchorTick = GetTickCount();
                state->anchorX = state->pointerX;
                state->anchorY = lastY;
                state->direction = sense;
            }
            state->pointerX = x;
            state->pointerY.store(y);
            invalidate(window);
        }
    }

    // Drag start. It acts again on every move beyond a threshold while the press lasts, each
    // time setting direction to the side of the pointer relative to the press point.
    if (state->pressed != 0) {
        const LONG downY = state->downY.load();
        if (std::abs(x - state->downX) >= state->dragThresholdX ||
            std::abs(y - downY) >= state->dragThresholdY) {
            state->dragging.store(1);
            state->tapPending = 0;
            state->pointerX = x;
            state->pointerY.store(y);
            state->direction = y > downY ? 1 : (y < downY ? -1 : 0);
            invalidate(window);
        }
    }
    return 0;
}

LRESULT onRelease(HWND window, int x, int y) {
    SetFocus(window);
    SwipeListState* state = listState(window);
    if (state == nullptr) return 0;

    // Read once: a worker that ends between two reads must not make this release start a
    // second glide from the first drag's segment.
    const bool gliding = glideRuns(state);
    state->releaseX = x;
    state->releaseY = y;
    state->pressed = 0;
    const bool tap = state->tapPending != 0 && !gliding && state->dragging.load() != 1;
    state->tapPending = 0;
    if (!gliding) {
        state->pointerX = x;
        state->pointerY.store(y);
    }
    if (state->dragging.load() != 1) {
        invalidate(window);
    } else if (!gliding) {
        const DWORD now = GetTickCount();
        state->releaseTick = now;
        // The duration in wrapping 32-bit arithmetic, read as signed; a failed start leaves
        // the rows displaced until the next press, which is what the release wants.
        const LONG dt = static_cast<LONG>(now - state->anchorTick);
        startFlick(window, x - state->anchorX, y - state->anchorY, dt);
    }
    ReleaseCapture();
    if (tap) notifyItemTap(state, GetParent(window), state->currentIndex, x, y);
    return 0;
}

namespace {

// The client height in pixels: what a page holds.
LONG viewHeight(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client.bottom;
}

// PageDown's top: the first row from top not wholly in view (at least the next row), never past
// the last-page top.
LONG pageDownTop(HWND window, SwipeListState* state, LONG top) {
    const int64_t view = viewHeight(window);
    int64_t sum = 0;
    LONG i = top;
    for (; i < state->store.count; ++i) {
        const LONG h = effectiveHeight(state, i);
        if (sum + h > view) break;
        sum += h;
    }
    if (i == top) ++i;
    return std::min(i, restingLimit(window, state));
}

// PageUp's top: the rows above top that fit in the view come into it (at least one row), so
// that top becomes the first row not wholly in view; never below 0.
LONG pageUpTop(HWND window, SwipeListState* state, LONG top) {
    const int64_t view = viewHeight(window);
    int64_t sum = 0;
    LONG i = top;
    for (; i > 0; --i) {
        const LONG h = effectiveHeight(state, i - 1);
        if (sum + h > view) break;
        sum += h;
    }
    if (i == top && top > 0) --i;
    return i;
}

// The top after the wheel has turned by rows whole rows: up toward 0 for rows > 0, else down
// toward the last-page top; a top already beyond it (a circular list's rest) does not come back.
LONG wheelTop(HWND window, SwipeListState* state, LONG top, int64_t rows) {
    if (rows > 0) return static_cast<LONG>(std::max<int64_t>(top - rows, 0));
    const int64_t last = std::max<LONG>(restingLimit(window, state), top);
    return static_cast<LONG>(std::min<int64_t>(top - rows, last));
}

// Moves the top row to what next(top) gives, as the keys do: topIndex is written under
// storeLock so that a glide's snap, which reads topIndex and writes its result under the same
// lock, never loses the move. next returns false when nothing is to happen; otherwise the new
// position is drawn before the return. The parent hears of a changed top.
template <typename Next>
void moveTop(HWND window, SwipeListState* state, Next next) {
    bool moved = false;
    LONG before = 0;
    LONG after = 0;
    {
        std::lock_guard<std::recursive_mutex> hold(state->storeLock);
        before = state->topIndex.load();
        LONG top = before;
        moved = next(before, &top);
        if (moved) state->topIndex.store(top);
        after = state->topIndex.load();
    }
    if (moved) {
        invalidate(window);
        UpdateWindow(window);
    }
    notifyTopChanged(state, GetParent(window), before, after);
}

}  // namespace

LRESULT onKeyDown(HWND window, WPARAM key) {
    SetFocus(window);
    SwipeListState* state = listState(window);
    if (state == nullptr) return 0;
    const bool desktop = (state->options.load() & SLO_DESKTOPKEYS) != 0;
    moveTop(window, state, [&](LONG top, LONG* next) {
        switch (key) {
        case VK_END: *next = restingLimit(window, state); return true;
        case VK_HOME: *next = 0; return true;
        case VK_UP: *next = top - 1; return top > 0;
        case VK_DOWN: *next = top + 1; return top < state->store.count - 1;
        case VK_NEXT:
            if (!desktop) return false;
            *next = pageDownTop(window, state, top);
            return *next > top;
        case VK_PRIOR:
            if (!desktop) return false;
            *next = pageUpTop(window, state, top);
            return *next < top;
        default: return false;
        }
    });
    return 0;
}

LRESULT onWheel(HWND window, int delta) {
    SwipeListState* state = listState(window);
    if (state == nullptr) return 0;
    UINT lines = 0;
    if (!SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) lines = DEFAULT_WHEEL_ROWS;
    const bool pages = lines == WHEEL_PAGESCROLL;
    // A turn the other way drops what was left of the last one; the rest of a notch (a wheel
    // of finer steps) waits for the next turn.
    if ((delta > 0) != (state->wheelRemainder > 0)) state->wheelRemainder = 0;
    state->wheelRemainder += static_cast<int64_t>(delta) * (pages ? 1 : lines);
    const int64_t steps = state->wheelRemainder / WHEEL_DELTA;
    state->wheelRemainder -= steps * WHEEL_DELTA;
    if (steps == 0) return 0;
    moveTop(window, state, [&](LONG top, LONG* next) {
        *next = top;
        if (!pages) {
            *next = wheelTop(window, state, top, steps);
        } else {
            for (int64_t n = 0; n < (steps > 0 ? steps : -steps); ++n) {
                *next = steps > 0 ? pageUpTop(window, state, *next) : pageDownTop(window, state, *next);
            }
            if (steps < 0) *next = std::max(*next, top);
        }
        return *next != top;
    });
    return 0;
}

LRESULT onKeyUp(HWND window) {
    SetFocus(window);
    return 0;
}

LRESULT onListSize(HWND window) {
    SwipeListState* state = listState(window);
    if (state == nullptr) return 0;

    bool repaint = false;
    LONG before = 0;
    LONG after = 0;
    {
        std::lock_guard<std::recursive_mutex> hold(state->storeLock);  // as in onKeyDown
        const LONG last = restingLimit(window, state);
        const LONG top = state->topIndex.load();
        before = top;
        if (top < 0) {
            state->topIndex.store(0);
        } else if (top > last) {
            state->topIndex.store(last);
            repaint = true;
        }
        after = state->topIndex.load();
    }
    if (repaint) {
        invalidate(window);
        UpdateWindow(window);
    }
    notifyTopChanged(state, GetParent(window), before, after);
    return 0;
}

// Losing the capture leaves the press and the drag as they are; a release that still arrives
// ends them.
LRESULT onCaptureChanged(HWND) { return 0; }
