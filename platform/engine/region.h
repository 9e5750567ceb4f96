// A region as a list of disjoint rectangles: the visible part of a window, a clip. Windows on
// the device overlap little, so lists stay short and plain subtraction is fast enough.
#pragma once

#include "platform/winapi.h"

#include <vector>

namespace engine {

struct Region {
    std::vector<RECT> rects;  // disjoint, none empty

    Region() = default;
    explicit Region(const RECT& r) { if (r.right > r.left && r.bottom > r.top) rects.push_back(r); }

    bool empty() const { return rects.empty(); }
    RECT bounds() const;
    void intersect(const RECT& r);
    void intersect(const Region& other);
    void subtract(const RECT& r);
    void unite(const RECT& r);
    void offset(int dx, int dy);
    bool contains(int x, int y) const;
};

}  // namespace engine
