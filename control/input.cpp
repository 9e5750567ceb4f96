// Pointer and key input of the swipe list: a press highlights the item under the pointer, a
// drag moves the rows with it, the release hands the last stroke segment to the glide, and the
// End, Home, Up and Down keys and a resize move or clamp the top row. Window's thread only.
#include "control/swipelist_private.h"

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

LRESULT onMove(HWND window, int x, int y) {
    SetFocus(window);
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

LRESULT onKeyDown(HWND window, WPARAM key) {
    SetFocus(window);
    SwipeListState* state = listState(window);
    if (state == nullptr) return 0;

    bool moved = false;
    LONG before = 0;
    LONG after = 0;
    {
        // topIndex is written under storeLock so that a glide's snap, which reads topIndex
        // and writes its result under the same lock, never loses a key's move.
        std::lock_guard<std::recursive_mutex> hold(state->storeLock);
        const LONG top = state->topIndex.load();
        LONG next = top;
        before = top;
        switch (key) {
        case VK_END: next = restingLimit(window, state); moved = true; break;
        case VK_HOME: next = 0; moved = true; break;
        case VK_UP: moved = top > 0; next = top - 1; break;
        case VK_DOWN: moved = top < state->store.count - 1; next = top + 1; break;
        default: break;
        }
        if (moved) state->topIndex.store(next);
        after = state->topIndex.load();
    }
    if (moved) {
        invalidate(window);
        UpdateWindow(window);
    }
    notifyTopChanged(state, GetParent(window), before, after);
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
