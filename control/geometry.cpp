// Row geometry: from a start row and a pixel displacement to the row at the view's top line
// (walkRows), and the largest top index at rest (lastPageTop). Both only read the state, so the
// glide's worker may call them too (it holds the store lock while it does).
#include "control/swipelist_private.h"

#include <cstdint>
#include <limits>

namespace {

// The view of the state that a walk needs, read once at its start.
struct Rows {
    SwipeListState* state;
    LONG count;
    LONG defaultHeight;
    bool circular;  // SLO_LOOP with at least one item

    // The height of row i as the store tells it: negative answers, and an emptied slot, mean
    // the default height.
    LONG asked(LONG i) const {
        SlotIndexFn getHeight = state->ops.getHeight;
        LONG h = getHeight != nullptr ? getHeight(&state->store, i) : -1;
        return h < 0 ? defaultHeight : h;
    }
    LONG next(LONG i) const {
        if (circular) return i >= count - 1 ? 0 : i + 1;
        return i + 1;
    }
    LONG prev(LONG i) const {
        if (circular) return i <= 0 ? count - 1 : i - 1;
        return i - 1;
    }
};

Rows rowsOf(HWND window) {
    SwipeListState* state = listState(window);
    Rows rows{state, state->store.count, state->defaultItemHeight.load(), false};
    rows.circular = (state->options.load() & SLO_LOOP) != 0 && rows.count >= 1;
    return rows;
}

// Heights of 0 or less would keep a walk from ever gathering its distance. The walk gives up
// as soon as it is certain that the sum cannot reach the distance any more, and returns the row
// it has reached, placed at line 0. That happens in exactly two cases, neither of which a walk
// with positive heights meets: (1) in a plain list it has passed the items into the empty rows
// beyond the end it walks toward, which all have the default height, and that height is 0 or
// less; (2) in a circular list a whole round of the items has added nothing, so every later
// round repeats this one's sums or lower ones. Sums are 64-bit, so no height overflows them.
class Progress {
public:
    Progress(const Rows& rows, bool upward) : rows_(rows), upward_(upward) {}

    // Called with each row after its height h was added to sum; true when the walk cannot end.
    bool stuck(LONG i, int64_t sum, LONG h) {
        bool beyond = upward_ ? i < 0 : i >= rows_.count;
        if (!rows_.circular) return beyond && rows_.defaultHeight <= 0;
        if (i < 0 || i >= rows_.count) return false;  // a start left beyond the items
        if (roundRows_ == 0) roundStart_ = sum - h;
        if (++roundRows_ < rows_.count) return false;
        roundRows_ = 0;
        return sum <= roundStart_;
    }

private:
    const Rows& rows_;
    bool upward_;
    LONG roundRows_ = 0;
    int64_t roundStart_ = 0;
};

}  // namespace

LONG walkRows(HWND window, LONG start, LONG d, LONG* offset) {
    *offset = 0;
    if (d == 0) return start;
    Rows rows = rowsOf(window);
    Progress progress(rows, d > 0);
    int64_t sum = 0;
    LONG i = start;
    if (d > 0) {
        // Upward: the first row above start whose top edge is at or above line 0.
        for (;;) {
            i = rows.prev(i);
            LONG h = i < 0 ? rows.defaultHeight : rows.asked(i);
            sum += h;
            if (sum >= d) break;
            if (progress.stuck(i, sum, h)) return i;
        }
        *offset = static_cast<LONG>(d - sum);
        return i;
    }
    // Downward: the first row from start whose bottom edge is at or below line 0.
    const int64_t distance = -static_cast<int64_t>(d);
    for (;;) {
        LONG h = i >= rows.count ? rows.defaultHeight : rows.asked(i);
        sum += h;
        if (sum >= distance) {
            *offset = static_cast<LONG>(d + sum - h);
            return i;
        }
        if (progress.stuck(i, sum, h)) return i;
        i = rows.next(i);
    }
}

LONG lastPageTop(HWND window, LONG last) {
    RECT client{};
    GetClientRect(window, &client);
    const int64_t bottom = client.bottom;
    if (last < 0) return last;
    Rows rows = rowsOf(window);
    int64_t sum = 0;
    LONG result = last;
    for (LONG i = last; i >= 0; --i) {
        sum += rows.asked(i);
        if (sum >= bottom) break;
        result = i;
    }
    return result;
}
