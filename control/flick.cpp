// The glide of the swipe list: a worker thread that carries the rows on after a flick,
// decelerating at a constant rate one 20 ms step at a time, then snaps a whole row to the top
// edge and tells the parent. The window's thread starts it and, at destruction, waits for it.
#include "control/swipelist_private.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

namespace {

constexpr LONG STEP_MS = static_cast<LONG>(FLICK_STEP_MS);  // signed, for the step arithmetic

// Truncation toward zero with every input defined: NaN gives 0, values beyond the 32-bit range
// give its nearest end (a plain conversion would be undefined there).
LONG truncToLong(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<LONG>::max();
    if (value <= -2147483648.0) return std::numeric_limits<LONG>::min();
    return static_cast<LONG>(value);
}

LONG clampToLong(int64_t value) {
    if (value > std::numeric_limits<LONG>::max()) return std::numeric_limits<LONG>::max();
    if (value < std::numeric_limits<LONG>::min()) return std::numeric_limits<LONG>::min();
    return static_cast<LONG>(value);
}

// Under the virtual clock one device thread runs at a time and the turn passes only in
// blocking device calls. A blocking lock here could wait on a window's thread that holds the
// lock but has handed its turn to this thread, and the whole device would stop; trying and
// sleeping hands the turn back until the lock is free.
void lockStore(SwipeListState* state) {
    while (!state->storeLock.try_lock()) Sleep(1);
}

// Brings the row at the top edge to rest there, whole; before gets the top index it replaced. The store and topIndex are read and
// topIndex written under storeLock: the window's thread changes the store, and writes topIndex
// from keys and resizes, under the same lock, so a write of topIndex is held back until the
// snap has written its result, and then moves on from it instead of being overwritten.
LONG snap(HWND window, SwipeListState* state, LONG* before) {
    lockStore(state);
    const LONG pointerY = state->pointerY.load();
    const LONG downY = state->downY.load();
    const LONG start = state->topIndex.load();
    state->dragging.store(0);
    LONG offset = 0;
    LONG top = walkRows(window, start, clampToLong(int64_t{pointerY} - downY), &offset);
    LONG last = lastPageTop(window, state->store.count - 1);
    if (last < 0) last = 0;
    if (state->store.count <= 0 || top < 0) {
        top = 0;
    } else if (top > last && (state->options.load() & SLO_LOOP) == 0) {
        top = last;
    }
    state->topIndex.store(top);
    state->storeLock.unlock();
    InvalidateRect(window, nullptr, FALSE);
    *before = start;
    return top;
}

}  // namespace

LONG startFlick(HWND window, LONG dx, LONG dy, LONG dt) {
    SwipeListState* state = listState(window);
    if (state == nullptr) return SL_ERR_NOTHREAD;
    FlickRequest* request = new (std::nothrow) FlickRequest{window, dx, dy, dt};
    if (request == nullptr) return SL_ERR_NOMEM;
    // Cleared before the worker exists, so that no stop request made after this is lost.
    state->stopFlick.store(0);
    // The worker starts suspended and runs only once its handle is in flickThread: it closes
    // and clears that field at its end, and a handle stored after that would stay behind and
    // make every later press a stop request.
    DWORD threadId = 0;
    HANDLE thread = CreateThread(nullptr, 0, flickWorker, request, CREATE_SUSPENDED, &threadId);
    if (thread == nullptr) {
        delete request;
        return SL_ERR_NOTHREAD;
    }
    state->flickThread.store(thread);
    ResumeThread(thread);
    return 0;
}

DWORD WINAPI flickWorker(LPVOID param) {
    FlickRequest* request = static_cast<FlickRequest*>(param);
    HWND window = request->window;
    SwipeListState* state = listState(window);
    HWND parent = GetParent(window);  // read once: SLN_SCROLLEND goes to the same window
    PostMessageW(parent, SLN_SCROLLSTART, 0, 0);

    // A segment of no duration (the release handled in the millisecond the segment began, or
    // a clock that went back) has no speed to measure: such a glide takes no step and only
    // snaps, as a segment without displacement does.
    const LONG dy = request->dy;
    const bool timed = request->dt > 0;
    const float v = timed ? static_cast<float>(dy) / static_cast<float>(request->dt) : 0.0f;
    const float a = v > 0.0f ? -FLICK_DECELERATION : FLICK_DECELERATION;  // against v
    const LONG stopTime = truncToLong(static_cast<double>(v / a));        // ms, 0 or negative
    const LONG stepLimit = stopTime / -STEP_MS;

    if (dy != 0 && timed && state->stopFlick.load() == 0) {
        LONG previous = 0;
        LONG counter = 0;
        for (;;) {
            ++counter;
            const double t = static_cast<double>(STEP_MS * counter);
            // v·t + a·t²/2 in this order of operations, the whole pixels since the release.
            const LONG travelled = truncToLong(
                (static_cast<double>(a) * t * 0.5 + static_cast<double>(v)) * t);
            // Only this thread writes pointerY while it runs, so the read-modify-write is whole.
            state->pointerY.store(clampToLong(int64_t{state->pointerY.load()} + travelled -
                                              previous));
            InvalidateRect(window, nullptr, FALSE);
            Sleep(FLICK_STEP_MS);
            previous = travelled;
            if (counter > stepLimit || counter > FLICK_STEP_LIMIT ||
                state->stopFlick.load() != 0) {
                break;
            }
        }
    }

    LONG before = 0;
    const LONG after = snap(window, state, &before);
    notifyTopChanged(state, parent, before, after);
    delete request;
    CloseHandle(state->flickThread.load());
    // The last use of the state: WM_DESTROY releases it once this reads null.
    state->flickThread.store(nullptr);
    PostMessageW(parent, SLN_SCROLLEND, 0, 0);
    return 0;
}

void stopFlickAndWait(SwipeListState* state) {
    state->stopFlick.store(1);
    // Sleeping in the device lets the worker run (and, under the virtual clock, time pass)
    // until it clears flickThread; it ends at most one step and its snap later. The caller
    // must not hold storeLock, which the snap needs.
    while (state->flickThread.load() != nullptr) Sleep(1);
}
