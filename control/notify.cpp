// The opt-in notifications of the swipe list: a tap on an item and a new top index at rest,
// posted to the parent while SLO_NOTIFY is set. The glide's worker calls these too, so they
// read only the atomic options and the parent handle they are given.
#include "control/swipelist_private.h"

namespace {

bool wanted(const SwipeListState* state, HWND parent) {
    // A null window would make PostMessageW a message to the caller's own thread.
    return parent != nullptr && (state->options.load() & SLO_NOTIFY) != 0;
}

}  // namespace

void notifyTopChanged(SwipeListState* state, HWND parent, LONG before, LONG after) {
    if (before == after || !wanted(state, parent)) return;
    PostMessageW(parent, SLN_TOPCHANGED, static_cast<WPARAM>(after), 0);
}

void notifyItemTap(SwipeListState* state, HWND parent, LONG index, int x, int y) {
    if (index < 0 || !wanted(state, parent)) return;
    PostMessageW(parent, SLN_ITEMTAP, static_cast<WPARAM>(index), MAKELPARAM(x, y));
}
