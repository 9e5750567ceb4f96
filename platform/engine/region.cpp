// Rectangle-list regions.
#include "platform/engine/region.h"

#include <algorithm>

namespace engine {

namespace {

// Keeps a region as a list of non-empty, half-open rectangles that share no pixel. Intersecting
// clips rectangles pair by pair, while subtracting and uniting both split them with cut. The
// operations count on a disjoint list and leave one behind, so a caller walking it meets a pixel
// at most once.
bool nonEmpty(const RECT& r) { return r.right > r.left && r.bottom > r.top; }

RECT clipped(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// The parts of a that lie outside b: up to four bands.
void cut(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    RECT i = clipped(a, b);
    if (!nonEmpty(i)) {
        out.push_back(a);
        return;
    }
    // The top and bottom bands take the full width of a and the side bands only the rows of i, so
    // the pieces cannot overlap. Cutting {3,4,6,7} out of {0,0,10,10} leaves {0,0,10,4},
    // {0,7,10,10}, {0,4,3,7} and {6,4,10,7}.
    if (a.top < i.top) out.push_back(RECT{a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out.push_back(RECT{a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back(RECT{i.right, i.top, a.right, i.bottom});
}

}  // namespace

RECT Region::bounds() const {
    if (rects.empty()) return RECT{0, 0, 0, 0};
    // Starting from a real rectangle, not zeros, keeps the origin out of the box unless it is
    // covered.
    RECT b = rects[0];
    for (const RECT& r : rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

void Region::intersect(const RECT& r) {
    std::vector<RECT> out;
    for (const RECT& a : rects) {
        RECT i = clipped(a, r);
        if (nonEmpty(i)) out.push_back(i);
    }
    rects.swap(out);
}

void Region::intersect(const Region& other) {
    std::vector<RECT> out;
    for (const RECT& a : rects)
        for (const RECT& b : other.rects) {
            RECT i = clipped(a, b);
            if (nonEmpty(i)) out.push_back(i);
        }
    rects.swap(out);
}

void Region::subtract(const RECT& r) {
    if (!nonEmpty(r)) return;
    std::vector<RECT> out;
    for (const RECT& a : rects) cut(a, r, out);
    rects.swap(out);
}

void Region::unite(const RECT& r) {
    if (!nonEmpty(r)) return;
    // Existing rectangles each cut away what they already cover of r, so only new ground is
    // appended and a fully covered r adds nothing.
    std::vector<RECT> pieces{r};
    for (const RECT& a : rects) {
        std::vector<RECT> next;
        for (const RECT& p : pieces) cut(p, a, next);
        pieces.swap(next);
    }
    rects.insert(rects.end(), pieces.begin(), pieces.end());
}

void Region::offset(int dx, int dy) {
    for (RECT& r : rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool Region::contains(int x, int y) const {
    for (const RECT& r : rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

}  // namespace engine
